#pragma once
// The designer's chests and keys (data/chests.json):
//
//   { "NumberChest": 9, "LevelsWithKeyPercent": 50 }
//
// NumberChest is how many chests the chest popup lays out; LevelsWithKeyPercent the share of levels whose
// track carries a key pickup (0: none, 100: every level). The popup opens by itself in the lobby when
// the player holds kKeysToOfferChests keys, so the share sets how often a player meets the chests.
// A broken file gives no data and one fault per broken field, all at once.
#include <memory>
#include <string>
#include <string_view>

#include "foundation/json_fields.hpp"

namespace vexaroo {

inline constexpr std::string_view kChestsFile = "chests.json";

struct DataChestKey {
    static constexpr int kMaxChests = 12;
    static constexpr int kKeysToOfferChests = 3;  // the popup has three key icons
    int NumberChest = 9;
    int LevelsWithKeyPercent = 50;

    // Whether the level shown as displayLevel carries a key: spread evenly, the first level first, so
    // that any run of 100 levels holds `percent` keys (50: levels 1, 3, 5 ...).
    static bool LevelHasKey(int displayLevel, int percent);
};

struct DataChestKeyLoad {
    std::shared_ptr<DataChestKey> data;  // null when faults is not empty
    DataFaults faults;
};

// fileLabel names the source in messages.
DataChestKeyLoad ParseDataChestKey(std::string_view jsonText, std::string_view fileLabel);
DataChestKeyLoad LoadDataChestKeyFile(const std::string& path, std::string_view fileLabel);

}  // namespace vexaroo
