/*
 * Steps a one-object world once and expects one counted frame.
 */
#include <gtest/gtest.h>

#include "engine/core/world.hpp"

TEST(WorldSmoke, StepsAFrame) {
    engine::World world;
    world.CreateObject("a");
    world.Step(0.016f);
    EXPECT_EQ(world.time().frameCount(), 1);
}
