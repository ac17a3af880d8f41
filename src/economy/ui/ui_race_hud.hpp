#pragma once
// The race's heads-up display under the top bar: the display level and a bar of how far along the
// track the player's runner is, from where it stood at the start to the finish marker. Shown while the
// race runs (not in the lobby, not once the duel's health bars take that place).
#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace vexaroo {

class GameController;

class UiRaceHud : public engine::Component {
public:
    // ---- Designer-set -------------------------------------------------------------------------------
    engine::Handle<engine::GameObject> objHud;  // shown during the race only
    engine::Handle<engine::Text> txtLevel;      // "LEVEL 3"
    engine::Handle<engine::Image> imgProgress;  // filled along the track
    engine::Handle<engine::GameObject> objHidesHud;  // while this is up (the duel's health bars), no HUD

    // Share of the way from start to finish, 0 to 1.
    static float Progress(float startZ, float z, float finishZ);

protected:
    void LateUpdate() override;  // after the runners moved

private:
    const GameController* level_ = nullptr;  // the level the start was taken in (compared, never used)
    float startZ_ = 0;
    int shownLevel_ = -1;
};

}  // namespace vexaroo
