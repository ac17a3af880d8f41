#pragma once
// One prize: an item of some equipment kind, earned after a number of wins (or spins, or chests), or
// paid out as coins when the player already owns it. The end-of-level track, the wheel's free-reward
// track, the chests and the lobby gift all hand prizes around in this form.
#include <vector>

#include <nlohmann/json.hpp>

#include "foundation/vocabulary.hpp"

namespace vexaroo {

struct RewardEndGame {
    TypeEquipment Type = TypeEquipment::SKIN;
    int Id = 0;
    int NumberWin = 1;
    int NumberCoinReplace = 0;

    bool operator==(const RewardEndGame&) const = default;
};

// The designer's ordered end-of-level reward track.
struct DataRewardEndGame {
    std::vector<RewardEndGame> Datas;
};

NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(RewardEndGame, Type, Id, NumberWin, NumberCoinReplace)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(DataRewardEndGame, Datas)

}  // namespace vexaroo
