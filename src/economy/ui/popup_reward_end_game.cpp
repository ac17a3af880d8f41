#include "economy/ui/popup_reward_end_game.hpp"

namespace vexaroo {

void PopupRewardEndGame::Init(const RewardEndGame& reward, TypeDialogReward type) {
    _reward = reward;
    _type = type;
}

}  // namespace vexaroo
