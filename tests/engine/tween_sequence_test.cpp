// Sequences: layout on the timeline, callbacks, loops, kill.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/world.hpp"
#include "engine/tween/tweens.hpp"

namespace {

using engine::Ease;
using engine::LoopType;
using engine::World;
namespace tween = engine::tween;

class SequenceTest : public ::testing::Test {
protected:
    World world;
    // Members initialise in declaration order, and each of these references is taken from the one
    // before, so world, obj and tr must stay in this sequence.
    engine::GameObject& obj = world.CreateObject("o");
    engine::Transform& tr = obj.transform();
    void RunFor(float seconds) {
        // Rounds to whole frames, so a quotient just under a whole number does not lose one. 0.15
        // s comes to 7.5 frames and runs as 8.
        for (int i = 0, n = static_cast<int>(std::lround(seconds / 0.02f)); i < n; ++i) world.Step(0.02f);
    }
};

TEST_F(SequenceTest, AppendJoinIntervalCallbackAndInsertKeepTheirTimes) {
    std::string log;
    // Resulting timeline: x and y run from 0 to 0.2 s, the gap lasts to 0.3 s, "c" fires there and
    // z runs to 0.5 s. "i" sits at the absolute time 0.1 s, although it is added last.
    auto seq = tween::Sequence(obj)
                   .Append(tween::MoveX(tr, 1.0f, 0.2f).SetEase(Ease::Linear))
                   .Join(tween::MoveY(tr, 2.0f, 0.2f).SetEase(Ease::Linear))
                   .AppendInterval(0.1f)
                   .AppendCallback([&] { log += "c"; })
                   .Append(tween::MoveZ(tr, 3.0f, 0.2f).SetEase(Ease::Linear))
                   .InsertCallback(0.1f, [&] { log += "i"; });
    seq.OnComplete([&] { log += "done"; });
    // 0.2 + 0.1 + 0.2: the joined move and both callbacks add no length.
    EXPECT_FLOAT_EQ(seq.Duration(), 0.5f);
    RunFor(0.1f);
    EXPECT_NEAR(tr.position().x, 0.5f, 1e-3f);
    EXPECT_NEAR(tr.position().y, 1.0f, 1e-3f);
    EXPECT_EQ(log, "i");
    RunFor(0.2f);
    EXPECT_EQ(tr.position().x, 1.0f);
    EXPECT_EQ(tr.position().z, 0.0f);  // z waits for the interval
    EXPECT_EQ(log, "ic");
    RunFor(0.2f);
    EXPECT_EQ(tr.position(), (engine::Vector3{1, 2, 3}));
    EXPECT_EQ(log, "icdone");
    EXPECT_FALSE(seq.IsActive());
}

TEST_F(SequenceTest, MembersStartWhenReachedNotWhenMade) {
    tween::Sequence(obj)
        .Append(tween::MoveX(tr, 2.0f, 0.1f))
        .Append(tween::MoveX(tr, 5.0f, 0.1f).SetRelative());  // from 2, where the first one left it
    // The second move reads its start when the timeline gets to it, so it goes from 2 to 2 + 5 =
    // 7. A start read at creation would be 0 and end at 5.
    RunFor(0.2f);
    EXPECT_EQ(tr.position().x, 7.0f);
}

TEST_F(SequenceTest, LoopsReplayTheTimeline) {
    int calls = 0;
    auto seq = tween::Sequence(obj)
                   .Append(tween::MoveX(tr, 1.0f, 0.1f))
                   .AppendCallback([&] { ++calls; })
                   .SetLoops(3, LoopType::Restart);
    // Eight frames, 0.16 s: the first 0.1 s pass is over and the second is 0.06 s in. Two such
    // runs make 0.32 s, just past the three passes.
    RunFor(0.15f);
    EXPECT_LT(tr.position().x, 1.0f);  // back at the start of the second pass
    RunFor(0.15f);
    EXPECT_EQ(calls, 3);
    EXPECT_EQ(tr.position().x, 1.0f);
    EXPECT_FALSE(seq.IsActive());
}

TEST_F(SequenceTest, YoyoReturnsEveryMemberToItsStart) {
    tr.setPosition({1, 1, 1});
    tween::Sequence(obj)
        .Append(tween::MoveX(tr, 4.0f, 0.1f))
        .Append(tween::MoveY(tr, 4.0f, 0.1f))
        .SetLoops(2, LoopType::Yoyo);
    // The forward pass takes 0.2 s. The way back plays the timeline in reverse, so y returns first
    // and then x; z is never touched and keeps its 1.
    RunFor(0.2f);
    EXPECT_EQ(tr.position(), (engine::Vector3{4, 4, 1}));
    RunFor(0.2f);
    EXPECT_EQ(tr.position(), (engine::Vector3{1, 1, 1}));
}

TEST_F(SequenceTest, KillingTheSequenceStopsItsMembersAndTheirCallbacks) {
    bool completed = false;
    auto member = tween::MoveX(tr, 1.0f, 0.2f).OnComplete([&] { completed = true; });
    // Made from the manager instead of an object, so the sequence has no owner of its own. The
    // member's handle stays usable after Append and shows that the member dies with its sequence.
    auto seq = tween::Sequence(world.tweens()).Append(member);
    RunFor(0.1f);
    seq.Kill();
    // Long enough for the member to have finished, had it still been running.
    RunFor(0.2f);
    EXPECT_FALSE(completed);
    EXPECT_FALSE(member.IsActive());
    EXPECT_LT(tr.position().x, 1.0f);
    EXPECT_FALSE(world.tweens().IsTweening(obj));
}

TEST_F(SequenceTest, KillTweensOfTakesTheSequenceThatMovesTheObject) {
    auto seq = tween::Sequence(world.tweens()).Append(tween::MoveX(tr, 1.0f, 0.2f));
    // True before any frame has run, and found through the member, as the sequence itself names no
    // object.
    EXPECT_TRUE(world.tweens().IsTweening(obj));
    world.tweens().KillTweensOf(obj);
    EXPECT_FALSE(seq.IsActive());
}

}  // namespace
