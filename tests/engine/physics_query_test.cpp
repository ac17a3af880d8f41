// Ray and overlap queries.
#include <gtest/gtest.h>

#include <algorithm>

#include "physics_test_support.hpp"

namespace {

using engine::Vector3;
using namespace physics_test;

class PhysicsQuery : public ::testing::Test {
protected:
    PhysicsQuery() {
        Box(world, "far", {0, 0, 10}, {1, 1, 1}, false);
        Box(world, "near", {0, 0, 5}, {1, 1, 1}, false);
        Box(world, "aside", {3, 0, 2}, {1, 1, 1}, false);
        Box(world, "coin", {0, 0, 2}, {1, 1, 1}, true);
    }
    engine::World world;
};

TEST_F(PhysicsQuery, RaycastHitsTheNearestBox) {
    engine::RaycastHit hit;
    // The direction has length 2 yet the distance is still 4.5, so it is measured in world units,
    // not in multiples of the direction. The coin lies in front but is a trigger, which the
    // default call skips.
    ASSERT_TRUE(world.physics().Raycast({0, 0, 0}, {0, 0, 2}, 100.0f, hit));
    EXPECT_EQ(hit.collider->gameObject().name(), "near");
    EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
    EXPECT_NEAR(hit.point.z, 4.5f, 1e-3f);
    EXPECT_NEAR(hit.normal.z, -1.0f, 1e-3f);

    ASSERT_TRUE(world.physics().Raycast({0, 0, 0}, {0, 0, 1}, 100.0f, hit, /*includeTriggers=*/true));
    EXPECT_EQ(hit.collider->gameObject().name(), "coin");

    // Near's face at 4.5 is past the limit of 4, and the coin within it is a trigger.
    EXPECT_FALSE(world.physics().Raycast({0, 0, 0}, {0, 0, 1}, 4.0f, hit));
}

TEST_F(PhysicsQuery, RaycastFindsTheChildColliderOfACompound) {
    engine::GameObject& body = world.CreateObject("body");
    body.transform().setPosition({0, 5, 0});
    body.AddComponent<engine::Rigidbody>().isKinematic = true;
    body.AddComponent<engine::SphereCollider>();
    engine::GameObject& arm = world.CreateObject("arm", &body.transform());
    arm.transform().setLocalPosition({2, 0, 0});
    arm.AddComponent<engine::BoxCollider>();
    engine::RaycastHit hit;
    // The arm's world position is (2, 5, 0), so the ray down x = 2 meets its top at 5.5.
    ASSERT_TRUE(world.physics().Raycast({2, 10, 0}, {0, -1, 0}, 100.0f, hit));
    EXPECT_EQ(hit.collider->gameObject().name(), "arm");
    EXPECT_EQ(hit.rigidbody, body.GetComponent<engine::Rigidbody>());
    EXPECT_NEAR(hit.point.y, 5.5f, 1e-3f);
}

TEST_F(PhysicsQuery, OverlapSphereListsWhatItTouches) {
    std::vector<engine::Collider*> found;
    // The sphere reaches from z = 2.3 to 4.7, into both near and the coin, but triggers are left
    // out by default.
    EXPECT_EQ(world.physics().OverlapSphere({0, 0, 3.5f}, 1.2f, found), 1);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0]->gameObject().name(), "near");

    found.clear();
    world.physics().OverlapSphere({0, 0, 3.5f}, 1.2f, found, /*includeTriggers=*/true);
    std::vector<std::string> names;
    for (auto* c : found) names.push_back(c->gameObject().name());
    // Sorted because the order of the results is not under test.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"coin", "near"}));
}

}  // namespace
