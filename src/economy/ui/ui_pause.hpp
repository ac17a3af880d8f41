#pragma once
// The pause screen: "PAUSED" over the stopped game with a resume button. Resuming first counts down
// (3, 2, 1 on the real clock, since game time stands still) so the player has a hand on the controls
// before the race moves again. Opened by the back key during a race and when the window loses focus.
#include <string_view>

#include "economy/ui/ui_canvas.hpp"

namespace engine {
class Button;
class GameObject;
class Text;
}  // namespace engine

namespace vexaroo {

class UiPause : public UICanvas {
public:
    // ---- Designer-set -------------------------------------------------------------------------------
    engine::Handle<engine::GameObject> objPaused;  // the title and the resume button, hidden while counting
    engine::Handle<engine::Button> btnResume;
    engine::Handle<engine::Text> txtCountdown;

    static constexpr std::string_view kTitle = "PAUSED";
    static constexpr int kCountdownSeconds = 3;

    // Stops the game and shows the screen; a second call while shown (or counting) changes nothing.
    void Open();
    // Starts the countdown; the game resumes when it ends. Nothing when not shown or counting already.
    void Resume();
    // The back key on the pause screen resumes, like the button.
    void OnBackPressed() override { Resume(); }

    bool counting() const { return counting_; }
    // The number on screen while counting down, else 0.
    int countdownShown() const;

protected:
    void Awake() override;
    void Update() override;  // the countdown, on the unscaled clock

private:
    void ShowCount();
    bool counting_ = false;
    float remaining_ = 0;  // real seconds left of the countdown
};

}  // namespace vexaroo
