#pragma once
// The designer's economy data: the shop's items (data/shop.json), the skin colour table, and the lucky
// wheel (data/lucky_wheel.json).
//
//   shop.json:  { "listDataShopSkins": [ {"idSkin": 3, "typeUnlock": ["COIN", "VIDEO"],
//                                         "numberVideoUnlock": 3, "numberCoinUnlock": 500, "levelUnlock": 0}, ... ],
//                 "listDataShopPets": [...], "listDataShopHats": [...], "listDataShopSkills": [...],
//                 "dictColorSkin": { "Hulk": [0.4, 0.8, 0.3], ... } }
//   lucky_wheel.json: { "NumberSpinDaily": 3,
//                       "ListDataRewrds": [ {"Type": "GOLD", "IdType": 0, "Amount": 100, "NumberCoinReplace": 0}, ... 8 ],
//                       "ListDataReceiveFrees": [ {"Type": "HAT", "Id": 4, "NumberWin": 5, "NumberCoinReplace": 150}, ... ] }
//
// "ListDataRewrds" is the designer's spelling, kept. Item ids are hero forms for skins, pet template
// ids for pets, hat ids for hats. Every fault is one DataFault (file, field, value, rule) of the shared
// JSON reader (which also bounds the nesting), all of them at once; data with any fault is not used, so
// no value can pay nothing, index past a list or divide by zero.
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "economy/ui/reward_end_game.hpp"
#include "engine/core/math.hpp"
#include "foundation/json_fields.hpp"
#include "foundation/vocabulary.hpp"

namespace vexaroo {

inline constexpr std::string_view kShopFile = "shop.json";
inline constexpr std::string_view kLuckyWheelFile = "lucky_wheel.json";

struct DataShop {
    int idSkin = 0;
    TypeUnlockSkin typeUnlock = TypeUnlockSkin::NONE;  // flags
    int numberVideoUnlock = 0;
    int numberCoinUnlock = 0;
    int levelUnlock = 0;  // not used by the game
    bool Has(TypeUnlockSkin flag) const { return (typeUnlock & flag) == flag; }
};

struct DataShopSkin {
    std::vector<DataShop> listDataShopHats;
    std::vector<DataShop> listDataShopSkins;
    std::vector<DataShop> listDataShopPets;
    std::vector<DataShop> listDataShopSkills;

    const std::vector<DataShop>& List(TypeEquipment type) const;
    const DataShop* Find(TypeEquipment type, int id) const;
};

// Colour (and texture name) per skin, worn by the runner and the shop's preview.
struct DataTextureSkin {
    std::map<Skin, engine::Color> dictColorSkin;
    std::map<Skin, std::string> dictTextureSkin;
};

struct DataRewardLuckyWheel {
    TypeGift Type = TypeGift::GOLD;
    int IdType = 0;
    int Amount = 0;
    int NumberCoinReplace = 0;
};

struct DataLuckyWheel {
    static constexpr int kSlots = 8;
    static constexpr int kTrackSpins = 20;  // the free-reward track is this many spins long
    int NumberSpinDaily = 3;
    std::vector<DataRewardLuckyWheel> ListDataRewrds;  // the wheel's slots in angle order
    std::vector<RewardEndGame> ListDataReceiveFrees;   // NumberWin: the total spins at which it is given
    // A uniformly random slot (engine::Random).
    int GetIdLuckyWheel() const;
};

struct EconomyDataLoad {
    std::shared_ptr<DataShopSkin> shop;        // null when faults is not empty
    std::shared_ptr<DataTextureSkin> skins;
    std::shared_ptr<DataLuckyWheel> wheel;
    DataFaults faults;
    std::vector<std::string> errors;  // the faults as messages
};

// Reads both files' texts; the wheel's and the reward track's items must name shop items.
EconomyDataLoad ParseEconomyData(std::string_view shopJson, std::string_view shopLabel, std::string_view wheelJson,
                                 std::string_view wheelLabel, const DataRewardEndGame* track = nullptr);
EconomyDataLoad LoadEconomyData(const std::string& dataDir, const DataRewardEndGame* track = nullptr);

}  // namespace vexaroo
