// A full-screen advert covers the game: every tap under it is swallowed (none reaches the screens or the
// runner) and the game's time stands still until it closes.
#include "../economy/loop_fixture.hpp"

#include "economy/ui/ui_lose.hpp"
#include "economy/ui/ui_main_lobby.hpp"
#include "engine/core/world.hpp"
#include "engine/input/input.hpp"
#include "runners/runner_fsm.hpp"
#include "services/ads/sim_ad_network.hpp"

namespace vexaroo::looptest {
namespace {

class AdvertCoverTest : public LoopTest {
protected:
    SimAdNetwork& net() { return *SimAdNetwork::Instance(); }
    bool AdvertPlaying() { return net().showing() != nullptr; }
    bool LobbyShown() { return InLobby() && ui().uiMainLobby->IsShow(); }
    double GameTime() { return host->world().time().time(); }
};

TEST_F(AdvertCoverTest, TheLobbysPlayTapUnderAnInterstitialStartsNothingAndGameTimeWaitsForItsEnd) {
    Boot();
    LoseLevel();
    Seconds(1.0f);
    // Retry: the level reloads and the lobby comes back under the lose screen's interstitial.
    TapButton(*ui().uiLose->btnRetry);
    ASSERT_TRUE(FramesUntil([&] { return LobbyShown(); }));
    ASSERT_TRUE(AdvertPlaying());
    trace.clear();

    const double before = GameTime();
    // Taps on the play button and a drag across the track, all through the input path.
    for (int i = 0; i < 3 && AdvertPlaying(); ++i) {
        TapPlay();
        Frames(10);
    }
    engine::Input& input = host->world().input();
    input.PushPointerDown(0, {200, 400});
    Frames(2);
    input.PushPointerMove(0, {700, 400});
    Frames(1);
    input.PushPointerMove(0, {900, 400});
    Frames(2);
    // The runner reads the first finger even in the lobby; under the advert it felt none.
    EXPECT_EQ(gm().CurrentLevelManager()->Player()->direction, (engine::Vector2{0, 0}));
    input.PushPointerUp(0);
    Frames(2);
    ASSERT_TRUE(AdvertPlaying()) << "the advert closed before the taps were done";
    EXPECT_TRUE(Events("race_start").empty()) << "a tap under the advert started the race";
    EXPECT_TRUE(Events("screen").empty()) << "a tap under the advert reached a screen";
    EXPECT_EQ(GameTime(), before) << "game time ran under the advert";
    EXPECT_EQ(gameState(), static_cast<int>(GameState::LOBBY));
    CharacterControll& runner = *gm().CurrentLevelManager()->Player();
    EXPECT_EQ(runner.characterFSM->CurrentState(), characterState::Idle);

    // It closes by itself; then the game's time runs and the same tap starts the race.
    ASSERT_TRUE(FramesUntil([&] { return !AdvertPlaying(); }, 60 * 10));
    Frames(5);
    EXPECT_GT(GameTime(), before);
    EXPECT_TRUE(Events("race_start").empty());
    TapPlay();
    EXPECT_EQ(Events("race_start").size(), 1u);
    EXPECT_EQ(gameState(), static_cast<int>(GameState::IN_GAME));
}

}  // namespace
}  // namespace vexaroo::looptest
