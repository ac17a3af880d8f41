// The rating prompt: its stars and confirm rule on the master scene's UI, and the win screen's
// once-per-install rule at the remotely configured display level.
#include "loop_fixture.hpp"

#include <filesystem>
#include <fstream>

#include "content/master_ui.hpp"
#include "economy/ui/popup_rate_game.hpp"
#include "economy/ui/popup_reward_end_game.hpp"
#include "economy/ui/ui_win.hpp"
#include "engine/input/input.hpp"
#include "engine/input/scripted_input.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/net/network.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "screen_test_support.hpp"
#include "services/brivo_remote_config.hpp"

namespace vexaroo::looptest {
namespace {

// ---- The prompt itself ----------------------------------------------------------------------------

class RatePromptTest : public screentest::ScreenWorld {
protected:
    // The UI is built into the fixture's world first, because Find can return the prompt only once
    // it exists there. No game is booted, so these tests drive the prompt without levels or a win.
    RatePromptTest() {
        BuildMasterUi(world, nullptr);
        prompt = PopupRateGame::Find(world);
    }
    // Taps go through the scripted input at the centre of the button's current rectangle, so the
    // button must be on screen at that moment. The three frames let the press and its click be
    // handled before the caller checks anything.
    void Tap(engine::Button& button) {
        script.Tap(button.gameObject().GetComponent<engine::RectTransform>()->ComputeRect().center());
        Frames(3);
    }
    // Stars are numbered from 1 as the player counts them, so Star(3) is list index 2. A number
    // outside the list makes at() throw, including 0, which wraps to a huge index.
    engine::Button& Star(int index) { return *prompt->listBtnStar.at(static_cast<std::size_t>(index - 1)); }
    // Counts images showing the second star sprite, the filled one, wherever they stand in the
    // row. It cannot tell which stars are lit, so a test that cares must check an image by index
    // as well.
    int Filled() const {
        int n = 0;
        for (const auto& img : prompt->listImgStar) n += img->sprite == prompt->listSprStar[1];
        return n;
    }
    // The list grows over a test and is not cleared between taps. The cast is unchecked and relies
    // on this world running on a NullNetwork, which records addresses instead of opening them.
    const std::vector<std::string>& Opened() {
        return static_cast<engine::NullNetwork&>(world.network()).openedUrls();
    }
    engine::ScriptedInput& script = world.input().EmplaceSource<engine::ScriptedInput>();
    PopupRateGame* prompt = nullptr;
};

TEST_F(RatePromptTest, StarsFillUpToTheLastOneTapped) {
    ASSERT_NE(prompt, nullptr);
    EXPECT_FALSE(prompt->gameObject().activeSelf()) << "hidden until the win screen opens it";
    prompt->Show();
    Frames(1);
    EXPECT_EQ(Filled(), 0);
    Tap(Star(3));
    EXPECT_EQ(Filled(), 3);
    // Tapping a lower star takes the fill back from 3 to 1, so the rating follows the last tap and
    // does not only grow.
    Tap(Star(1));
    EXPECT_EQ(Filled(), 1);
    EXPECT_EQ(prompt->star, 1);
    // Filled() gives just the count; this pins the one lit star to the first place.
    EXPECT_EQ(prompt->listImgStar[0]->sprite, prompt->listSprStar[1]);
}

TEST_F(RatePromptTest, ConfirmNeedsAStarAndOnlyFiveOpenTheStorePage) {
    prompt->Show();
    Frames(1);
    Tap(*prompt->btnConfirm);
    EXPECT_TRUE(prompt->gameObject().activeSelf()) << "no rating yet: the prompt stays";
    // The order matters because opened addresses pile up: 4 stars must leave the list empty, then
    // 5 adds the first entry. With the pairs swapped, the 4-star pass would find the earlier
    // address and fail.
    for (auto [stars, opens] : {std::pair{4, false}, {5, true}}) {
        prompt->Show();
        Frames(1);
        Tap(Star(stars));
        Tap(*prompt->btnConfirm);
        EXPECT_FALSE(prompt->gameObject().activeSelf()) << stars;
        EXPECT_EQ(Opened().size(), opens ? 1u : 0u) << stars;
        // isShow stays true although confirming has just deactivated the object, so it must not be
        // read as "visible now".
        EXPECT_TRUE(prompt->isShow);
    }
    EXPECT_EQ(Opened().back(), "market://details?id=com.talvo.vexaroo");
}

// ---- The win screen's rule ------------------------------------------------------------------------

class RateRuleTest : public LoopTest {
protected:
    // Content and saved data live in two directories kept for the whole test, so a second Boot on
    // the same pair sees the same configuration and the same player.
    testing_support::ScratchDir content;
    testing_support::ScratchDir saved;
    // Its single entry takes 50 wins, so the few wins played here cannot complete it and open the
    // reward popup, unless a test lowers NumberWin.
    DataRewardEndGame longTrack{{RewardEndGame{TypeEquipment::SKIN, 7, 50, 100}}};

