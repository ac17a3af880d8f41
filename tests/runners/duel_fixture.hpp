#pragma once
// A one-runner level booted to its lobby, and the way into its boxing ring: the race itself is the
// autopilot's test, so the runner is set down just before the finish marker and runs into it, jumps
// into the ring and boxes.
#include "../game/game_host_fixture.hpp"

#include "economy/ui/heart_controll.hpp"
#include "economy/ui/tap_controll.hpp"
#include "game/game_controller.hpp"
#include "runners/character_controll.hpp"
#include "runners/runner_fsm.hpp"
#include "track/boss_controll.hpp"

namespace vexaroo::testing_support {

class DuelFixture : public GameHostTest {
protected:
    GameController& level() { return *gm().CurrentLevelManager(); }
    CharacterControll& runner() { return *level().Player(); }
    BossControll& boss() { return *level().Boss; }
    UiController& ui() { return *gm().uiController; }
    TapControll& tap() { return *ui().tapControll; }
    HeartControll& hearts() { return *ui().heartControll; }
    characterState RunnerState() { return runner().characterFSM->CurrentState(); }

    void RunIntoTheRing() {
        TapPlay();
        engine::Transform* win = level().FinishParent->Find("Win");
        ASSERT_NE(win, nullptr);
        const engine::Vector3 at = win->position();
        runner().TelePort({at.x, at.y, at.z - 3});
        ASSERT_TRUE(FramesUntil([&] { return RunnerState() == characterState::Boxing; }, 60 * 3));
        ASSERT_TRUE(boss().isBoxingState);
        ASSERT_TRUE(tap().gameObject().activeInHierarchy());
    }
};

}  // namespace vexaroo::testing_support
