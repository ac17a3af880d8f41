// Touch phases, deltas and key/mouse edges as game code reads them, driven through a real world.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/world.hpp"
#include "engine/input/input.hpp"
#include "engine/input/scripted_input.hpp"

namespace {

using engine::Input;
using engine::KeyCode;
using engine::ScriptedInput;
using engine::TouchPhase;
using engine::Vector2;
using engine::World;

// Feeds touches, keys and mouse buttons into a real world and checks what game code reads back
// after a step. Events come by two roads: a ScriptedInput source that plays queued actions frame
// by frame, or direct Push calls on the input. Either way the tests queue first, call world.Step,
// and then read phases, deltas and edges. The fixture is built anew for each test, so no finger or
// key carries over.
constexpr float kFrame = 0.02f;

class InputTest : public ::testing::Test {
protected:
    // The order of these three matters: input is taken from world and script is made inside input,
    // so each must be initialised after the one it comes from.
    World world;
    Input& input = world.input();
    ScriptedInput& script = input.EmplaceSource<ScriptedInput>();
};

TEST_F(InputTest, ScriptedDragWalksThroughEveryPhaseAndDeltasAddUpToTheDrag) {
    const Vector2 from{100, 200}, to{400, 260};
    // Takes seven frames: one for the press, three for the drag, two for the hold and one for the
    // release. The loop below steps exactly that many, so every frame has one touch to read.
    script.Press(from).DragTo(to, 3).Hold(2).Release();

    std::vector<TouchPhase> phases;
    Vector2 travelled{0, 0};
    for (int frame = 0; frame < 7; ++frame) {
        world.Step(kFrame);
        ASSERT_EQ(input.touchCount(), 1) << "frame " << frame;
        const auto& t = input.GetTouch(0);
        EXPECT_EQ(t.fingerId, script.fingerId()) << "the finger keeps its id through the drag";
        phases.push_back(t.phase);
        travelled += t.deltaPosition;
    }
    EXPECT_EQ(phases, (std::vector<TouchPhase>{TouchPhase::Began, TouchPhase::Moved, TouchPhase::Moved,
                                               TouchPhase::Moved, TouchPhase::Stationary, TouchPhase::Stationary,
                                               TouchPhase::Ended}));
    EXPECT_EQ(input.GetTouch(0).position, to) << "a touch ends where it was released";
    // Summing the deltas must give the whole drag, 300 across and 60 up, so no movement is lost or
    // counted twice between Began and Ended.
    EXPECT_FLOAT_EQ(travelled.x, to.x - from.x);
    EXPECT_FLOAT_EQ(travelled.y, to.y - from.y);
    EXPECT_TRUE(script.finished());

    world.Step(kFrame);
    EXPECT_EQ(input.touchCount(), 0) << "an ended touch is gone the frame after";
}

TEST_F(InputTest, DeltaTimeCountsFromTheTouchesLastChange) {
    script.Press({10, 10}).Hold(2).DragTo({20, 10}, 1);
    world.Step(kFrame);
    EXPECT_FLOAT_EQ(input.GetTouch(0).deltaTime, 0);
    world.Step(kFrame);
    world.Step(kFrame);
    world.Step(kFrame);
    ASSERT_EQ(input.GetTouch(0).phase, TouchPhase::Moved);
    // The press lands on frame 1 and the hold fills frames 2 and 3 without a change, so the move
    // on frame 4 reports three frames, 0.06 s, and not one.
    EXPECT_NEAR(input.GetTouch(0).deltaTime, 3 * kFrame, 1e-6);
}

TEST_F(InputTest, PressAndReleaseInOneFrameAreSeenOnTwoFrames) {
    // All six events arrive before a single step. The down edge must show on the first frame and
    // the up edge be put off to the second, or a quick tap would be missed by code that polls once
    // a frame.
    input.PushPointerDown(7, {50, 50});
    input.PushPointerUp(7, {55, 50});
    input.PushKey(KeyCode::Space, true);
    input.PushKey(KeyCode::Space, false);
    input.PushMouseButton(engine::mouse::kLeft, true);
    input.PushMouseButton(engine::mouse::kLeft, false);

    world.Step(kFrame);
    ASSERT_EQ(input.touchCount(), 1);
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Began);
    EXPECT_TRUE(input.GetKeyDown(KeyCode::Space));
    EXPECT_TRUE(input.GetKey(KeyCode::Space));
    EXPECT_FALSE(input.GetKeyUp(KeyCode::Space));
    EXPECT_TRUE(input.GetMouseButtonDown(engine::mouse::kLeft));

