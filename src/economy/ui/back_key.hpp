#pragma once
// The back key (Escape on the desktop): on the pause screen it resumes; otherwise the frontmost open
// screen or popup that can be left goes back (the shop, the wheel, a popup, the settings); with none
// open, a running race pauses. The lobby and the win and lose screens have no way back: the player
// chooses one of their buttons.
#include "engine/core/component.hpp"

namespace engine {
class World;
}

namespace vexaroo {

// What one press of the back key does in this world.
void PressBack(engine::World& world);

// Reads the back key once a frame, inside the frame like every other input.
class BackKey : public engine::Component {
protected:
    void Update() override;
};

}  // namespace vexaroo