    // The game with the prompt configured to appear from display level 2.
    void BootConfigured(bool loseRewardOnClose = true) {
        // The shipped data is copied whole so that the game finds its other files, while
        // remote_config.json can be replaced without touching the original.
        std::filesystem::copy(DefaultDataDir(), content.str(), std::filesystem::copy_options::recursive |
                                                                   std::filesystem::copy_options::overwrite_existing);
        // The stream is a temporary, closed at the end of this statement, so the file is complete
        // on disk before Boot reads it.
        std::ofstream(std::filesystem::path(content.str()) / "remote_config.json")
            << R"({"config_check_internet": true, "config_show_rate_game": 2, "next_reward_end_game_user_lose_it": )"
            << (loseRewardOnClose ? "true" : "false") << "}";
        HostOptions options;
        options.contentDir = content.str();
        options.dataDir = saved.str();
        Boot(options);
        // The value may arrive some frames after the start. The fallback of -1 cannot be mistaken
        // for the expected 2, so the wait ends on the configured value.
        ASSERT_TRUE(FramesUntil([] { return BrivoRemoteConfig::GetIntConfig("config_show_rate_game", -1) == 2; }));
        // The game keeps a pointer to the fixture's track, so a test can still edit longTrack
        // after booting and the next win will use the change.
        data().dataRewardEndGame = &longTrack;
    }
    // Looked up on each call because a restart replaces the host and its world; a stored reference
    // would dangle.
    PopupRateGame& prompt() { return *PopupRateGame::Find(host->world()); }
    // Collects the win and waits out whatever advert shows on the way (closing the reward popup and
    // leaving the win screen may each show an interstitial).
    void Collect() {
        UntilTheAdvertCloses();
        TapButton(*ui().uiWin->btnCollectGold);
        ASSERT_TRUE(FramesUntil([&] { return InLobby() && ui().uiMainLobby->IsShow(); }));
        UntilTheAdvertCloses();
    }
};

TEST_F(RateRuleTest, OpensHalfASecondAfterAWinAtTheConfiguredLevelOncePerInstall) {
    BootConfigured();
    WinLevel();  // display level 1
    Seconds(1);
    EXPECT_FALSE(prompt().gameObject().activeSelf());
    EXPECT_FALSE(data().GetShowRate());
    Collect();

    WinLevel();  // display level 2
    EXPECT_TRUE(data().GetShowRate());
    // The two waits bracket the half second: at 0.4 s the prompt is still hidden, at 0.6 s it is
    // open. The stored flag was already set at the win, before the prompt appeared.
    Seconds(0.4f);
    EXPECT_FALSE(prompt().gameObject().activeSelf());
    Seconds(0.2f);
    ASSERT_TRUE(prompt().gameObject().activeSelf());
    // A star is chosen but not confirmed, which shows that having been offered the prompt is
    // enough to use up the one chance.
    prompt().OnClickStar(4);
    prompt().Hide();
    Collect();

    WinLevel();
    Seconds(1);
    EXPECT_FALSE(prompt().gameObject().activeSelf()) << "offered once";
    Collect();

    // The same install, started again.
    Trace::ClearSink();
    host.reset();
    Boot([&] {
        HostOptions options;
        options.contentDir = content.str();
        options.dataDir = saved.str();
        return options;
    }());
    // The new host has its own data object, so the long track has to be attached again.
    data().dataRewardEndGame = &longTrack;
    WinLevel();
    Seconds(1);
    EXPECT_FALSE(prompt().gameObject().activeSelf());
}

TEST_F(RateRuleTest, AWinThatCompletesARewardOpensThePopupInstead) {
    BootConfigured();
    // Level 5 is past the configured 2 and nothing has been offered yet, so the prompt would be
    // due if the win did not also complete a reward.
    gm().dataLevel().displayLevel = 5;
    longTrack.Datas[0].NumberWin = 1;
    WinLevel();
    // Long enough for both delays, half a second for the prompt and one second for the popup. The
    // flag stays unset, so the offer is not spent by a win that gave way to the reward.
    Seconds(1.1f);
    EXPECT_FALSE(prompt().gameObject().activeSelf());
    EXPECT_FALSE(data().GetShowRate());
    EXPECT_TRUE(ui().popupRewardEndGame->IsShow());
}

TEST_F(RateRuleTest, WithTheRemoteFlagOffAPrizeTurnedDownMustBeEarnedAgainFromNothing) {
    BootConfigured(false);
    ASSERT_TRUE(FramesUntil(
        [] { return !BrivoRemoteConfig::GetBoolConfig("next_reward_end_game_user_lose_it", true); }));
    longTrack.Datas[0].NumberWin = 2;
    // One win is stored out of the two needed, so the next one completes the entry. Marking the
    // rating as already offered keeps that prompt out of the way.
    data().SetProcessReceiveRewardEndGame(1);
    data().SetShowRate(true);
    gm().dataLevel().displayLevel = 11;
    WinLevel();
    Seconds(1.1f);
    ASSERT_TRUE(ui().popupRewardEndGame->IsShow());
    TapButton(*ui().popupRewardEndGame->btnClose);
    EXPECT_FALSE(ui().popupRewardEndGame->IsShow());
    EXPECT_EQ(data().GetCurrentIndexRewardEndGame(), 0);
    EXPECT_EQ(Interstitials(), std::vector<std::string>{"no_receive_reward"}) << "past display level 10";
    Collect();
    // The index stayed at 0 and the count was cleared, so this win is the first of two for the
    // same prize: 1 / 2 gives 50%.
    WinLevel();
    Seconds(1.1f);
    EXPECT_EQ(data().GetProcessReceiveRewardEndGame(), 1);
    EXPECT_EQ(TextOf(ui().uiWin->txtProcessReward), "50%");
}

// ---- The multiplier -------------------------------------------------------------------------------

TEST(WinMultiplier, FollowsTheForceBarInOneRunnerLevelsAndIsThreeAgainstTheBot) {
    struct Case {
        int players;
        float force;
        int ratio;
    };
    // With one runner, a force above 0.8 pays 5, above 0.4 pays 3, and the rest 2. The limits
    // themselves fall to the lower step: 0.81 gives 5 but 0.8 gives 3. With two players both ends
    // of the bar give 3.
    for (const Case& c : {Case{1, 1.0f, 5}, {1, 0.81f, 5}, {1, 0.8f, 3}, {1, 0.41f, 3}, {1, 0.4f, 2}, {1, 0.0f, 2},
                          {2, 1.0f, 3}, {2, 0.0f, 3}})
        EXPECT_EQ(UiWin::RatioBonusFor(c.players, c.force), c.ratio) << c.players << " players, force " << c.force;
}

}  // namespace
}  // namespace vexaroo::looptest
