// The autopilot as a person plays: it stops the force bar around its centre (not at the first frame it
// shows), falls back to collecting when the bonus video never comes, keeps its hands off the screen
// while an advert plays, steers round hazards, and its typical hand still plays a fair race.
#include "advert_loop_fixture.hpp"

#include <cmath>
#include <set>

#include "economy/player_data_manager.hpp"

namespace vexaroo {
namespace {

class AutopilotHandTest : public testing_support::AdvertLoopTest {
protected:
    void Boot(std::uint32_t seed, std::function<void(SimAdNetworkSettings&)> adverts = {}) {
        HostOptions options;
        options.seed = seed;
        options.adverts = std::move(adverts);
        Start(options);
        ASSERT_TRUE(FramesUntil([&] { return InLobby(); }));
    }
    Autopilot& AddPilot(AutopilotHand hand, std::uint32_t seed) {
        Autopilot& p = AddAutopilot(seed);
        p.hand = hand;
        return p;
    }
    UiController& ui() { return *gm().uiController; }
    // The finishing blow's force as the game read it from the bar, once the first duel is over.
    float PlayToTheFinishingBlow() {
        EXPECT_TRUE(FramesUntil([&] { return !Events("force").empty(); }, 60 * 90)) << "no finishing blow";
        const auto forces = Events("force");
        return forces.empty() ? -1.0f : forces.front()["value"].get<float>();
    }
};

// An exact hand stops the needle on the centre; a person's hand lands near it, differently from run to
// run, never on the first frame the bar shows (which was a force of 0.0015: no x5, no boundary).
TEST_F(AutopilotHandTest, StopsTheForceBarAroundItsCentre) {
    Boot(1);
    Autopilot& exact = AddPilot({}, 1);
    EXPECT_GT(PlayToTheFinishingBlow(), 0.95f);
    EXPECT_EQ(exact.finishes(), 1);
    EXPECT_NEAR(exact.lastStopForce(), Events("force").front()["value"].get<float>(), 0.05f)
        << "the autopilot's own reading of the needle is the game's";

    std::set<float> forces;
    for (std::uint32_t seed : {3u, 4u}) {
        Trace::ClearSink();
        host.reset();
        trace.clear();
        Boot(1);
        AddPilot(AutopilotHand::Typical(), seed);
        const float force = PlayToTheFinishingBlow();
        EXPECT_GT(force, 0.05f) << "seed " << seed;
        EXPECT_LE(force, 1.0f) << "seed " << seed;
        forces.insert(force);
    }
    EXPECT_EQ(forces.size(), 2u) << "two players, two different blows";
}

// A hand that sees a banana, puddle, wind or slow-down pad in its lane steers round it; one that does not
// look runs into what lies in its way. The same tracks (seeds) for both.
TEST_F(AutopilotHandTest, SteersRoundTheHazardsInItsLane) {
    const auto hazardsHit = [&](float dodgeChance) {
        int hits = 0;
        for (std::uint32_t seed : {1u, 2u, 3u, 4u}) {
            Trace::ClearSink();
            host.reset();
            trace.clear();
            Boot(seed);
            AutopilotHand hand;
            hand.dodgeChance = dodgeChance;
            hand.padChance = 0;
            AddPilot(hand, seed);
            EXPECT_TRUE(FramesUntil([&] { return !Events("level_end").empty(); }, 60 * 90)) << "seed " << seed;
            for (const auto& e : Events("hazard")) hits += e.value("runner", "") == "player";
        }
        return hits;
    };
    const int blind = hazardsHit(0);
    const int looking = hazardsHit(1);
    EXPECT_GT(blind, 0) << "the tracks lay hazards in the pickup lanes";
    EXPECT_LT(looking, blind);
}

// With neither a video nor a stand-in interstitial, the bonus tap tells "No Video!"; the player closes
// the message and collects, and the next level's lobby comes.
TEST_F(AutopilotHandTest, FallsBackToCollectingWhenNoVideoComes) {
    Boot(1, [](SimAdNetworkSettings& s) {
        s.rewardedVideo.fill = 0;
        s.interstitial.fill = 0;
    });
    const int coins = gm().playerDataManager->GetGold();
    WinLevelAtOnce();
    Autopilot& pilot = AddPilot({}, 1);
    pilot.bonusVideo = true;
    pilot.lobbyWait = 1000;  // it stays in the next lobby
    trace.clear();
    ASSERT_TRUE(FramesUntil([&] { return InLobby() && ui().uiMainLobby->IsShow(); }, 60 * 10))
        << "the win screen was never left";
    std::vector<std::string> dialogs;
    for (const auto& d : Events("dialog")) dialogs.push_back(d.value("text", ""));
    EXPECT_EQ(dialogs, std::vector<std::string>{"No Video!"});
    EXPECT_EQ(gm().playerDataManager->GetGold(), coins + 100);
}

// While the interstitial after the win plays, nothing is pressed: not the lobby's play button under it.
TEST_F(AutopilotHandTest, KeepsItsHandsOffTheScreenWhileAnAdvertPlays) {
    Boot(1);
    WinLevelAtOnce();
    Autopilot& pilot = AddPilot({}, 1);
    pilot.lobbyWait = 0;
    ASSERT_TRUE(FramesUntil([&] { return AdvertPlaying(); }, 60 * 5));
    const int taps = pilot.taps();
    int advertFrames = 0;
    bool lobbyUnder = false;
    while (advertFrames < 60 * 10) {
        Frames(1);
        if (!AdvertPlaying()) break;  // it closed during this frame: a tap now is a tap after it
        ++advertFrames;
        lobbyUnder = lobbyUnder || (InLobby() && ui().uiMainLobby->IsShow());
        EXPECT_EQ(pilot.taps(), taps) << "frame " << advertFrames << " of the advert";
        EXPECT_FALSE(host->input().pressed()) << "frame " << advertFrames << " of the advert";
    }
    EXPECT_GT(advertFrames, 60);
    EXPECT_TRUE(lobbyUnder) << "the next lobby was ready under the advert, its play button in reach";
    // Once it is gone the player goes on: play is tapped and the race starts.
    ASSERT_TRUE(FramesUntil([&] { return gameState() == static_cast<int>(GameState::IN_GAME); }, 60 * 5));
    EXPECT_GT(pilot.taps(), taps);
}

}  // namespace
}  // namespace vexaroo
