// Tweens driven through a real world: timing, loops, control, life, clocks, transforms, callbacks.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/world.hpp"
#include "engine/tween/tweens.hpp"

namespace {

using engine::Ease;
using engine::LoopType;
using engine::RotateMode;
using engine::TweenHandle;
using engine::Vector3;
using engine::World;
namespace tween = engine::tween;

class TweenTest : public ::testing::Test {
protected:
    World world;
    // Taken from world, and tr from obj, so the declaration order matters.
    engine::GameObject& obj = world.CreateObject("o");
    engine::Transform& tr = obj.transform();
    void Run(int frames, float dt = 0.02f) {
        for (int i = 0; i < frames; ++i) world.Step(dt);
    }
    // Seconds of frames of 0.02 s.
    void RunFor(float seconds) { Run(static_cast<int>(std::lround(seconds / 0.02f))); }
};

TEST_F(TweenTest, EndsExactlyOnTheEndValueAndDies) {
    const Vector3 end{0.1f, 0.7f, -3.3f};
    TweenHandle h = tween::MoveTo(tr, end, 0.3f);
    // Fifteen frames of 0.02 s. Rounding in the summed frame times must not leave the tween a
    // sliver short on the last one.
    RunFor(0.3f);
    EXPECT_EQ(tr.position(), end);  // exact, not near
    EXPECT_FALSE(h.IsActive());
    // The finished tween has also left the manager's count by the end of that same frame.
    EXPECT_EQ(world.tweens().activeCount(), 0u);
}

TEST_F(TweenTest, DefaultOutQuadRunsAheadOfLinear) {
    engine::GameObject& other = world.CreateObject("linear");
    tween::MoveX(tr, 10.0f, 1.0f);
    tween::MoveX(other.transform(), 10.0f, 1.0f).SetEase(Ease::Linear);
    RunFor(0.5f);
    EXPECT_NEAR(other.transform().position().x, 5.0f, 1e-3f);
    // Half way in time, OutQuad gives 1 - (1 - 0.5)^2 = 0.75, hence 7.5 against 5 for the linear
    // move.
    EXPECT_NEAR(tr.position().x, 7.5f, 1e-3f);
}

TEST_F(TweenTest, SingleAxisMoveLeavesOtherAxesToOthers) {
    tween::MoveX(tr, 4.0f, 0.2f).SetEase(Ease::Linear);
    Run(5);
    // Keeps the x the tween has reached and changes only the other two. A tween that wrote whole
    // positions would put y and z back to 0 on its next frame.
    tr.setPosition({tr.position().x, 9.0f, 2.0f});  // someone else moves y and z meanwhile
    Run(5);
    EXPECT_EQ(tr.position(), (Vector3{4.0f, 9.0f, 2.0f}));
}

TEST_F(TweenTest, DelayHoldsAndStartValueIsReadWhenTheDelayEnds) {
    tween::MoveX(tr, 10.0f, 0.2f).SetDelay(0.2f).SetEase(Ease::Linear);
    RunFor(0.1f);
    tr.setPosition({5, 0, 0});  // moved during the delay: the tween starts from here
    RunFor(0.1f);
    EXPECT_FLOAT_EQ(tr.position().x, 5.0f);
    RunFor(0.1f);
    // Half of the 0.2 s move from 5 to 10. Had the start been read at creation, x would be 5 here.
    EXPECT_NEAR(tr.position().x, 7.5f, 1e-3f);
    RunFor(0.1f);
    EXPECT_EQ(tr.position().x, 10.0f);
}

struct LoopCase {
    int loops;
    LoopType type;
    // Where x ends for a move from 1 to 3.
    float endX;
};
// TweenTest already derives from ::testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class TweenLoops : public TweenTest, public ::testing::WithParamInterface<LoopCase> {};

TEST_P(TweenLoops, EndWhereTheLoopTypeSays) {
    const LoopCase c = GetParam();
    tr.setPosition({1, 0, 0});
    bool done = false;
    tween::MoveX(tr, 3.0f, 0.2f).SetLoops(c.loops, c.type).OnComplete([&] { done = true; });
    // Stops one frame before the end of all loops: 19 of 20 frames for two loops. Together with
    // the Run(1) below this pins completion to the exact frame, once for the whole tween and not
    // once per loop.
    RunFor(0.2f * c.loops - 0.02f);
    EXPECT_FALSE(done);
    Run(1);
    EXPECT_TRUE(done);
    EXPECT_EQ(tr.position().x, c.endX);
}

// Yoyo ends at the start after an even number of passes and at the target after an odd one.
// Restart ends at the target. Incremental moves on by the span of 2 each pass: 1 to 3, 5 and then
// 7.
INSTANTIATE_TEST_SUITE_P(Types, TweenLoops,
                         ::testing::Values(LoopCase{2, LoopType::Yoyo, 1.0f}, LoopCase{3, LoopType::Yoyo, 3.0f},
                                           LoopCase{3, LoopType::Restart, 3.0f},
                                           LoopCase{3, LoopType::Incremental, 7.0f}));

TEST_F(TweenTest, YoyoComesBackThroughTheMiddle) {
    tween::MoveX(tr, 2.0f, 0.2f).SetLoops(-1, LoopType::Yoyo).SetEase(Ease::Linear);
    RunFor(0.3f);  // halfway back
    EXPECT_NEAR(tr.position().x, 1.0f, 1e-3f);
    RunFor(0.1f);
    EXPECT_NEAR(tr.position().x, 0.0f, 1e-3f);
}

TEST_F(TweenTest, PauseFreezesPlayContinuesRestartReplays) {
    // Auto-kill is off so that the tween is still there for Restart after it has reached its end.
    TweenHandle h = tween::MoveX(tr, 10.0f, 0.4f).SetEase(Ease::Linear).SetAutoKill(false);
    RunFor(0.2f);
    h.Pause();
    EXPECT_FALSE(h.IsPlaying());
    // Time spent paused does not count: x stays at 5, and 0.1 s after Play it is at 7.5, as if the
    // pause had not happened.
    RunFor(0.2f);
    EXPECT_NEAR(tr.position().x, 5.0f, 1e-3f);
    h.Play();
    RunFor(0.1f);
    EXPECT_NEAR(tr.position().x, 7.5f, 1e-3f);
    RunFor(0.1f);
    EXPECT_EQ(tr.position().x, 10.0f);
    EXPECT_TRUE(h.IsActive());  // auto-kill off: kept at the end
    EXPECT_FALSE(h.IsPlaying());
    h.Restart();
    // Restart writes the start value at once, without waiting for a frame.
    EXPECT_EQ(tr.position().x, 0.0f);
    RunFor(0.2f);
    EXPECT_NEAR(tr.position().x, 5.0f, 1e-3f);
}

TEST_F(TweenTest, KillStopsWithoutCompletingUnlessAsked) {
    int completed = 0, killed = 0;
    engine::GameObject& other = world.CreateObject("b");
    TweenHandle a = tween::MoveX(tr, 10.0f, 1.0f).OnComplete([&] { ++completed; }).OnKill([&] { ++killed; });
    TweenHandle b = tween::MoveX(other.transform(), 10.0f, 1.0f).OnComplete([&] { ++completed; });
    RunFor(0.2f);
    // The reference for a plain Kill, which leaves x where it is. Kill(true) on the other tween
    // jumps to 10 and fires its OnComplete, so completed ends at 1 while killed counts only the
    // first.
    const float frozen = tr.position().x;
    a.Kill();
    b.Kill(true);
    RunFor(0.2f);
    EXPECT_EQ(tr.position().x, frozen);
    EXPECT_EQ(other.transform().position().x, 10.0f);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(killed, 1);
    EXPECT_FALSE(a.IsActive());
    EXPECT_FALSE(b.IsActive());
    a.Restart();  // dead handles are harmless
    // Complete would raise the counter to 2 if the dead handle still reached its tween.
    a.SetEase(Ease::Linear).SetLoops(3).Complete();
    EXPECT_EQ(completed, 1);
}

TEST_F(TweenTest, DiesSilentlyWithItsObject) {
    bool called = false;
    TweenHandle h = tween::MoveX(tr, 10.0f, 1.0f).OnComplete([&] { called = true; }).OnKill([&] { called = true; });
    // Due after five frames, but the object goes after two, so it dies with its owner before it
    // can fire.
    TweenHandle delayed = tween::DelayedCall(obj, 0.1f, [&] { called = true; });
    Run(2);
    world.Destroy(obj);
    // One frame lets the manager notice that the object has gone.
    Run(1);
    EXPECT_FALSE(h.IsActive());
    EXPECT_FALSE(delayed.IsActive());
    // Runs past the time the delayed call was due. OnKill stays silent as well, unlike after an
    // explicit Kill.
    Run(20);
    EXPECT_FALSE(called);
    EXPECT_EQ(world.tweens().activeCount(), 0u);
}

TEST_F(TweenTest, KillTweensOfAndIsTweening) {
    engine::GameObject& other = world.CreateObject("b");
    tween::MoveX(tr, 1.0f, 1.0f);
    tween::Scale(tr, 2.0f, 1.0f);
    TweenHandle keep = tween::MoveX(other.transform(), 1.0f, 1.0f);
    EXPECT_TRUE(world.tweens().IsTweening(obj));
    // Returns how many tweens it killed: the move and the scale, but not the one on the other
    // object.
    EXPECT_EQ(world.tweens().KillTweensOf(obj), 2);
    EXPECT_FALSE(world.tweens().IsTweening(obj));
    Run(1);
    // Both were killed before their first frame, so x has not moved.
    EXPECT_EQ(tr.position().x, 0.0f);
    EXPECT_TRUE(keep.IsPlaying());
}

TEST_F(TweenTest, ScaledFreezesAtTimeScaleZeroUnscaledRuns) {
    engine::GameObject& ui = world.CreateObject("ui");
    tween::MoveX(tr, 1.0f, 0.2f);
    tween::MoveX(ui.transform(), 1.0f, 0.2f).SetUpdate(engine::Clock::Unscaled);
    world.time().setTimeScale(0);
    RunFor(0.2f);
    EXPECT_EQ(tr.position().x, 0.0f);
    EXPECT_EQ(ui.transform().position().x, 1.0f);
    world.time().setTimeScale(0.5f);
    // At half speed 0.4 s of frames give 0.2 s of scaled time, just the length of the move.
    RunFor(0.4f);
    EXPECT_EQ(tr.position().x, 1.0f);
}

TEST_F(TweenTest, ZeroDurationCompletesOnTheNextUpdate) {
    bool done = false;
    tween::MoveY(tr, 3.0f, 0.0f).OnComplete([&] { done = true; });
    // Nothing completes inside the creating call, which is why an OnComplete chained after it is
    // still heard.
    EXPECT_FALSE(done);
    Run(1);
    EXPECT_TRUE(done);
    EXPECT_EQ(tr.position().y, 3.0f);
}

// Turns the yaw from one angle to the other over ten frames and records it after each, so yaws[4]
// is the halfway point at 0.1 s. Returns the final yaw.
float YawThrough(engine::Transform& tr, World& world, float from, float to, RotateMode mode, std::vector<float>& yaws) {
    tr.setEulerAngles({0, from, 0});
    tween::Rotate(tr, {0, to, 0}, 0.2f, mode).SetEase(Ease::Linear);
    for (int i = 0; i < 10; ++i) {
        world.Step(0.02f);
        yaws.push_back(tr.eulerAngles().y);
    }
    return tr.eulerAngles().y;
}

TEST_F(TweenTest, FastRotationTakesTheShortWay) {
    std::vector<float> yaws;
    // From 350 to 10 is 20 degrees through 0, against 340 the other way.
    const float end = YawThrough(tr, world, 350.0f, 10.0f, RotateMode::Fast, yaws);
    EXPECT_NEAR(end, 10.0f, 1e-2f);
    for (float y : yaws) EXPECT_TRUE(y >= 349.9f || y <= 10.01f) << y;  // through 0, never near 180
    EXPECT_NEAR(yaws[4], 0.0f, 0.05f);                                   // halfway is 0 (or 360)
}

TEST_F(TweenTest, FastBeyond360SpinsTheLiteralAngles) {
    tween::Rotate(tr, {0, 720, 0}, 0.4f, RotateMode::FastBeyond360).SetEase(Ease::Linear);
    // After two full turns the yaw reads the same as at the start, so the frame steps are summed
    // instead. Each is 720 / 20 = 36 degrees, far enough below 180 for DeltaAngle to give the
    // right direction.
    float turned = 0, last = 0;
    for (int i = 0; i < 20; ++i) {
        world.Step(0.02f);
        const float y = tr.eulerAngles().y;
        turned += engine::math::DeltaAngle(last, y);
        last = y;
    }
    EXPECT_NEAR(turned, 720.0f, 0.1f);
}

TEST_F(TweenTest, JumpPeaksMidHopAndLandsOnTheEnd) {
    tr.setPosition({0, 1, 0});
    const Vector3 end{4, 1, 2};
    tween::Jump(tr, end, 2.0f, 1, 0.4f);
    RunFor(0.2f);
    // A single hop peaks at half time: the height 2 is added to the ground level of 1, while x is
    // half way to 4.
    EXPECT_NEAR(tr.position().y, 3.0f, 1e-4f);
    EXPECT_NEAR(tr.position().x, 2.0f, 1e-4f);
    RunFor(0.2f);
    EXPECT_EQ(tr.position(), end);
}

TEST_F(TweenTest, MultipleJumpsTouchDownBetweenHops) {
    // Three hops in 0.6 s take 0.2 s each, so the first peaks at 0.1 s and lands at 0.2 s.
    tween::Jump(tr, {3, 0, 0}, 1.0f, 3, 0.6f);
    RunFor(0.1f);
    EXPECT_NEAR(tr.position().y, 1.0f, 1e-4f);
    RunFor(0.1f);
    EXPECT_NEAR(tr.position().y, 0.0f, 1e-4f);
}

TEST_F(TweenTest, PunchScaleSwingsAndReturnsExactly) {
    tr.setLocalScale({2, 2, 2});
    tween::PunchScale(tr, {1, 1, 1}, 0.5f, 5, 1.0f);
    // Starting values outside the expected range, so the first frame replaces both.
    float maxX = 0, minX = 10;
    for (int i = 0; i < 25; ++i) {
        world.Step(0.02f);
        maxX = std::max(maxX, tr.localScale().x);
        minX = std::min(minX, tr.localScale().x);
    }
    EXPECT_GT(maxX, 2.5f);
    EXPECT_LT(minX, 1.8f);
    // The swings go above and below 2, yet the last frame must restore the original scale without
    // rounding error.
    EXPECT_EQ(tr.localScale(), (Vector3{2, 2, 2}));
}

TEST_F(TweenTest, CompletionCallbackCanStartTheNextTweenOnTheSameObject) {
    tween::MoveX(tr, 1.0f, 0.1f).OnComplete([this] { tween::MoveY(tr, 2.0f, 0.1f); });
    RunFor(0.1f);
    EXPECT_EQ(tr.position().x, 1.0f);
    // The move started inside the callback counts straight away, in the frame that completed the
    // first one.
    EXPECT_TRUE(world.tweens().IsTweening(obj));
    // One frame more than the 0.1 s move needs, so it does not matter whether it first advances in
    // the frame that created it or in the next.
    RunFor(0.12f);
    EXPECT_EQ(tr.position().y, 2.0f);
}

TEST_F(TweenTest, KillingOthersAndItselfFromOnUpdateIsSafe) {
    engine::GameObject& other = world.CreateObject("b");
    TweenHandle victim = tween::MoveX(other.transform(), 10.0f, 1.0f);
    TweenHandle self;
    int updates = 0;
    self = tween::MoveX(tr, 10.0f, 1.0f).OnUpdate([&] {
        ++updates;
        victim.Kill();
        // Kills the very tween whose callback is running. MoveZ has to come after this line, or it
        // would be killed along with it.
        world.tweens().KillTweensOf(obj);
        tween::MoveZ(tr, 1.0f, 0.1f);  // and start one mid-walk
    });
    Run(3);
    // Three frames but one call: the tween is not updated again after killing itself.
    EXPECT_EQ(updates, 1);
    EXPECT_FALSE(victim.IsActive());
    EXPECT_FALSE(self.IsActive());
    RunFor(0.1f);
    EXPECT_EQ(tr.position().z, 1.0f);
}

TEST_F(TweenTest, GenericToCoversFloatIntVectorAndColor) {
    float f = 0;
    int i = 0;
    engine::Color c{0, 0, 0, 1};
    std::vector<int> steps;
    // The getter supplies the start value and the setter receives every new one. The locals are
    // captured by reference, so they must live for as long as the tweens run.
    tween::To(obj, [&] { return f; }, [&](float v) { f = v; }, 2.5f, 0.2f);
    tween::To(obj, [&] { return i; }, [&](int v) { i = v; }, 7, 0.2f).SetEase(Ease::Linear);
    tween::To(obj, [&] { return c; }, [&](const engine::Color& v) { c = v; }, engine::Color{1, 0.5f, 0, 0}, 0.2f);
    tween::IntValue(obj, 0, 3, 0.2f, [&](int v) { steps.push_back(v); }).SetEase(Ease::Linear);
    RunFor(0.06f);
    // Three of ten frames: 7 * 0.3 = 2.1.
    EXPECT_EQ(i, 2);  // 2.1 rounded
    RunFor(0.14f);
    EXPECT_EQ(f, 2.5f);
    EXPECT_EQ(i, 7);
    EXPECT_EQ(c, (engine::Color{1, 0.5f, 0, 0}));
    // Repeated values are fine; what matters is that the steps never go back and end on 3.
    EXPECT_TRUE(std::is_sorted(steps.begin(), steps.end()));
    EXPECT_EQ(steps.back(), 3);
}

// A component with one plain field, so that FieldTo has a member pointer to animate.
struct Gauge : engine::Component {
    float fill = 0;
};

TEST_F(TweenTest, FieldTweenDiesWithItsComponent) {
    Gauge& g = obj.AddComponent<Gauge>();
    TweenHandle h = tween::FieldTo(g, &Gauge::fill, 1.0f, 0.4f);
    RunFor(0.2f);
    // Half way with the default OutQuad the field is at 0.75; a linear curve would only just reach
    // 0.5.
    EXPECT_GT(g.fill, 0.5f);
    // Only the component goes and the object stays. The tween is tied to the component, because
    // one that outlived it would write into a dead field.
    world.Destroy(g);
    Run(1);
    EXPECT_FALSE(h.IsActive());
}

TEST_F(TweenTest, RelativeMoveAddsToTheStart) {
    tr.setPosition({1, 2, 3});
    tween::MoveTo(tr, {1, 0, 0}, 0.1f).SetRelative();
    RunFor(0.1f);
    // The end value is added to the start, (1,2,3) + (1,0,0). Taken as absolute it would have
    // pulled y and z to 0.
    EXPECT_EQ(tr.position(), (Vector3{2, 2, 3}));
}

TEST_F(TweenTest, DelayedCallsRunOnceOnTheirClock) {
    int owned = 0, free = 0;
    tween::DelayedCall(obj, 0.1f, [&] { ++owned; });
    tween::DelayedCall(world.tweens(), 0.1f, [&] { ++free; }).SetUpdate(engine::Clock::Unscaled);
    world.time().setTimeScale(0);
    // With the scale at 0 only the unscaled call can come due. The second run lets the scaled one
    // fire and would show a repeat of the first.
    RunFor(0.2f);
    EXPECT_EQ(owned, 0);
    EXPECT_EQ(free, 1);
    world.time().setTimeScale(1);
    RunFor(0.2f);
    EXPECT_EQ(owned, 1);
    EXPECT_EQ(free, 1);
}

}  // namespace
