#pragma once
// The first levels teach the two rules of the race, one line at a time over the track: first how to
// steer ("DRAG LEFT OR RIGHT TO STEER", until the player has moved the runner sideways), then what the
// pickups are for (kPickupRule, until the runner meets its first trap). Shown on the display levels up
// to lastLevel only, and only while the race runs.
#include <string_view>

#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"

namespace engine {
class Text;
}

namespace vexaroo {

class GameController;

class UiFirstHints : public engine::Component {
public:
    // ---- Designer-set -------------------------------------------------------------------------------
    engine::Handle<engine::Text> txtHint;
    engine::Handle<engine::GameObject> objHint;  // the backing panel, shown with the text (may be empty)
    int lastLevel = 2;           // display levels 1..lastLevel teach
    float steerDistance = 1.0f;  // sideways units the runner must have moved for the steering to be learnt
    float maxSeconds = 6.0f;     // no line stays longer than this (scaled game time)

    static constexpr std::string_view kSteer = "DRAG LEFT OR RIGHT TO STEER";
    static constexpr std::string_view kPickupRule = "TAKE THE HERO THAT BEATS THE NEXT TRAP";

    enum class Step { Steer, Pickups, Done };
    Step step() const { return step_; }

protected:
    void LateUpdate() override;

private:
    void Show(std::string_view text);

    const GameController* level_ = nullptr;
    Step step_ = Step::Done;
    float startX_ = 0;
    float shownFor_ = 0;
};

}  // namespace vexaroo
