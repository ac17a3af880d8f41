#pragma once
// The prize popup: offers an earned item for a video, or shows one already granted (wheel, gift,
// chest) with a plain claim button.
#include "economy/ui/reward_end_game.hpp"
#include "economy/ui/ui_canvas.hpp"
#include "foundation/vocabulary.hpp"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace vexaroo {

class PopupRewardEndGame : public UICanvas {
public:
    // ---- Designer-set -------------------------------------------------------------------------------
    engine::Handle<engine::Image> imgIcon;
    engine::Handle<engine::Button> btnVideo;
    engine::Handle<engine::Button> btnClose;
    engine::Handle<engine::Button> btnClaim;
    engine::Handle<engine::Text> txtCoinReplace;

    RewardEndGame _reward;
    engine::Handle<engine::GameObject> objParentRewards;  // the group that reveals the prize
    TypeDialogReward _type = TypeDialogReward::END_GAME;

    // Right after the popup is shown.
    virtual void Init(const RewardEndGame& reward, TypeDialogReward type);
};

}  // namespace vexaroo
