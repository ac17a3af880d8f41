#pragma once
// Shared text constants (preference keys, advert placements, screen resource paths) and small time and
// reward functions.
#include <string>
#include <string_view>

namespace vexaroo {

struct Helper {
    // Preference keys.
    static constexpr std::string_view DataLevel = "DataLevel";
    static constexpr std::string_view DataMaxLevelReached = "DataMaxLevelReached";
    static constexpr std::string_view DataTypeHat = "DataTypeHat";
    static constexpr std::string_view DataTypeSkin = "DataTypeSkin";
    static constexpr std::string_view DataTypePet = "DataTypePet";
    static constexpr std::string_view DataEquipHat = "DataEquipHat";
    static constexpr std::string_view DataEquipSkin = "DataEquipSkin";
    static constexpr std::string_view DataEquipPet = "DataEquipPet";
    static constexpr std::string_view DataNumberWatchVideo = "DataNumberWatchVideo";
    static constexpr std::string_view GOLD = "GOLD";
    static constexpr std::string_view KEY = "KEY";
    static constexpr std::string_view CurrentRewardEndGame = "CurrentRewardEndGame";
    static constexpr std::string_view ProcessReceiveEndGame = "ProcessReceiveEndGame";
    static constexpr std::string_view SoundSetting = "SoundSetting";
    static constexpr std::string_view MusicSetting = "MusicSetting";

    // Rewarded-advert placements.
    static constexpr std::string_view video_shop_pet = "video_shop_pet";
    static constexpr std::string_view video_shop_skin = "video_shop_skin";
    static constexpr std::string_view video_shop_hat = "video_shop_hat";
    static constexpr std::string_view video_reward_end_game = "video_reward_end_game";
    static constexpr std::string_view video_reward_chest_key = "video_reward_chest_key";
    static constexpr std::string_view video_reward_lucky_wheel = "video_reward_lucky_wheel";
    static constexpr std::string_view video_reward_revive = "video_reward_revive";
    static constexpr std::string_view video_reward_choose_role = "video_reward_choose_role";
    static constexpr std::string_view video_reward_gift_box = "video_reward_gift_box";
    // The placement keeps its older name.
    static constexpr std::string_view video_reward_x3_gold_end_game = "video_x3_gold_end_game";

    // Screen resources.
    static constexpr std::string_view Path_Lucky_Wheel = "UI/LuckyWheel";
    static constexpr std::string_view Path_Shop_Skin = "UI/ShopCharacter";

    // "05:07", or "05M 07S" with isSpaceSpecial.
    static std::string FormatTime(int minute, int second, bool isSpaceSpecial);
    // "05:07", or "05H 07M" with isSpaceSpecial.
    static std::string FormatTimeIgnoreSecond(int hour, int minute, bool isSpaceSpecial);
    // 100..249, uniformly.
    static int GetRandomGoldReward();
    // True when the stamp is empty or unreadable, or when at least one full day has passed since the
    // midnight that began the stamp's day (so any time yesterday counts). isUnbiasedTime has no effect.
    static bool CheckNewDay(std::string_view stringTimeCheck, bool isUnbiasedTime = false);
};

}  // namespace vexaroo
