/*
 * Fills the wheel's slot cells and the free-reward track's cells from the configured prizes and
 * the player's unlocks. Both kinds show ownership, and both take their icons from the player
 * data's texture table. A slot cell only displays, whereas filling a track cell may also unlock
 * its reward, so a plain refresh can change the player's data.
 */
#include "economy/ui/lucky_wheel_cells.hpp"

#include "economy/data_shop.hpp"
#include "economy/data_texture.hpp"
#include "economy/player_data_manager.hpp"
#include "economy/ui/ui_controller.hpp"
#include "engine/core/object.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"
#include "game/game_manager.hpp"
#include "game/trace.hpp"

namespace vexaroo {
void RewardLuckyWheel::Init(const DataRewardLuckyWheel& slot, const PlayerDataManager& data) {
    // An empty icon table for player data that has none, so the lookups below need no null check.
    // Being static, it outlives the reference taken to it.
    static const DataTexture kNoIcons;
    const DataTexture& icons = data.dataTexture ? *data.dataTexture : kNoIcons;
    engine::Image* image = iconReward.Get();
    engine::Text* label = txtNumberCoin.Get();
    if (label) label->gameObject().SetActive(true);
    auto show = [&](const std::string& sprite, int coins, bool withLabel) {
        if (image) image->sprite = sprite;
        if (label) {
            label->text = std::to_string(coins);
            label->gameObject().SetActive(withLabel);
        }
    };
    switch (slot.Type) {
        case TypeGift::GOLD: show(icons.IconCoinLuckyWheel, slot.Amount, true); break;
        case TypeGift::HAT:
            // Matches what LuckyWheel::Pay gives: an owned item turns into coins, so the cell
            // shows the coin icon and the replacement amount.
            if (data.GetUnlockSkin(TypeEquipment::HAT, slot.IdType))
                show(icons.IconCoinLuckyWheel, slot.NumberCoinReplace, true);
            else
                show(icons.GetIconHat(slot.IdType), 0, false);
            break;
        case TypeGift::SKIN:
        case TypeGift::PET: {
            const TypeEquipment type = slot.Type == TypeGift::SKIN ? TypeEquipment::SKIN : TypeEquipment::PET;
            if (data.GetUnlockSkin(type, slot.IdType))
                show(icons.IconCoin, slot.NumberCoinReplace, true);
            else
                show(icons.GetIcon(type, slot.IdType), 0, false);
            break;
        }
        // These kinds leave the icon and text as they were, with the label switched on.
        case TypeGift::MINI_CEW:
        case TypeGift::X5_GOLD: break;
    }
}

void ItemFreeReward::Init(const RewardEndGame& entry, PlayerDataManager& data) {
    static const DataTexture kNoIcons;
    const DataTexture& icons = data.dataTexture ? *data.dataTexture : kNoIcons;
    if (engine::Text* t = txtNumberSpin.Get()) t->text = std::to_string(entry.NumberWin);
    bool owned = data.GetUnlockSkin(entry.Type, entry.Id);
    // Compared with >= so that an entry the count has already passed is still granted: 12 spins
    // grant an entry set at 10.
    if (!owned && data.GetNumberWatchVideoSpin() >= entry.NumberWin) {
        GameManager* gm = GameManager::Instance();
        if (gm && gm->uiController) gm->uiController->OpenPopupReward(entry, TypeDialogReward::LUCKY_WHEEL);
        // The unlock also serves as the record of the grant: the next refresh finds the item owned
        // and skips this block.
        data.SetUnlockSkin(entry.Type, entry.Id);
        Trace::Event("wheel_track_prize",
                     {{"type", EnumName(entry.Type)}, {"id", entry.Id}, {"spins", entry.NumberWin}});
        // Lets the background below switch to the owned look in this same call.
        owned = true;
    }
    if (engine::Image* bg = imgBg.Get(); bg && listSprBg.size() >= 2) bg->sprite = listSprBg[owned ? 0 : 1];
    if (engine::Image* i = icon.Get()) i->sprite = icons.GetIcon(entry.Type, entry.Id);
    // Placed in proportion to its spin count: an entry at half of kTrackSpins sits at 315 of the
    // default 630.
    if (auto* rt = gameObject().GetComponent<engine::RectTransform>())
        rt->anchoredPosition = {WidthBar * static_cast<float>(entry.NumberWin) / DataLuckyWheel::kTrackSpins, 10};
}

}  // namespace vexaroo
