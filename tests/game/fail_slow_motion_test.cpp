// A failed trap slows the game for a moment and eases back; a full-screen advert's cover still holds the
// game at a standstill whenever it is up, and the slow-down always ends.
#include "game_host_fixture.hpp"

#include <functional>

#include "economy/ui/ui_lose.hpp"
#include "engine/core/world.hpp"
#include "foundation/time_scale_askers.hpp"
#include "game/slow_motion.hpp"
#include "services/ads/sim_ad_network.hpp"

namespace vexaroo {
namespace {

class FailSlowMotionTest : public testing_support::GameHostTest {
protected:
    engine::Time& clock() { return host->world().time(); }
    SimAdNetwork& net() { return *SimAdNetwork::Instance(); }
    SlowMotion& slow() { return *host->world().FindObjectOfType<SlowMotion>(); }
    bool LoseShown() { return gm().uiController->uiLose->IsShow(); }

    // Boots with long interstitials that are always filled, starts the race and lets nobody steer until
    // the player's runner fails its first trap (the frame it does).
    void RunIntoATrap() {
        HostOptions options;
        options.seed = 1;
        options.adverts = [](SimAdNetworkSettings& s) {
            s.interstitial.fill = 1;
            s.interstitial.showSeconds = 1.5f;  // longer than the slow-down
        };
        Start(options);
        ASSERT_TRUE(FramesUntil([&] { return InLobby(); }));
        ASSERT_TRUE(FramesUntil([&] { return net().IsInterstitialReady(); }));
        TapPlay();
        ASSERT_TRUE(FramesUntil([&] { return !Events("trap_fail_feedback").empty(); }, 60 * 40));
    }
};

TEST_F(FailSlowMotionTest, TheFailureSlowsTheGameEasesBackAndTheLoseScreenStillComesSoon) {
    RunIntoATrap();
    ASSERT_TRUE(slow().playing());
    EXPECT_FLOAT_EQ(clock().timeScale(), slow().lowScale);
    // Slow at first, never faster than full speed, then full speed with no request left behind.
    int frames = 0;
    float last = clock().timeScale();
    while (slow().playing() && frames < 120) {
        Frames(1);
        ++frames;
        EXPECT_GE(clock().timeScale(), last) << "frame " << frames;
        EXPECT_LE(clock().timeScale(), 1.0f);
        last = clock().timeScale();
    }
    EXPECT_FALSE(slow().playing());
    EXPECT_NEAR(frames, (slow().holdSeconds + slow().easeSeconds) * 60, 2) << "ends on real time";
    EXPECT_EQ(clock().timeScale(), 1.0f);
    EXPECT_LT(clock().RequestedTimeScale(time_scale::kFailSlowDown), 0);
    // From the failure to the lose screen: the fall (0.6 s), the 1.5 s wait after the death and the
    // quarter of a second the slow-down costs; 2.6 s of frames at the most.
    const int more = host->driver().Until([&] { return LoseShown(); }, 60 * 3);
    ASSERT_GE(more, 0) << "no lose screen";
    EXPECT_LE(frames + more, 156);
}

TEST_F(FailSlowMotionTest, AnAdvertsCoverHoldsTheGameStillAroundTheSlowDownWhichEndsUnderIt) {
    struct Case {
        const char* name;
        int framesBeforeTheAdvert;  // after the failure
        bool slowDownStartsUnderTheCover;
    };
    const Case cases[] = {
        {"the advert opens as the runner fails", 0, false},
        {"the advert opens halfway through the slow-down", 12, false},
        {"a slow-down starts under the cover", 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RunIntoATrap();
        Frames(c.framesBeforeTheAdvert);
        ASSERT_NE(net().ShowInterstitial("test_cover"), 0u);
        Frames(1);
        ASSERT_NE(net().showing(), nullptr);
        if (c.slowDownStartsUnderTheCover) slow().Play();
        const double gameTime = clock().time();
        // Up for 1.5 s of real time: the slow-down (0.5 s) is over long before it closes.
        int covered = 0;
        while (net().showing() && covered < 60 * 3) {
            EXPECT_EQ(clock().timeScale(), 0.0f) << "covered frame " << covered;
            Frames(1);
            ++covered;
        }
        EXPECT_GT(covered, 60) << "the advert closed before the slow-down could end under it";
        EXPECT_EQ(clock().time(), gameTime) << "game time ran under the cover";
        EXPECT_FALSE(slow().playing());
        Frames(2);
        EXPECT_EQ(clock().timeScale(), 1.0f) << "the closed advert left the game slow or held";
        EXPECT_TRUE(FramesUntil([&] { return LoseShown(); }, 60 * 3));
        Trace::ClearSink();
        host.reset();
        trace.clear();
    }
}

TEST(SlowMotionCurve, DipsHoldsAndEasesBackWithoutOvershoot) {
    engine::World world;
    SlowMotion& curve = world.CreateObject("Slow").AddComponent<SlowMotion>();
    EXPECT_FLOAT_EQ(curve.ScaleAt(0), curve.lowScale);
    EXPECT_FLOAT_EQ(curve.ScaleAt(curve.holdSeconds * 0.9f), curve.lowScale);
    float last = curve.lowScale;
    for (float t = curve.holdSeconds; t <= curve.holdSeconds + curve.easeSeconds + 0.05f; t += 0.01f) {
        const float s = curve.ScaleAt(t);
        EXPECT_GE(s, last) << t;
        EXPECT_LE(s, 1.0f) << t;
        last = s;
    }
    EXPECT_FLOAT_EQ(curve.ScaleAt(curve.holdSeconds + curve.easeSeconds), 1.0f);
    // What the slow-down costs the player: the game time that its real time lacks, about a quarter of
    // a second (the lose screen comes that much later).
    double game = 0;
    const float dt = 1.0f / 600;
    for (float t = 0; t < curve.holdSeconds + curve.easeSeconds; t += dt) game += curve.ScaleAt(t) * dt;
    const double lost = curve.holdSeconds + curve.easeSeconds - game;
    EXPECT_GT(lost, 0.15);
    EXPECT_LT(lost, 0.3);
}

}  // namespace
}  // namespace vexaroo
