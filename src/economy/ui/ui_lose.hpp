#pragma once
// The lose screen: a revive for a video while a ten-second ring fills, or a retry.
#include <string_view>

#include "economy/ui/ui_canvas.hpp"
#include "engine/core/routine.hpp"
#include "engine/tween/tween_handle.hpp"

namespace engine {
class Button;
class Image;
}  // namespace engine

namespace vexaroo {

class UiLose : public UICanvas {
public:
    // ---- Designer-set -------------------------------------------------------------------------------
    engine::Handle<engine::Button> btnRetry;
    engine::Handle<engine::Button> btnSkipLevel;    // the revive
    engine::Handle<engine::Image> imgSkipLevelBg;   // the countdown ring (a radial fill)

    engine::TweenHandle tween;  // the running countdown

    static constexpr float kReviveSeconds = 10;
    static constexpr std::string_view kTryAgain = "Try Again!";

    // Every show restarts the countdown with the revive on offer.
    void Show(bool _isShown, bool isHideMain = false) override;
    // The final form after a lost two-runner duel: no revive, the retry reads "Try Again!".
    void SetWhenLoseEndGame();

    void OnClickRevive();
    void OnClickRetry();

protected:
    void Awake() override;

private:
    void StartCountdown();
    engine::Routine ReviveLater();
};

}  // namespace vexaroo
