#pragma once
// The prize popup: offers an earned item for a video, or shows one already granted (wheel, gift,
// chest) with a plain claim button.
#include <string_view>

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

    // Whether a prize turned down is lost (the track moves on) or must be earned again from 0 wins.
    static constexpr std::string_view kRemoteLoseRewardOnClose = "next_reward_end_game_user_lose_it";
    // Turning a prize down past this display level costs an interstitial.
    static constexpr int kInterstitialOnCloseAfterLevel = 10;

    // Right after the popup is shown.
    virtual void Init(const RewardEndGame& reward, TypeDialogReward type);
    // Reveals the prize; the popup's opening animation calls it.
    void ActiveReward();

    void OnClickVideo();
    void OnClickClose();
    void OnClickClaim();
    // What the video pays: the item (unlocked and equipped), or its coins when it is already owned.
    void ReceiveReward();

protected:
    void Awake() override;

private:
    void NextReward();
};

}  // namespace vexaroo
