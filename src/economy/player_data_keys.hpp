#pragma once
// The text of every preference key the player data store writes. These keys are on players' devices:
// never rename one.
#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "foundation/helper.hpp"
#include "foundation/vocabulary.hpp"

namespace vexaroo {

struct PlayerDataKeys {
    static constexpr std::string_view DataLevel = Helper::DataLevel;
    static constexpr std::string_view DataMaxLevelReached = Helper::DataMaxLevelReached;
    // Per-item key prefixes, shared by every kind of equipment (the "Skin" in them is historical).
    static constexpr std::string_view UnlockPrefix = Helper::DataTypeSkin;
    static constexpr std::string_view EquipPrefix = Helper::DataEquipSkin;
    static constexpr std::string_view WatchVideoPrefix = Helper::DataNumberWatchVideo;
    static constexpr std::string_view Gold = Helper::GOLD;
    static constexpr std::string_view Key = Helper::KEY;
    static constexpr std::string_view CurrentRewardEndGame = Helper::CurrentRewardEndGame;
    static constexpr std::string_view ProcessReceiveEndGame = Helper::ProcessReceiveEndGame;
    static constexpr std::string_view NumberWatchDailyVideo = "NumberWatchDailyVideo";
    static constexpr std::string_view FreeSpin = "FreeSpin";
    static constexpr std::string_view NumberWatchVideoSpin = "NumberWatchVideoSpin";
    static constexpr std::string_view TimeSpinFreeWheel = "TimeSpinFreeWheel";
    static constexpr std::string_view TimeLoginSpinVideo = "TimeLoginSpinVideo";
    static constexpr std::string_view TimeLoginOpenGift = "TimeLoginOpenGift";
    static constexpr std::string_view SoundSetting = Helper::SoundSetting;
    static constexpr std::string_view MusicSetting = Helper::MusicSetting;
    static constexpr std::string_view ShowRate = "showRate";
};

// A per-item key: prefix, the equipment kind's member name as declared ("HAT"), then the item id in
// decimal, with no separators ("DataTypeSkinHAT7"). Built in place, so reading an item's flag allocates
// nothing. A kind that names no member is an argument out of range (std::out_of_range).
class EquipmentKey {
public:
    EquipmentKey(std::string_view prefix, TypeEquipment type);
    EquipmentKey(std::string_view prefix, TypeEquipment type, int id);

    std::string_view view() const { return {text_.data(), size_}; }
    operator std::string_view() const { return view(); }
    std::string str() const { return std::string(view()); }

    static EquipmentKey Unlock(TypeEquipment type, int id) { return {PlayerDataKeys::UnlockPrefix, type, id}; }
    static EquipmentKey Equip(TypeEquipment type) { return {PlayerDataKeys::EquipPrefix, type}; }
    static EquipmentKey WatchVideo(TypeEquipment type, int id) {
        return {PlayerDataKeys::WatchVideoPrefix, type, id};
    }

private:
    static constexpr std::size_t kMaxPrefix = 40;  // longer prefixes are a programming error (length_error)
    std::array<char, 64> text_{};
    std::size_t size_ = 0;
};

}  // namespace vexaroo
