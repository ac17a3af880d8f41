#pragma once
// The rate record of the next-level choice: designer values at start, changed in memory only.
#include <nlohmann/json.hpp>

namespace vexaroo {

struct DataRateLevel {
    int rateRamdomLevel_2Player = 50;
    int CountLevelBeforeLoop = 1;
    int NumberLevelBeforeLoop = 4;
    bool isLevel_2Player = false;
};

NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(DataRateLevel, rateRamdomLevel_2Player, CountLevelBeforeLoop,
                                                NumberLevelBeforeLoop, isLevel_2Player)

}  // namespace vexaroo
