// Easing curves: exact ends, shape in between.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/tween/ease.hpp"

namespace {

using engine::Ease;
using engine::tween::Evaluate;

struct EaseCase {
    Ease ease;
    float mid;  // value at t = 0.5
};

class EaseTable : public ::testing::TestWithParam<EaseCase> {};

// The ends are compared with EXPECT_EQ because a finished tween has to land on its end value
// exactly. Times outside 0..1 clamp to the nearer end, even for curves that overshoot in between.
TEST_P(EaseTable, ExactEndsAndKnownMidpoint) {
    const EaseCase c = GetParam();
    EXPECT_EQ(Evaluate(c.ease, 0.0f), 0.0f);
    EXPECT_EQ(Evaluate(c.ease, 1.0f), 1.0f);
    EXPECT_EQ(Evaluate(c.ease, -0.5f), 0.0f);
    EXPECT_EQ(Evaluate(c.ease, 1.5f), 1.0f);
    EXPECT_NEAR(Evaluate(c.ease, 0.5f), c.mid, 1e-3f);
}

// The midpoints follow from the usual formulas: OutCubic gives 1 - 0.5^3 = 0.875, OutQuint 1 -
// 0.5^5 = 0.96875, and OutBack passes its target at 1.0877.
INSTANTIATE_TEST_SUITE_P(Curves, EaseTable,
                         ::testing::Values(EaseCase{Ease::Linear, 0.5f}, EaseCase{Ease::InQuad, 0.25f},
                                           EaseCase{Ease::OutQuad, 0.75f}, EaseCase{Ease::InOutQuad, 0.5f},
                                           EaseCase{Ease::InCubic, 0.125f}, EaseCase{Ease::OutCubic, 0.875f},
                                           EaseCase{Ease::InOutCubic, 0.5f}, EaseCase{Ease::OutQuint, 0.96875f},
                                           EaseCase{Ease::InOutSine, 0.5f}, EaseCase{Ease::OutBack, 1.0876975f},
                                           EaseCase{Ease::OutBounce, 0.765625f},
                                           EaseCase{Ease::OutElastic, 1.015625f}));

TEST(Ease, OvershootingCurvesLeaveTheUnitRangeInBetween) {
    float maxBack = 0, minInBack = 0;
    // Both ends are skipped, since there the curves are pinned to 0 and 1. The usual back curves
    // overshoot by about 0.1, so the 0.05 bounds below leave room.
    for (int i = 1; i < 100; ++i) {
        maxBack = std::max(maxBack, Evaluate(Ease::OutBack, i / 100.0f));
        minInBack = std::min(minInBack, Evaluate(Ease::InBack, i / 100.0f));
    }
    EXPECT_GT(maxBack, 1.05f);
    EXPECT_LT(minInBack, -0.05f);
}

TEST(Ease, OutCurvesAreMonotonicWhereTheyShouldBe) {
    // Back, elastic and bounce curves are left out because they run backwards in places by design.
    for (Ease e : {Ease::Linear, Ease::OutQuad, Ease::InOutQuad, Ease::OutCubic, Ease::InOutSine}) {
        float prev = 0;
        for (int i = 1; i <= 100; ++i) {
            const float v = Evaluate(e, i / 100.0f);
            // The small slack absorbs float rounding between neighbouring samples; the message
            // gives the curve's enum number and the step.
            EXPECT_GE(v, prev - 1e-6f) << static_cast<int>(e) << " at " << i;
            prev = v;
        }
    }
}

}  // namespace
