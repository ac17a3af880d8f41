#pragma once
// The designer's end-of-level reward track, read from data/rewards_end_game.json:
//
//   { "Datas": [ {"Type": "SKIN", "Id": 3, "NumberWin": 2, "NumberCoinReplace": 300}, ... ] }
//
// Type is the equipment kind by name (SKIN, PET, HAT, SKILL). The track is walked in order and starts
// over after its last entry, so it must hold at least one. A broken file never throws: each fault is one
// message "<file>: <field> = <value>: <rule>", and a file with any fault gives no track at all (a track
// with a hole would hand out the wrong prizes in the wrong order).
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "economy/ui/reward_end_game.hpp"
#include "foundation/json_fields.hpp"

namespace vexaroo {

inline constexpr std::string_view kRewardsEndGameFile = "rewards_end_game.json";

struct DataRewardEndGameLoad {
    std::shared_ptr<DataRewardEndGame> data;  // null when errors is not empty
    DataFaults faults;
    std::vector<std::string> errors;  // the faults as messages
    bool ok() const { return errors.empty(); }
};

// fileLabel names the source in messages.
DataRewardEndGameLoad ParseDataRewardEndGame(std::string_view jsonText, std::string_view fileLabel);
DataRewardEndGameLoad LoadDataRewardEndGameFile(const std::string& path);

}  // namespace vexaroo
