#pragma once
// The lucky wheel's cells: a slot on the wheel (its prize icon and coin label) and a cell of the
// free-reward track (the spin count it is given at, owned or still to come).
#include <string>
#include <vector>

#include "economy/ui/reward_end_game.hpp"
#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace vexaroo {

class PlayerDataManager;
struct DataRewardLuckyWheel;

class RewardLuckyWheel : public engine::Component {
public:
    engine::Handle<engine::Image> iconReward;
    engine::Handle<engine::Text> txtNumberCoin;

    void Init(const DataRewardLuckyWheel& slot, const PlayerDataManager& data);
};

class ItemFreeReward : public engine::Component {
public:
    engine::Handle<engine::Image> icon;
    engine::Handle<engine::Text> txtNumberSpin;
    engine::Handle<engine::Image> imgBg;
    std::vector<std::string> listSprBg;  // [0] owned, [1] still to come
    float WidthBar = 630;

    // Reaching the entry's spin count grants it (the reward popup shows it, then it is unlocked).
    void Init(const RewardEndGame& entry, PlayerDataManager& data);
};

}  // namespace vexaroo
