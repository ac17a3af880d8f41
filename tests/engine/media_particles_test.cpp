// Particle effect playback: ending by itself, stop notifications, activation.
#include <gtest/gtest.h>

#include "engine/core/world.hpp"
#include "engine/media/particles.hpp"

namespace {

using engine::ParticleSystem;
using engine::World;

// Runs ParticleSystem effects in a real world at 0.02 s a step and checks when they stop, who is
// told and what they emit. The fixture makes an effect whose onStopped listener adds to a shared
// counter, then the tests step the world until the effect reports that it has stopped. As the
// counter belongs to the fixture, it sums over all effects made in a test, so a test that makes
// several in turn must reset it.
class ParticlesTest : public ::testing::Test {
protected:
    World world;
    int stopped = 0;

    ParticleSystem& MakeEffect(float duration, bool loop, float lifetime = 0, float delay = 0) {
        // Holds the waking back until return, so the effect starts with the timing and listener
        // set below.
        World::ConstructionScope scope(world);
        auto& ps = world.CreateObject("fx").AddComponent<ParticleSystem>();
        ps.duration = duration;
        ps.loop = loop;
        ps.lifetime = lifetime;
        ps.startDelay = delay;
        ps.onStopped.push_back([this](ParticleSystem&) { ++stopped; });
        return ps;
    }
    int FramesUntilStopped(ParticleSystem& ps, int limit = 1000) {
        // Counts from 1, so the result is the number of steps taken; -1 means the effect was still
        // going at the limit.
        for (int i = 1; i <= limit; ++i) {
            world.Step(0.02f);
            if (ps.isStopped()) return i;
        }
        return -1;
    }
};

TEST_F(ParticlesTest, NonLoopingStopsAfterDelayDurationAndLifetimeThenNotifiesOnce) {
    struct Case { float duration, lifetime, delay; int frames; };
    // Frames are (delay + duration + lifetime) / 0.02: 1.0 s gives 50, 1.0 + 0.5 gives 75, and 0.4
    // + 0.5 + 0.1 gives 50.
    for (const Case c : {Case{1.0f, 0.0f, 0.0f, 50}, Case{1.0f, 0.5f, 0.0f, 75}, Case{0.5f, 0.1f, 0.4f, 50}}) {
        stopped = 0;
        auto& ps = MakeEffect(c.duration, false, c.lifetime, c.delay);
        EXPECT_TRUE(ps.isPlaying());
        // Float sums of 0.02 may land a frame late, never early.
        const int frames = FramesUntilStopped(ps);
        EXPECT_GE(frames, c.frames) << c.duration << " " << c.lifetime << " " << c.delay;
        EXPECT_LE(frames, c.frames + 1);
        // Steps on past the end to catch a second notification.
        for (int i = 0; i < 10; ++i) world.Step(0.02f);
        EXPECT_EQ(stopped, 1);
    }
}

TEST_F(ParticlesTest, LoopingRunsUntilStoppedAndStopNotifiesOnce) {
    auto& ps = MakeEffect(0.2f, true);
    // 100 frames are 2 s, ten times the duration, so a loop that ended by itself would show.
    EXPECT_EQ(FramesUntilStopped(ps, 100), -1);
    ps.Stop();
    ps.Stop();
    EXPECT_TRUE(ps.isStopped());
    EXPECT_EQ(stopped, 1);
}

TEST_F(ParticlesTest, DeactivatingHidesWithoutNotifyingAndReactivatingReplays) {
    auto& ps = MakeEffect(1.0f, false);
    for (int i = 0; i < 30; ++i) world.Step(0.02f);
    ps.gameObject().SetActive(false);
    EXPECT_FALSE(ps.isPlaying());
    EXPECT_FALSE(ps.visible());
    EXPECT_EQ(stopped, 0) << "a pool deactivating its effect must not hear about it again";
    ps.gameObject().SetActive(true);
    EXPECT_TRUE(ps.isPlaying());
    EXPECT_FLOAT_EQ(ps.time(), 0.0f);
    EXPECT_GE(FramesUntilStopped(ps), 50) << "replayed from the start";

    auto& manual = MakeEffect(1.0f, false);
    // The effect has already woken and is playing here, so the flag can only affect the
    // reactivation.
    manual.playOnAwake = false;
    manual.gameObject().SetActive(false);
    manual.gameObject().SetActive(true);
    EXPECT_FALSE(manual.isPlaying());
}

TEST_F(ParticlesTest, PlayAndStopReachChildrenUnlessAsked) {
    auto& parent = MakeEffect(1.0f, true);
    ParticleSystem* child;
    {
        World::ConstructionScope scope(world);
        child = &world.CreateObject("spark", &parent.transform()).AddComponent<ParticleSystem>();
        child->playOnAwake = false;
    }
    // The parent has been playing since it woke; stopping it first makes Play(false) a real start.
    parent.Stop();
    parent.Play(false);
    EXPECT_FALSE(child->isPlaying());
    parent.Play();
    EXPECT_TRUE(child->isPlaying());
    parent.Stop(false);
    EXPECT_TRUE(child->isPlaying());
    parent.Stop();
    EXPECT_TRUE(child->isStopped());
}

TEST_F(ParticlesTest, PauseFreezesTheClockAndTimeScaleFreezesScaledEffects) {
    auto& ps = MakeEffect(1.0f, false);
    ps.Pause();
    // 2 s, twice the effect's length: a clock that still ran would have ended it.
    for (int i = 0; i < 100; ++i) world.Step(0.02f);
    EXPECT_TRUE(ps.isPaused());
    ps.Play();
    world.time().setTimeScale(0.0f);
    for (int i = 0; i < 100; ++i) world.Step(0.02f);
    EXPECT_TRUE(ps.isPlaying());
    // The time scale is still 0, so the effect can end only if the new clock is picked up while it
    // plays.
    ps.clock = engine::Clock::Unscaled;
    EXPECT_GT(FramesUntilStopped(ps), 0);
}

TEST_F(ParticlesTest, RateEmitsOnlyInsideTheEmissionWindow) {
    auto& ps = MakeEffect(1.0f, false, 0.5f);
    ps.rateOverTime = 10;
    ps.Emit(3);
    EXPECT_EQ(ps.emitted(), 3);
    FramesUntilStopped(ps);
    // 3 by hand plus 10 a second for 1 s is 13, with one less allowed for rounding. Emitting
    // through the 0.5 s tail as well would add about 5.
    EXPECT_GE(ps.emitted(), 12);  // the tail emits nothing
    EXPECT_LE(ps.emitted(), 13);
    ps.Clear();
    EXPECT_EQ(ps.emitted(), 0);
}

TEST_F(ParticlesTest, ListenerMayReplayTheEffect) {
    auto& ps = MakeEffect(0.1f, false);
    int replays = 0;
    ps.onStopped.push_back([&replays](ParticleSystem& p) {
        // Replays on the first stop only; doing so each time would keep the effect from ever
        // staying stopped.
        if (replays++ == 0) p.Play();
    });
    // One run of 0.1 s is about 5 frames, so a later stop shows that the second run took place
    // within the same wait.
    EXPECT_GT(FramesUntilStopped(ps, 20), 5) << "the first stop replayed it";
    EXPECT_EQ(stopped, 2);
}

}  // namespace
