// Delayed routines: clocks, owner binding, handles, nesting.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/world.hpp"

namespace {

using engine::Component;
using engine::Routine;
using engine::World;

// Routine bodies under test, each appending marks to done as it passes a wait. The contents and
// order of done therefore tell a test how far a routine got and which one resumed first.
struct Steps : Component {
    std::vector<int> done;
    bool flag = false;
    Routine WaitScaled(float seconds, int mark) {
        co_await engine::WaitForSeconds(seconds);
        done.push_back(mark);
    }
    Routine WaitReal(float seconds, int mark) {
        co_await engine::WaitForSecondsRealtime(seconds);
        done.push_back(mark);
    }
    Routine Frames(int mark) {
        done.push_back(mark);
        co_await engine::NextFrame{};
        done.push_back(mark + 1);
        // The predicate reads flag through this, so the component has to outlive the wait. A test
        // sets flag between frames and the routine moves on at a later step.
        co_await engine::WaitUntil([this] { return flag; });
        done.push_back(mark + 2);
    }
    Routine Inner(int mark) {
        co_await engine::WaitForSeconds(0.1f);
        done.push_back(mark);
    }
    Routine Outer() {
        done.push_back(1);
        // Outer stays suspended until Inner has run to its end, so mark 2 must land before mark 3.
        co_await Inner(2);
        done.push_back(3);
    }
    Routine StopsItsOwner() {
        co_await engine::NextFrame{};
        // The owner is switched off from inside the running routine, so the stop arrives while
        // this body is still executing. Control returns here and goes on to the next wait, from
        // which it must not be resumed.
        gameObject().SetActive(false);
        co_await engine::NextFrame{};
        done.push_back(99);  // never reached: the owner went inactive
    }
};

class RoutineTest : public ::testing::Test {
protected:
    World world;
    // Must be declared after world, since members are initialised in declaration order and this
    // one creates its object in world.
    Steps& steps = world.CreateObject("o").AddComponent<Steps>();
    void Run(int frames, float dt = 0.02f) {
        for (int i = 0; i < frames; ++i) world.Step(dt);
    }
};

TEST_F(RoutineTest, ScaledWaitHoldsWhilePausedRealWaitDoesNot) {
    steps.StartCoroutine(steps.WaitScaled(0.5f, 1));
    steps.StartCoroutine(steps.WaitReal(0.5f, 2));
    world.time().setTimeScale(0);
    // The wait on real time is 0.5 s and passes, while scaled time stands still at scale 0, so
    // only mark 2 appears.
    Run(30);  // 0.6 s of real time
    EXPECT_EQ(steps.done, std::vector<int>{2});
    world.time().setTimeScale(1);
    Run(30);
    EXPECT_EQ(steps.done, (std::vector<int>{2, 1}));
}

TEST_F(RoutineTest, FramesAndConditions) {
    steps.StartCoroutine(steps.Frames(10));
    EXPECT_EQ(steps.done, std::vector<int>{10}) << "runs at once to its first wait";
    Run(1);
    EXPECT_EQ(steps.done, (std::vector<int>{10, 11}));
    // With flag still false, three more frames must add nothing to the two marks.
    Run(3);
    EXPECT_EQ(steps.done.size(), 2u);
    steps.flag = true;
    Run(1);
    EXPECT_EQ(steps.done, (std::vector<int>{10, 11, 12}));
}

TEST_F(RoutineTest, HandleStopsAndReadsEmptyWhenFinished) {
    engine::RoutineHandle h = steps.StartCoroutine(steps.WaitScaled(0.1f, 1));
    EXPECT_TRUE(h.IsRunning());
    // Copied before the stop, so the check below shows that both handles refer to one routine
    // rather than each keeping its own state.
    engine::RoutineHandle copy = h;
    h.Stop();
    EXPECT_FALSE(copy.IsRunning());
    // 20 frames are 0.4 s, well past the 0.1 s wait, so a routine that was still alive would have
    // left its mark.
    Run(20);
    EXPECT_TRUE(steps.done.empty());

    engine::RoutineHandle h2 = steps.StartCoroutine(steps.WaitScaled(0.1f, 2));
    Run(20);
    EXPECT_EQ(steps.done, std::vector<int>{2});
    EXPECT_FALSE(h2.IsRunning());
    h2.Stop();  // stopping an ended routine is harmless
}

TEST_F(RoutineTest, StopsWhenOwnerDeactivatedOrDestroyed) {
    engine::RoutineHandle a = steps.StartCoroutine(steps.WaitScaled(0.1f, 1));
    steps.gameObject().SetActive(false);
    EXPECT_FALSE(a.IsRunning());
    steps.gameObject().SetActive(true);
    Run(20);
    EXPECT_TRUE(steps.done.empty()) << "a stopped routine does not come back with its object";

    engine::RoutineHandle b = steps.StartCoroutine(steps.StopsItsOwner());
    Run(5);
    EXPECT_FALSE(b.IsRunning());
    EXPECT_TRUE(steps.done.empty());

    steps.gameObject().SetActive(true);
    engine::RoutineHandle c = steps.StartCoroutine(steps.WaitScaled(0.1f, 3));
    world.Destroy(steps.gameObject());
    // Destruction waits for the end of a frame, so frames must run before the handle is checked.
    // From here on steps refers to a destroyed component, and only the handle is read.
    Run(20);
    EXPECT_FALSE(c.IsRunning());
}

TEST_F(RoutineTest, NoRoutineStartsOnAnInactiveObject) {
    steps.gameObject().SetActive(false);
    engine::RoutineHandle h = steps.StartCoroutine(steps.WaitScaled(0.0f, 1));
    EXPECT_FALSE(h.IsRunning());
    // WaitScaled leaves no mark before its first wait, so done could not show a wrongly started
    // routine; the handle and the running count do.
    EXPECT_EQ(world.routines().RunningCount(), 0u);
}

TEST_F(RoutineTest, AwaitingAnotherRoutineRunsItAsASubStep) {
    steps.StartCoroutine(steps.Outer());
    EXPECT_EQ(steps.done, std::vector<int>{1});
    Run(10);
    EXPECT_EQ(steps.done, (std::vector<int>{1, 2, 3}));
}

}  // namespace