    world.Step(kFrame);
    ASSERT_EQ(input.touchCount(), 1);
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Ended);
    // The release point, 5 away from the press, shows up with the delayed Ended.
    EXPECT_EQ(input.GetTouch(0).position, (Vector2{55, 50}));
    EXPECT_FALSE(input.GetKeyDown(KeyCode::Space));
    EXPECT_FALSE(input.GetKey(KeyCode::Space));
    EXPECT_TRUE(input.GetKeyUp(KeyCode::Space));
    EXPECT_TRUE(input.GetMouseButtonUp(engine::mouse::kLeft));
    EXPECT_FALSE(input.GetMouseButton(engine::mouse::kLeft));

    world.Step(kFrame);
    EXPECT_EQ(input.touchCount(), 0);
    EXPECT_FALSE(input.GetKeyUp(KeyCode::Space));
}

TEST_F(InputTest, CanceledTouchShowsOnceThenGoes) {
    input.PushPointerDown(1, {5, 5});
    world.Step(kFrame);
    input.PushPointerCancel(1);
    world.Step(kFrame);
    ASSERT_EQ(input.touchCount(), 1);
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Canceled);
    world.Step(kFrame);
    EXPECT_EQ(input.touchCount(), 0);
}

TEST_F(InputTest, SecondFingerIsIgnoredWithoutMultiTouch) {
    input.setMultiTouchEnabled(false);
    input.PushPointerDown(0, {5, 5});
    input.PushPointerDown(1, {500, 5});
    world.Step(kFrame);
    // Finger 1 was turned away when it went down, so its move must not start a touch either.
    input.PushPointerMove(1, {600, 5});
    world.Step(kFrame);
    ASSERT_EQ(input.touchCount(), 1);
    EXPECT_EQ(input.GetTouch(0).fingerId, 0);

    input.setMultiTouchEnabled(true);
    // The finger goes down afresh after the switch, and must then show as Began beside finger 0,
    // which is still held.
    input.PushPointerDown(1, {500, 5});
    world.Step(kFrame);
    EXPECT_EQ(input.touchCount(), 2);
    ASSERT_NE(input.FindTouch(1), nullptr);
    EXPECT_EQ(input.FindTouch(1)->phase, TouchPhase::Began);
}

TEST_F(InputTest, QuickTapsAtOneSpotCountUp) {
    // The first two taps are 5 apart and follow each other at once, so they count 1 and 2. Thirty
    // held frames, 0.6 s, then separate the third from them, and it counts 1 again at the same
    // spot.
    script.Tap({300, 300}).Tap({305, 300}).Hold(30).Tap({305, 300});
    std::vector<int> counts;
    for (int i = 0; i < 40; ++i) {
        world.Step(kFrame);
        for (const auto& t : input.touches())
            if (t.phase == TouchPhase::Began) counts.push_back(t.tapCount);
    }
    EXPECT_EQ(counts, (std::vector<int>{1, 2, 1})) << "a tap after a long pause starts over";
}

TEST_F(InputTest, ScriptedKeyPressAndMousePointer) {
    script.KeyPress(KeyCode::Escape);
    world.Step(kFrame);
    EXPECT_TRUE(input.GetKeyDown(KeyCode::Escape));
    world.Step(kFrame);
    EXPECT_TRUE(input.GetKeyUp(KeyCode::Escape));
    EXPECT_FALSE(input.GetKey(KeyCode::Escape));

    auto& mouse = input.EmplaceSource<ScriptedInput>(ScriptedInput::Pointer::Mouse);
    mouse.Press({40, 60}).DragTo({80, 60}, 2).Release();
    world.Step(kFrame);
    EXPECT_TRUE(input.GetMouseButtonDown(engine::mouse::kLeft));
    EXPECT_EQ(input.touchCount(), 0) << "the mouse is not a finger";
    // Two steps finish the two-frame drag with the button still down; the release comes on the
    // fourth.
    world.Step(kFrame);
    world.Step(kFrame);
    EXPECT_EQ(input.mousePosition(), (Vector2{80, 60}));
    EXPECT_TRUE(input.GetMouseButton(engine::mouse::kLeft));
    world.Step(kFrame);
    EXPECT_TRUE(input.GetMouseButtonUp(engine::mouse::kLeft));
}

TEST_F(InputTest, ImmediateCallsApplyOnTheNextFrame) {
    script.Down({10, 20});
    // Down queues the touch and leaves the current frame's state alone, so nothing is seen before
    // the step.
    EXPECT_EQ(input.touchCount(), 0);
    world.Step(kFrame);
    ASSERT_EQ(input.touchCount(), 1);
    script.Move({30, 20});
    world.Step(kFrame);
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(input.GetTouch(0).deltaPosition, (Vector2{20, 0}));
    script.Up();
    world.Step(kFrame);
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Ended);
}

}  // namespace
