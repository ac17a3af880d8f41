/*
 * Turns wallet changes into floating texts during a race. The subscription made in Start compares
 * each new balance with the last one seen and hands a gain to Pop, which starts the timer of the
 * next slot. LateUpdate then ages the live slots, moves their texts and hides the finished ones.
 * texts and live_ share an index, and a slot is live while its left is above zero.
 */
#include "economy/ui/ui_coin_pop.hpp"

#include <algorithm>
#include <string>

#include "economy/player_data_manager.hpp"
#include "economy/ui/ui_top.hpp"
#include "engine/core/object.hpp"
#include "engine/core/world.hpp"
#include "engine/render/camera.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"
#include "game/game_controller.hpp"
#include "game/game_fsm.hpp"
#include "game/game_manager.hpp"
#include "runners/character_controll.hpp"

namespace vexaroo {
namespace {

// Gives null outside a running race. The subscription and LateUpdate both ask it, so no pop starts
// then and those still rising are hidden.
const CharacterControll* RacingPlayer() {
    GameManager* gm = GameManager::Instance();
    GameController* level = gm ? gm->CurrentLevelManager() : nullptr;
    if (!level || !level->isStartGame || !level->Player()) return nullptr;
    if (gm->GameStateController().GetCurrentState() != static_cast<int>(GameState::IN_GAME)) return nullptr;
    return level->Player();
}

}  // namespace

void UiCoinPop::Start() {
    PlayerDataManager* data = FindPlayerData(world());
    if (!data) return;
    data_ = data->handleAs<PlayerDataManager>();
    gold_ = data->GetGold();
    // The listener captures this, so OnDestroy has to remove it.
    subscription_ = data->actionUITop.Subscribe([this](TypeItem item) {
        if (item != TypeItem::Coin) return;
        PlayerDataManager* store = data_.Get();
        if (!store) return;
        const int now = store->GetGold();
        const int gained = now - gold_;
        // Updated even when nothing pops, so earlier changes never leak into a later gain: 50 to
        // 30 and then to 31 pops +1.
        gold_ = now;
        if (gained > 0 && RacingPlayer()) Pop(gained);
    });
}

void UiCoinPop::OnDestroy() {
    if (PlayerDataManager* data = data_.Get()) data->actionUITop.Unsubscribe(subscription_);
    subscription_ = 0;
}

void UiCoinPop::Pop(int amount) {
    engine::Text* text = texts[next_].Get();
    if (!text) return;
    text->text = "+" + std::to_string(amount);
    live_[next_].left = seconds;
    text->gameObject().SetActive(true);
    // The slots form a ring, so a fifth pop while four are live restarts the oldest.
    next_ = (next_ + 1) % kPops;
}

int UiCoinPop::shown() const {
    return static_cast<int>(std::count_if(live_.begin(), live_.end(), [](const Live& l) { return l.left > 0; }));
}

void UiCoinPop::LateUpdate() {
    const CharacterControll* player = RacingPlayer();
    const engine::Camera* camera = engine::Camera::main(world());
    const float dt = world().time().deltaTime();
    for (std::size_t i = 0; i < kPops; ++i) {
        if (live_[i].left <= 0) continue;
        engine::Text* text = texts[i].Get();
        live_[i].left = std::max(0.0f, live_[i].left - dt);
        if (!text) continue;
        if (live_[i].left <= 0 || !player || !camera) {
            live_[i].left = 0;
            text->gameObject().SetActive(false);
            continue;
        }
        // Pinned by viewport point over the runner's head, climbing and fading with its age.
        const engine::Vector3 v = camera->WorldToViewportPoint(player->Position() + engine::Vector3{0, 2.6f, 0});
        const float age = 1.0f - live_[i].left / seconds;
        auto* rect = text->gameObject().GetComponent<engine::RectTransform>();
        if (rect) {
            rect->anchorMin = rect->anchorMax = {std::clamp(v.x, 0.0f, 1.0f), std::clamp(v.y, 0.0f, 1.0f)};
            rect->anchoredPosition = {0, rise * age};
        }
        // Opaque for the first 60 percent of its life, then a straight fade: age 0.8 gives (1 -
        // 0.8) / 0.4 = 0.5.
        text->color.a = age < 0.6f ? 1.0f : (1.0f - age) / 0.4f;
    }
}

}  // namespace vexaroo
