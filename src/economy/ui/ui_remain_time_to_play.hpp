#pragma once
// A countdown label ("01:05"). In its last five seconds every new second flashes: the text turns red,
// jumps in size and the over-time sound plays, once per second shown (not once per call).
#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"
#include "engine/tween/tween_handle.hpp"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace vexaroo {

class UiRemainTimeToPlay : public engine::Component {
public:
    static constexpr float kWarningSeconds = 5.0f;

    // ---- Designer-set -------------------------------------------------------------------------------
    engine::Handle<engine::Text> txtTime;
    engine::Handle<engine::Image> imgTimeRunner;

    float timeRemain = 0;

    // Shows or hides the label, back in its calm white.
    void ActiveUI(bool isActive);
    // Seconds left; negative reads as none left.
    void SetLayout(float time);

private:
    void Warn(engine::Text& text);
    engine::TweenHandle punch_;
};

}  // namespace vexaroo
