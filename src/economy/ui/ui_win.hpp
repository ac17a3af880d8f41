#pragma once
// The win screen: pays the level's coins (or a multiple after a video) and moves the end-of-level
// reward track on. The track is advanced as the screen opens, not when the player leaves it.
#include <memory>
#include <string_view>

#include "economy/ui/reward_end_game.hpp"
#include "economy/ui/ui_canvas.hpp"
#include "engine/core/routine.hpp"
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
    // The reward track; when left empty, the one the player data store references.
    std::shared_ptr<const DataRewardEndGame> dataRewards;
    engine::Handle<engine::GameObject> objFx;  // the celebration

    int percentReward = 0;
    int _gold = 0;
    int ratioBonus = 1;
    engine::TweenHandle tweenCoin;  // the percent count-up, kept and replayed
    int tmpPercent = 0;

    static constexpr std::string_view kRemoteShowRateLevel = "config_show_rate_game";
    static constexpr int kDefaultShowRateLevel = 1000;

    // The bonus multiplier: 3 in a two-runner level, else by where the force bar's needle stopped
    // (force 1 at the centre): 5 above 0.8, 3 above 0.4, 2 otherwise.
    static int RatioBonusFor(int numberPlayer, float force);

    // Right after the screen is shown, with the coins of this win.
    virtual void Init(int gold);
    void OnClickCollect();
    void OnClickBonus();

protected:
    void Awake() override;

private:
    const DataRewardEndGame* Rewards() const;
    void StepRewardTrack();
    void CountPercent();
    void WritePercent(int value);
    void FillTo(const engine::Handle<engine::Image>& image, engine::TweenHandle& tween, float amount);
    void Leave(bool withInterstitial);
    engine::Routine ShowFxLater();
    engine::Routine LeaveLater(bool withInterstitial);
    engine::Routine OpenRateLater();
    engine::Routine OpenRewardLater(RewardEndGame reward);

    int countFrom_ = 0;
    engine::TweenHandle processTween_;
    engine::TweenHandle iconTween_;
};

}  // namespace vexaroo
