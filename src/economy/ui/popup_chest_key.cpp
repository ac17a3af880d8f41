#include "economy/ui/popup_chest_key.hpp"

namespace vexaroo {

void PopupChestKey::Init(const RewardEndGame& prize) { reward = prize; }

}  // namespace vexaroo
