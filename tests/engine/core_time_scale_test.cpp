// The time scale's askers: each holds or slows the game clock under its own name, the clock runs at
// the slowest, and none undoes another's.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/world.hpp"

namespace {

TEST(TimeScaleRequests, TheSlowestAskerWinsAndLettingGoRestoresWhatTheOthersAsk) {
    engine::World world;
    engine::Time& clock = world.time();
    struct Step {
        const char* who;
        float scale;  // negative: let go
        float expected;
    };
    const Step steps[] = {
        {"slow", 0.3f, 0.3f},   // a slow-down
        {"advert", 0, 0},       // an advert opens over it
        {"slow", 0.8f, 0},      // the slow-down eases back under the advert: still held
        {"slow", -1, 0},        // and ends there
        {"pause", 0, 0},        // a pause too
        {"advert", -1, 0},      // the advert closes: the pause still holds
        {"pause", -1, 1},       // resumed: full speed
        {"pause", -1, 1},       // letting go twice is nothing
    };
    for (const Step& s : steps) {
        if (s.scale < 0)
            clock.ReleaseTimeScale(s.who);
        else
            clock.RequestTimeScale(s.who, s.scale);
        EXPECT_EQ(clock.timeScale(), s.expected) << s.who << " " << s.scale;
    }

    // The plain scale is one more asker: it neither lifts a request nor is lifted by one going.
    clock.RequestTimeScale("advert", 0);
    clock.setTimeScale(1);
    EXPECT_EQ(clock.timeScale(), 0);
    clock.setTimeScale(0.5f);
    clock.ReleaseTimeScale("advert");
    EXPECT_EQ(clock.timeScale(), 0.5f);
    clock.setTimeScale(1);
    clock.RequestTimeScale("slow", -2);  // below zero is zero
    EXPECT_EQ(clock.timeScale(), 0);
    EXPECT_EQ(clock.RequestedTimeScale("slow"), 0);
    EXPECT_LT(clock.RequestedTimeScale("nobody"), 0);
}

TEST(TimeScaleRequests, AHeldClockStopsGameTimeAndFixedStepsButNotRealTime) {
    engine::World world;
    world.time().RequestTimeScale("advert", 0);
    for (int i = 0; i < 30; ++i) world.Step(1.0f / 60);
    EXPECT_EQ(world.time().time(), 0.0);
    EXPECT_EQ(world.time().fixedTime(), 0.0);
    EXPECT_NEAR(world.time().unscaledTime(), 0.5, 1e-6);
    world.time().ReleaseTimeScale("advert");
    world.time().RequestTimeScale("slow", 0.25f);
    for (int i = 0; i < 60; ++i) world.Step(1.0f / 60);
    EXPECT_NEAR(world.time().time(), 0.25, 1e-4);
}

TEST(TimeScaleRequests, AskersBeyondTheRoomAreRefusedAndTheRestStayInForce) {
    engine::World world;
    engine::Time& clock = world.time();
    static const std::string names[] = {"a", "b", "c", "d", "e", "f", "g", "h", "i"};
    static_assert(std::size(names) == engine::Time::kMaxTimeScaleRequests + 1);
    for (std::size_t i = 0; i < engine::Time::kMaxTimeScaleRequests; ++i) clock.RequestTimeScale(names[i], 0.5f);
    clock.RequestTimeScale(names[8], 0);  // no room: refused, logged
    EXPECT_EQ(clock.timeScale(), 0.5f);
    EXPECT_LT(clock.RequestedTimeScale(names[8]), 0);
    // One that goes makes room, and the one moved into its place is still found.
    clock.ReleaseTimeScale(names[0]);
    EXPECT_EQ(clock.RequestedTimeScale(names[7]), 0.5f);
    clock.RequestTimeScale(names[8], 0);
    EXPECT_EQ(clock.timeScale(), 0);
    for (const std::string& n : names) clock.ReleaseTimeScale(n);
    EXPECT_EQ(clock.timeScale(), 1);
}

}  // namespace
