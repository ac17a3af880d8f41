/*
 * Keeps the coin label and the key slots in step with the player data store. Start finds the
 * store, subscribes to its wallet action and draws the present values; later events lead either to
 * a coin count-up or to a key redraw with a sliding panel. The store is held by handle and looked
 * up again at each use, so the drawing methods return early once it is gone.
 */
#include "economy/ui/ui_top.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "economy/data_texture.hpp"
#include "economy/player_data_manager.hpp"
#include "engine/core/object.hpp"
#include "engine/core/world.hpp"
#include "engine/tween/tweens.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"
#include "game/game_manager.hpp"
#include "game/trace.hpp"

namespace vexaroo {

// Empties the slots before lighting from the front of the list, so a drop in keys needs no case of
// its own: 2 keys on 3 slots give lit, lit, empty. The second loop is bounded by the list as well,
// so a shorter list is fine, and zero or negative keys light nothing.
void DrawKeySlots(const std::vector<engine::Handle<engine::Image>>& slots, int keys, const DataTexture* icons) {
    static const std::string kNoSprite;
    const std::string& empty = icons ? icons->GetIconKey(false) : kNoSprite;
    const std::string& lit = icons ? icons->GetIconKey(true) : kNoSprite;
    for (const auto& slot : slots)
        if (engine::Image* image = slot.Get()) image->sprite = empty;
    const int n = std::min(keys, 3);
    for (int i = 0; i < n && i < static_cast<int>(slots.size()); ++i)
        if (engine::Image* image = slots[static_cast<std::size_t>(i)].Get()) image->sprite = lit;
}

PlayerDataManager* FindPlayerData(engine::World& world) {
    if (GameManager* gm = GameManager::Instance())
        if (gm->playerDataManager) return gm->playerDataManager;
    return world.FindObjectOfType<PlayerDataManager>(true);
}

void UiTop::Start() {
    // The settings button opens the settings screen through its designer binding; nothing more here.
    if (engine::Button* setting = btnSetting.Get()) setting->onClick.AddListener([] {});
    PlayerDataManager* data = FindPlayerData(world());
    if (!data) return;
    data_ = data->handleAs<PlayerDataManager>();
    // The id is kept for OnDestroy: the listener captures this, so it must be removed before the
    // bar goes away.
    subscription_ = data->actionUITop.Subscribe([this](TypeItem item) { OnWalletChanged(item); });
    WriteGold(data->GetGold());
    SetLayoutKey(false);
}

void UiTop::OnDestroy() {
    if (PlayerDataManager* data = data_.Get()) data->actionUITop.Unsubscribe(subscription_);
    subscription_ = 0;
}

void UiTop::OnWalletChanged(TypeItem item) {
    // The trace gets the totals from the store, not the passing values the count-up is writing.
    if (Trace::Enabled())
        if (PlayerDataManager* data = data_.Get())
            Trace::Event("top_bar", {{"changed", item == TypeItem::Coin ? "coin" : "key"},
                                     {"gold", data->GetGold()},
                                     {"keys", data->GetKey()}});
    switch (item) {
        case TypeItem::Coin: CountCoin(); break;
        case TypeItem::Key: SetLayoutKey(true); break;
    }
}

void UiTop::WriteGold(int value) {
    if (engine::Text* text = txtGold.Get()) text->text = std::to_string(value);
}

void UiTop::CountCoin() {
    PlayerDataManager* data = data_.Get();
    if (!data) return;
    // The running tween reads both ends through this at every step, so setting them here is enough
    // to redirect it. From 40 to 100 it writes 70 at t = 0.5, and a change in mid-count goes on
    // from the number then showing.
    countFrom_ = tmpCoin;
    countTo_ = data->GetGold();
    if (!tweenCoin.IsActive()) {
        // One count-up for the bar's whole life: each change replays it between new end points.
        tweenCoin = engine::tween::To(
                        *this, [] { return 0.0f; },
                        [this](float t) {
                            tmpCoin = countFrom_ + static_cast<int>(std::lround(static_cast<float>(countTo_ - countFrom_) * t));
                            WriteGold(tmpCoin);
                        },
                        1.0f, 0.3f)
                        .SetAutoKill(false)
                        .OnComplete([this] {
                            // Reads the store once more, so the label ends on the total as it is
                            // now, not as it was when the count began.
                            if (PlayerDataManager* store = data_.Get()) tmpCoin = store->GetGold();
                            WriteGold(tmpCoin);
                        });
    } else {
        tweenCoin.Restart();
    }
    if (engine::GameObject* coin = transCoin.Get()) {
        // A pulse still running is stopped first, so that two tweens never scale the icon at once.
        // The callback puts the shrinking half into the same handle, which lets this kill reach
        // either half.
        pulse_.Kill();
        engine::Transform* t = &coin->transform();
        pulse_ = engine::tween::Scale(*t, 1.4f, 0.1f).OnComplete([this, t] {
            pulse_ = engine::tween::Scale(*t, 1.0f, 0.05f);
        });
    }
}

// Start passes false, so the first draw does not move the panel. A change down to zero keys
// redraws the slots but does not slide either.
void UiTop::SetLayoutKey(bool isAnim) {
    PlayerDataManager* data = data_.Get();
    if (!data) return;
    DrawKeySlots(listImgKeys, data->GetKey(), data->dataTexture);
    if (isAnim && data->GetKey() > 0) SlideKeyPanel();
}

void UiTop::SlideKeyPanel() {
    engine::GameObject* panel = objKey.Get();
    auto* rect = panel ? panel->GetComponent<engine::RectTransform>() : nullptr;
    if (!rect) return;
    // Stops whichever half of an earlier slide is running or waiting; the new one starts from
    // where the panel is now. It moves to the shown position in 1 second, waits 1 there and takes
    // 1 to go back.
    slide_.Kill();
    auto getY = [rect] { return rect->anchoredPosition.y; };
    auto setY = [rect](float y) { rect->anchoredPosition.y = y; };
    slide_ = engine::tween::To(*rect, getY, setY, kKeyPanelShownY, 1.0f).OnComplete([this, rect, getY, setY] {
        slide_ = engine::tween::To(*rect, getY, setY, kKeyPanelRestY, 1.0f).SetDelay(1.0f);
    });
}

}  // namespace vexaroo
