#pragma once
// The win screen: pays the level's coins (or a multiple after a video) and moves the end-of-level
// reward track on.
#include <memory>

#include "economy/ui/reward_end_game.hpp"
#include "economy/ui/ui_canvas.hpp"
#include "engine/tween/tween_handle.hpp"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace vexaroo {

class UiWin : public UICanvas {
public:
    // ---- Designer-set -------------------------------------------------------------------------------
    engine::Handle<engine::Button> btnCollectGold;
    engine::Handle<engine::Button> btnX3Coin;  // the bonus video
    engine::Handle<engine::Image> iconRewardBg;  // the prize's silhouette
    engine::Handle<engine::Image> iconReward;    // the prize, revealed by its fill
    engine::Handle<engine::Image> imgProcessReward;
    engine::Handle<engine::Text> txtProcessReward;  // "66%"
    engine::Handle<engine::Text> txtCoin;           // "COLLECT 100"
    engine::Handle<engine::Text> txtCoinBonus;      // "+300"
    engine::Handle<engine::Text> txtCoinReward;     // coins paid instead of an owned prize
    std::shared_ptr<const DataRewardEndGame> dataRewards;
    engine::Handle<engine::GameObject> objFx;  // the celebration

    int percentReward = 0;
    int _gold = 0;
    int ratioBonus = 1;
    engine::TweenHandle tweenCoin;  // the percent count-up, kept and replayed
    int tmpPercent = 0;

    // Right after the screen is shown, with the coins of this win.
    virtual void Init(int gold);
};

}  // namespace vexaroo
