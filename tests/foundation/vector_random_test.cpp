// Ground-plane vector helpers and the random picks that skip numbers or elements.
#include <gtest/gtest.h>

#include <set>
#include <stdexcept>
#include <vector>

#include "engine/core/random.hpp"
#include "foundation/irandom.hpp"
#include "foundation/vector_ulti.hpp"

namespace {

using engine::Vector3;
using vexaroo::VectorUlti;

// Checks the vector helpers, which turn directions on the x-z plane into degrees and back and
// replace single components, and then the picks that leave out given numbers or elements. The
// picks use the engine's random generator, so they are judged by the set of results over many
// draws after a fixed seed. Requests that leave nothing to draw must throw.
TEST(VectorUltiTest, AngleFromVectorIsZeroTo360OnTheGroundPlane) {
    struct Case {
        Vector3 dir;
        float degrees;
    };
    // Height and length do not affect the angle: (1, 7, 1) is 45 degrees and (0, 0, -5) is 270.
    // Directions below the x axis wrap into the positive range, so (1, 0, -1) gives 315 and not
    // -45.
    const Case cases[] = {{{1, 0, 0}, 0},    {{0, 0, 1}, 90},   {{-1, 0, 0}, 180},  {{0, 0, -1}, 270},
                          {{0, 0, -5}, 270}, {{1, 7, 1}, 45},   {{1, 0, -1}, 315}};
    for (const Case& c : cases) EXPECT_NEAR(VectorUlti::GetAngleFromVector(c.dir), c.degrees, 1e-3f);
    // The angles stay below 360, since a full turn would come back as 0 and break the round trip.
    for (float a : {0.0f, 30.0f, 135.0f, 269.0f, 359.0f})
        EXPECT_NEAR(VectorUlti::GetAngleFromVector(VectorUlti::GetVectorFromAngle(a)), a, 1e-3f);
    const Vector3 v = VectorUlti::GetVectorFromAngle(90);
    EXPECT_NEAR(v.x, 0, 1e-6f);
    EXPECT_NEAR(v.z, 1, 1e-6f);
}

TEST(VectorUltiTest, SetReplacesOnlyGivenComponents) {
    EXPECT_EQ(VectorUlti::Set(Vector3{1, 2, 3}, std::nullopt, 9.0f), (Vector3{1, 9, 3}));
    // A given 0 is a real value and replaces the 3; only nullopt keeps a component.
    EXPECT_EQ(VectorUlti::Set(Vector3{1, 2, 3}, std::nullopt, std::nullopt, 0.0f), (Vector3{1, 2, 0}));
    EXPECT_EQ(VectorUlti::Set(engine::Vector2{1, 2}, 5.0f), (engine::Vector2{5, 2}));
    // Height is dropped, and z becomes the second component.
    EXPECT_EQ(VectorUlti::ToVectorXZ({1, 2, 3}), (engine::Vector2{1, 3}));
    EXPECT_EQ(VectorUlti::Move({1, 2, 3}, {1, 1, 1}), (Vector3{2, 3, 4}));
}

struct Picker : Talvo::Random::IRandom<int> {};

template <class Draw>
std::set<int> Outcomes(Draw draw) {
    std::set<int> seen;
    // With at most five equally likely results, 400 draws miss one with a chance of about 1 in
    // 10^39, so the whole set can be compared.
    for (int i = 0; i < 400; ++i) seen.insert(draw());
    return seen;
}

TEST(RandomPicks, SkipWhatIsIgnoredAndReachEverythingElse) {
    engine::Random::InitState(3);
    Picker p;
    // The first argument is a count, so 5 means the numbers 0 to 4. Ignoring a number outside that
    // range, like 9 of 3 below, removes nothing.
    EXPECT_EQ(Outcomes([&] { return p.RandomIgnore1Number(5, 2); }), (std::set<int>{0, 1, 3, 4}));
    EXPECT_EQ(Outcomes([&] { return p.RandomIgnore1Number(5, 0); }), (std::set<int>{1, 2, 3, 4}));
    EXPECT_EQ(Outcomes([&] { return p.RandomIgnore1Number(3, 9); }), (std::set<int>{0, 1, 2}));
    // A number listed twice is still left out once: 0 to 5 without 0, 1 and 3 leaves 2, 4 and 5.
    EXPECT_EQ(Outcomes([&] { return p.RandomIgnoreListNumber(6, {0, 1, 3, 3}); }), (std::set<int>{2, 4, 5}));
    // One occurrence is removed per ignored element.
    EXPECT_EQ(Outcomes([&] { return p.RandomListWithIgnoreList({1, 1, 2, 3}, {1, 3}); }), (std::set<int>{1, 2}));
    // Only one of the two sevens is removed, so 7 can still be drawn.
    EXPECT_EQ(Outcomes([&] { return p.RandomListWithIgnoreElement({7, 7, 8}, 7); }), (std::set<int>{7, 8}));
    EXPECT_EQ(Outcomes([&] { return p.RandomListWithIgnoreElement({4, 5}, 9); }), (std::set<int>{4, 5}));
}

TEST(RandomPicks, NothingLeftToDrawIsTheCallersError) {
    Picker p;
    EXPECT_THROW(p.RandomIgnore1Number(1, 0), std::invalid_argument);
    // An empty range throws even when the ignored number lies outside it.
    EXPECT_THROW(p.RandomIgnore1Number(0, 5), std::invalid_argument);
    EXPECT_THROW(p.RandomIgnore1Number(-3, 0), std::invalid_argument);
    EXPECT_THROW(p.RandomIgnoreListNumber(2, {0, 1}), std::invalid_argument);
    EXPECT_THROW(p.RandomListWithIgnoreList({1, 2}, {2, 1}), std::invalid_argument);
    EXPECT_THROW(p.RandomListWithIgnoreElement({}, 1), std::invalid_argument);
    // A single remaining element is enough, and the result is certain without a seed.
    EXPECT_EQ(p.RandomListWithIgnoreElement({6, 1}, 1), 6);
}

}  // namespace
