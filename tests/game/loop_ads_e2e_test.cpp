// The game's loop with its real advertising: the facade, the mediation and our advert network, played
// as a player plays it (taps through the input path). Each advert plays for its designer-set time and
// closes by itself; nothing of the advert is stood in for. What the network does differently (no fill,
// no network, rewards reported twice, late or never) is set per case.
#include "advert_loop_fixture.hpp"

#include <cmath>

#include "content/autopilot.hpp"
#include "economy/data_level.hpp"
#include "economy/player_data_manager.hpp"
#include "economy/ui/data_reward_end_game.hpp"
#include "economy/ui/force_bar.hpp"
#include "economy/ui/popup_reward_end_game.hpp"
#include "economy/ui/screen_ads.hpp"
#include "economy/ui/ui_lose.hpp"
#include "economy/ui/ui_top.hpp"
#include "economy/ui/ui_win.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "game/data_game.hpp"
#include "game/game_controller.hpp"
#include "runners/bot_controll.hpp"
#include "runners/character_controll.hpp"
#include "runners/runner_fsm.hpp"
#include "services/ads/advert_screen.hpp"
#include "services/ads/popup_dialog_canvas.hpp"
#include "services/ads/sim_ad_network.hpp"
#include "services/ads/talvo_ad_manager.hpp"
#include "services/ads/waiting_canvas.hpp"

namespace vexaroo {
namespace {

using AdvertSettings = std::function<void(SimAdNetworkSettings&)>;

class LoopAdsTest : public testing_support::AdvertLoopTest {
protected:
    Autopilot* pilot = nullptr;

    // Boots to the lobby with analytics on and the first adverts loaded.
    // An interstitial at every request unless a test asks for the designer's spacing between them.
    std::optional<float> interstitialSpacing = 0.0f;

    void Boot(AdvertSettings adverts = {}, std::uint32_t seed = 1, bool window = false) {
        HostOptions options;
        options.seed = seed;
        options.window = window;
        options.adverts = std::move(adverts);
        options.interstitialMinSeconds = interstitialSpacing;
        Start(options);
        ASSERT_TRUE(FramesUntil([&] { return InLobby(); }));
        WaitForAnalytics();
        Seconds(1.0f);
    }

    UiController& ui() { return *gm().uiController; }
    PlayerDataManager& data() { return *gm().playerDataManager; }
    SimAdNetwork& net() { return *SimAdNetwork::Instance(); }
    CharacterControll& runner() { return *gm().CurrentLevelManager()->Player(); }
    void Seconds(float s) { Frames(static_cast<int>(std::ceil(s * 60.0f))); }

    int TopBarCoins() { return std::stoi(ui().uiTop->txtGold->text); }
    std::string LobbyLevel() { return ui().uiMainLobby->txtCurentLevel->text; }
    bool LobbyShown() { return InLobby() && ui().uiMainLobby->IsShow(); }
    bool RunnerIn(characterState state) {
        GameController* level = gm().CurrentLevelManager();
        return level && level->Player() && level->Player()->characterFSM->CurrentState() == state;
    }

    // The autopilot plays from the lobby and takes the wrong pickup before the next trap; it lets go of
    // the controls as the runner falls, so every tap on the lose screen is the test's.
    void LoseLevel() {
        if (!pilot) pilot = &AddPilot(0.0f, 2);
        pilot->setEnabled(true);
        ASSERT_TRUE(FramesUntil([&] { return RunnerIn(characterState::Die); }, 60 * 60));
        pilot->setEnabled(false);
        if (host->input().pressed()) host->input().Release();  // its steering finger lifts
        ASSERT_TRUE(FramesUntil([&] { return ui().uiLose->IsShow() && host->input().finished(); }, 60 * 3));
    }
    Autopilot& AddPilot(float skill, std::uint32_t seed) {
        Autopilot& p = AddAutopilot(seed);
        p.skill = skill;
        return p;
    }
    // Adverts report their close a frame or two after they leave the screen.
    bool UntilAdvertDone(int maxFrames = 600) {
        if (!FramesUntil([&] { return !AdvertPlaying(); }, maxFrames)) return false;
        Frames(5);
        return true;
    }
    void CollectAndGoOn() {
        TapButton(*ui().uiWin->btnCollectGold);
        ASSERT_TRUE(FramesUntil([&] { return LobbyShown(); }));
        ASSERT_TRUE(UntilAdvertDone());
    }

    // "kind:placement:outcome" of the adverts since the trace was last cleared.
    std::vector<std::string> Adverts() const {
        std::vector<std::string> out;
        for (const auto& e : Events("ad"))
            out.push_back(e.value("kind", "") + ":" + e.value("placement", "") + ":" + e.value("outcome", ""));
        return out;
    }
    std::vector<std::string> MonetizeEvents() const {
        std::vector<std::string> out;
        for (const auto& e : Events("analytics"))
            if (e.value("name", "").starts_with("Monetize_")) out.push_back(e.value("name", ""));
        return out;
    }
    int WatchVideoEvents(const std::string& placement) const {
        int n = 0;
        for (const auto& e : Events("analytics"))
            if (e.value("name", "") == "event_watch_video" && e["params"].value("watch_video", "") == placement) ++n;
        return n;
    }
    std::vector<std::string> Dialogs() const {
        std::vector<std::string> out;
        for (const auto& e : Events("dialog")) out.push_back(e.value("text", ""));
        return out;
    }
};

std::vector<std::string> Played(const std::string& kind, const std::string& placement,
                                std::initializer_list<const char*> outcomes) {
    std::vector<std::string> out;
    for (const char* o : outcomes) out.push_back(kind + ":" + placement + ":" + o);
    return out;
}
const auto kWinInterstitial = Played("interstitial", "end_game_win", {"shown", "closed"});

// ---- The win screen ----------------------------------------------------------------------------------

struct WinCase {
    const char* name;
    bool bonus;  // the bonus video instead of collect
    double videoFill;
    SimRewardReport report;
    int coins;  // paid by the win, whatever was tapped
    std::vector<std::string> adverts;
    int watchVideo;  // watch-video events for the bonus placement
};

const auto kBonusVideo = "video_x3_gold_end_game";
const WinCase kWinCases[] = {
    {"Collect", false, 1, SimRewardReport::WhenEarned, 100, kWinInterstitial, 0},
    {"BonusVideo", true, 1, SimRewardReport::WhenEarned, 500,
     Played("rewarded_video", kBonusVideo, {"shown", "rewarded", "closed"}), 1},
    {"BonusReportedTwice", true, 1, SimRewardReport::Twice, 500,
     Played("rewarded_video", kBonusVideo, {"shown", "rewarded", "closed"}), 1},
    {"BonusReportedAfterClose", true, 1, SimRewardReport::AfterClose, 500,
     Played("rewarded_video", kBonusVideo, {"shown", "closed", "rewarded"}), 1},
    {"BonusSubstituteInterstitial", true, 0, SimRewardReport::WhenEarned, 500,
     Played("interstitial", kBonusVideo, {"shown", "closed", "rewarded"}), 0},
};

class WinScreen : public LoopAdsTest, public ::testing::WithParamInterface<WinCase> {};

TEST_P(WinScreen, PaysOnceLeavesToTheNextLevelsLobbyAndTheNextWinPaysOnlyItsOwn) {
    const WinCase& c = GetParam();
    Boot([&](SimAdNetworkSettings& s) {
        s.rewardedVideo.fill = c.videoFill;
        s.rewardReport = c.report;
    });
    ASSERT_EQ(LobbyLevel(), "LEVEL 1");
    ASSERT_EQ(gm().CurrentLevelManager()->numberPlayer, 1);
    const int coinsBefore = data().GetGold();
    ASSERT_EQ(TopBarCoins(), coinsBefore);
    ui().forceBar->positionLocal = 0;  // the needle stopped dead centre: the x5 bonus
    trace.clear();

    WinLevelAtOnce();
    ASSERT_EQ(ui().uiWin->ratioBonus, 5);
    TapButton(c.bonus ? *ui().uiWin->btnX3Coin : *ui().uiWin->btnCollectGold);
    if (c.bonus) {
        ASSERT_TRUE(AdvertPlaying());
        Seconds(1.0f);
        EXPECT_EQ(data().GetGold(), coinsBefore) << "paid before the advert earned it";
    }
    ASSERT_TRUE(FramesUntil([&] { return LobbyShown(); }));
    ASSERT_TRUE(UntilAdvertDone());

    EXPECT_EQ(LobbyLevel(), "LEVEL 2");
    EXPECT_EQ(data().GetGold(), coinsBefore + c.coins);
    EXPECT_EQ(TopBarCoins(), coinsBefore + c.coins);
    EXPECT_EQ(Adverts(), c.adverts);
    EXPECT_EQ(WatchVideoEvents(kBonusVideo), c.watchVideo);
    EXPECT_TRUE(Dialogs().empty());

    // Nothing left over from the first win pays on the next one's interstitial.
    trace.clear();
    WinLevelAtOnce();
    CollectAndGoOn();
    EXPECT_EQ(LobbyLevel(), "LEVEL 3");
    EXPECT_EQ(data().GetGold(), coinsBefore + c.coins + 100);
    EXPECT_EQ(Adverts(), kWinInterstitial);
}

INSTANTIATE_TEST_SUITE_P(Adverts, WinScreen, ::testing::ValuesIn(kWinCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LoopAdsTest, ABonusVideoWhoseRewardNeverComesPaysNothingAndCollectIsStillOnOffer) {
    Boot([](SimAdNetworkSettings& s) { s.rewardReport = SimRewardReport::Never; });
    const int coinsBefore = data().GetGold();
    trace.clear();
    WinLevelAtOnce();
    TapButton(*ui().uiWin->btnX3Coin);
    ASSERT_TRUE(AdvertPlaying());
    ASSERT_TRUE(UntilAdvertDone());
    Seconds(1.0f);
    EXPECT_TRUE(ui().uiWin->IsShow());
    EXPECT_TRUE(ui().uiWin->btnCollectGold->interactable);
    EXPECT_EQ(data().GetGold(), coinsBefore);

    CollectAndGoOn();
    EXPECT_EQ(data().GetGold(), coinsBefore + 100);
    auto expected = Played("rewarded_video", kBonusVideo, {"shown", "closed"});
    expected.insert(expected.end(), kWinInterstitial.begin(), kWinInterstitial.end());
    EXPECT_EQ(Adverts(), expected);
    EXPECT_TRUE(Events("reward_paid").empty());
}

// In a window the advert covers the game until the player closes it: a tap meant for the win screen
// behind reaches nothing, and a video closed before its end earns nothing.
struct WindowCase {
    const char* name;
    float closeAfter;  // seconds of the three-second video
    int coins;
};
const WindowCase kWindowCases[] = {{"ClosedAtTheEnd", 3.2f, 500}, {"ClosedEarly", 1.5f, 0}};

class AdvertInAWindow : public LoopAdsTest, public ::testing::WithParamInterface<WindowCase> {};

TEST_P(AdvertInAWindow, CoversTheWinScreenAndPaysOnlyAVideoWatchedToItsEnd) {
    const WindowCase& c = GetParam();
    Boot({}, 1, true);
    AdvertScreen* cover = host->world().FindObjectOfType<AdvertScreen>(true);
    ASSERT_NE(cover, nullptr);
    const int coinsBefore = data().GetGold();
    ui().forceBar->positionLocal = 0;
    WinLevelAtOnce();
    TapButton(*ui().uiWin->btnX3Coin);
    ASSERT_TRUE(AdvertPlaying());
    ASSERT_TRUE(cover->panel->activeInHierarchy());

    TapButton(*ui().uiWin->btnCollectGold);
    EXPECT_TRUE(ui().uiWin->btnCollectGold->interactable) << "the tap went through the advert";
    EXPECT_EQ(data().GetGold(), coinsBefore);
    Seconds(c.closeAfter - 3.0f / 60.0f);
    ASSERT_TRUE(AdvertPlaying()) << "a window's advert waits for its close button";
    TapButton(*cover->btnClose);
    ASSERT_TRUE(UntilAdvertDone(5));
    EXPECT_FALSE(cover->panel->activeInHierarchy());

    if (c.coins) {
        ASSERT_TRUE(FramesUntil([&] { return LobbyShown(); }));
        EXPECT_EQ(LobbyLevel(), "LEVEL 2");
    } else {
        Seconds(1.0f);
        EXPECT_TRUE(ui().uiWin->IsShow());
        EXPECT_TRUE(ui().uiWin->btnCollectGold->interactable);
    }
    EXPECT_EQ(data().GetGold(), coinsBefore + c.coins);
}

INSTANTIATE_TEST_SUITE_P(Adverts, AdvertInAWindow, ::testing::ValuesIn(kWindowCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The autopilot plays a whole race, duel included, and takes the bonus video as a player would; it lets
// go once the advert plays, so the next lobby is the test's to look at.
TEST_F(LoopAdsTest, AWholeRaceWonByPlayingEndsInTheBonusVideoAndTheNextLobby) {
    Boot({}, 2);  // a track whose coins lie in the pilot's lanes
    // The level's own two traps, not the first display level's shorter track: coins on the way.
    gm().CurrentLevelManager()->dataGame->MaxTrapsSteps.clear();
    gm().LoadLevel();
    ASSERT_TRUE(FramesUntil([&] { return InLobby(); }));
    const int coinsBefore = data().GetGold();
    Autopilot& pilot = AddPilot(1.0f, 1);
    pilot.bonusVideo = true;
    trace.clear();

    ASSERT_TRUE(FramesUntil([&] { return ui().uiWin->IsShow(); }, 60 * 120));
    const int coinsAtTheFinish = data().GetGold();  // the coins picked up on the way are already paid
    EXPECT_GT(coinsAtTheFinish, coinsBefore);
    const int bonus = ui().uiWin->_gold * ui().uiWin->ratioBonus;
    ASSERT_TRUE(FramesUntil([&] { return AdvertPlaying(); }, 60));
    pilot.setEnabled(false);
    ASSERT_TRUE(FramesUntil([&] { return LobbyShown(); }));
    ASSERT_TRUE(UntilAdvertDone());

    EXPECT_EQ(LobbyLevel(), "LEVEL 2");
    EXPECT_EQ(data().GetGold(), coinsAtTheFinish + bonus);
    EXPECT_EQ(TopBarCoins(), coinsAtTheFinish + bonus);
    EXPECT_EQ(Adverts(), Played("rewarded_video", kBonusVideo, {"shown", "rewarded", "closed"}));
}

// The designer's spacing between interstitials (data/ads.json): a win soon after the last interstitial
// goes on without one, and once the spacing has passed the next win shows one again.
TEST_F(LoopAdsTest, InterstitialsKeepTheDesignersSpacing) {
    interstitialSpacing.reset();
    Boot();
    trace.clear();
    WinLevelAtOnce();
    CollectAndGoOn();
    EXPECT_EQ(Adverts(), kWinInterstitial);

    trace.clear();
    WinLevelAtOnce();
    CollectAndGoOn();
    EXPECT_EQ(Adverts(), Played("interstitial", "end_game_win", {"skipped"}));
    EXPECT_EQ(LobbyLevel(), "LEVEL 3") << "the level goes on without the advert";

    Seconds(45.0f);
    trace.clear();
    WinLevelAtOnce();
    CollectAndGoOn();
    EXPECT_EQ(Adverts(), kWinInterstitial);
}

// ---- The lose screen ---------------------------------------------------------------------------------

const auto kRevive = "video_reward_revive";

struct ReviveCase {
    const char* name;
    double videoFill;
    std::vector<std::string> adverts;
};

const ReviveCase kReviveCases[] = {
    {"Video", 1, Played("rewarded_video", kRevive, {"shown", "rewarded", "closed"})},
    {"SubstituteInterstitial", 0, Played("interstitial", kRevive, {"shown", "closed", "rewarded"})},
};

class Revive : public LoopAdsTest, public ::testing::WithParamInterface<ReviveCase> {};

TEST_P(Revive, WatchedWithinTheCountdownPutsTheRunnerBackAtItsCheckpointInTheLobbyOnce) {
    const ReviveCase& c = GetParam();
    Boot([&](SimAdNetworkSettings& s) { s.rewardedVideo.fill = c.videoFill; }, 2);
    LoseLevel();
    const engine::Vector3 checkpoint = runner().PositionRevive;
    trace.clear();

    Seconds(1.0f);
    TapButton(*ui().uiLose->btnSkipLevel);
    ASSERT_TRUE(AdvertPlaying());
    EXPECT_TRUE(ui().uiLose->IsShow()) << "the screen waits for the advert";
    ASSERT_TRUE(FramesUntil([&] { return LobbyShown(); }, 60 * 8));
    EXPECT_LT(ui().uiLose->imgSkipLevelBg->fillAmount(), 1.0f) << "revived within the ten seconds";
    ASSERT_TRUE(UntilAdvertDone());

    EXPECT_FALSE(ui().uiLose->IsShow());
    EXPECT_EQ(gm().GameStateController().CurrentGameState, GameState::REVIVE);
    EXPECT_TRUE(RunnerIn(characterState::Idle));
    EXPECT_NEAR(runner().transform().position().z, checkpoint.z, 0.01);
    EXPECT_EQ(LobbyLevel(), "LEVEL 1");
    EXPECT_EQ(Adverts(), c.adverts);
    EXPECT_EQ(Events("reward_paid").size(), 1u);

    // Nothing of the revive is left to pay on the next interstitial: a second loss and a retry reload the
    // level, with no second revive.
    trace.clear();
    LoseLevel();
    TapButton(*ui().uiLose->btnRetry);
    ASSERT_TRUE(FramesUntil([&] { return LobbyShown(); }));
    ASSERT_TRUE(UntilAdvertDone());
    EXPECT_EQ(Adverts(), Played("interstitial", "end_game_lose", {"shown", "closed"}));
    EXPECT_TRUE(Events("reward_paid").empty());
    EXPECT_EQ(gm().GameStateController().CurrentGameState, GameState::LOBBY);
}

INSTANTIATE_TEST_SUITE_P(Adverts, Revive, ::testing::ValuesIn(kReviveCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LoopAdsTest, OnceTheRingHasFilledTheReviveButtonDoesNothingAndRetryReloadsTheLevel) {
    Boot({}, 2);
    const int buildIndex = Events("level_loading").back()["buildIndex"];
    LoseLevel();
    trace.clear();

    Seconds(UiLose::kReviveSeconds + 0.1f);
    EXPECT_EQ(ui().uiLose->imgSkipLevelBg->fillAmount(), 1.0f);
    EXPECT_FALSE(ui().uiLose->btnSkipLevel->gameObject().activeSelf());
    TapButton(*ui().uiLose->btnSkipLevel);
    Seconds(1.0f);
    EXPECT_TRUE(Events("reward_ad").empty()) << "no video was asked for";
    EXPECT_FALSE(AdvertPlaying());
    EXPECT_TRUE(ui().uiLose->IsShow());
    EXPECT_EQ(gameState(), static_cast<int>(GameState::END_GAME));

    TapButton(*ui().uiLose->btnRetry);
    EXPECT_FALSE(ui().uiLose->IsShow());
    ASSERT_TRUE(FramesUntil([&] { return LobbyShown(); }));
    ASSERT_TRUE(UntilAdvertDone());
    EXPECT_EQ(LobbyLevel(), "LEVEL 1");
    EXPECT_EQ(gm().dataLevel().displayLevel, 1);
    const auto loads = Events("level_loading");
    ASSERT_EQ(loads.size(), 1u);
    EXPECT_EQ(loads[0]["buildIndex"], buildIndex) << "the same level again";
    EXPECT_EQ(Adverts(), Played("interstitial", "end_game_lose", {"shown", "closed"}));
}

// ---- When no video can be shown ----------------------------------------------------------------------

struct NoVideoCase {
    const char* name;
    double fill;  // of rewarded videos and interstitials alike
    bool online;  // the network drops just before the tap, before the game's network watch notices
    std::string message;
    std::vector<std::string> monetize;  // the revive button asks with isAutoLog
    std::vector<std::string> retryAdverts;
};

const NoVideoCase kNoVideoCases[] = {
    {"NoFill", 0, true, "No Video!",
     {"Monetize_no_reward", "Monetize_no_interstitial", "Monetize_no_reward_no_interstitial"},
     Played("interstitial", "end_game_lose", {"failed"})},
    {"NoNetwork", 1, false, "No Internet!", {"Monetize_reward_no_internet", "Monetize_interstitial_no_internet"},
     Played("interstitial", "end_game_lose", {"shown", "closed"})},
};

class NoVideo : public LoopAdsTest, public ::testing::WithParamInterface<NoVideoCase> {
protected:
    void BootWith(const NoVideoCase& c) {
        Boot(
            [&](SimAdNetworkSettings& s) {
                s.rewardedVideo.fill = c.fill;
                s.interstitial.fill = c.fill;
            },
            2);
    }
    // Checks the message and closes it; the network is back by then.
    void CloseTheDialog(const std::string& message) {
        host->SetOnline(true);
        PopupDialogCanvas* dialog = PopupDialogCanvas::Instance();
        ASSERT_NE(dialog, nullptr);
        ASSERT_TRUE(dialog->IsShow());
        EXPECT_EQ(dialog->message(), message);
        TapButton(*dialog->btnClose);
        EXPECT_FALSE(dialog->IsShow());
    }
};

TEST_P(NoVideo, TheReviveButtonSaysWhyLogsTheMonetizeEventsAndRetryStillWorks) {
    const NoVideoCase& c = GetParam();
    BootWith(c);
    LoseLevel();
    trace.clear();

    if (!c.online) host->SetOnline(false);
    TapButton(*ui().uiLose->btnSkipLevel);
    EXPECT_EQ(Dialogs(), std::vector<std::string>{c.message});
    EXPECT_EQ(MonetizeEvents(), c.monetize);
    EXPECT_FALSE(AdvertPlaying());
    CloseTheDialog(c.message);
    Seconds(1.0f);
    EXPECT_TRUE(ui().uiLose->IsShow());
    EXPECT_EQ(gameState(), static_cast<int>(GameState::END_GAME));

    TapButton(*ui().uiLose->btnRetry);
    ASSERT_TRUE(FramesUntil([&] { return LobbyShown(); }));
    ASSERT_TRUE(UntilAdvertDone());
    EXPECT_EQ(LobbyLevel(), "LEVEL 1");
    EXPECT_EQ(Adverts(), c.retryAdverts);
    EXPECT_TRUE(Events("reward_paid").empty());
}

TEST_P(NoVideo, TheLobbyGiftBoxWaitsThenSaysWhyAndLogsNoMonetizeEvent) {
    const NoVideoCase& c = GetParam();
    BootWith(c);
    trace.clear();
    engine::Button& gift = *ui().uiMainLobby->btnGift;
    ASSERT_TRUE(gift.gameObject().activeInHierarchy());

    if (!c.online) host->SetOnline(false);
    TapButton(gift);
    ASSERT_TRUE(FramesUntil([&] { return !Dialogs().empty(); }, 60 * 3));
    EXPECT_EQ(Dialogs(), std::vector<std::string>{c.message});
    EXPECT_FALSE(WaitingCanvas::Instance() && WaitingCanvas::Instance()->IsShow()) << "the waiting overlay went";
    EXPECT_TRUE(MonetizeEvents().empty()) << "the gift box asks without isAutoLog";
    EXPECT_TRUE(gift.gameObject().activeSelf()) << "no gift was given";
    CloseTheDialog(c.message);
}

INSTANTIATE_TEST_SUITE_P(Network, NoVideo, ::testing::ValuesIn(kNoVideoCases),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- The reward track --------------------------------------------------------------------------------

TEST_F(LoopAdsTest, ThreeWinsFillTheTrackAndThePopupsVideoUnlocksAndEquipsTheItem) {
    Boot();
    DataRewardEndGame track{{RewardEndGame{TypeEquipment::SKIN, 5, 3, 250}, RewardEndGame{TypeEquipment::HAT, 2, 2, 150}}};
    data().dataRewardEndGame = &track;
    ASSERT_FALSE(data().GetUnlockSkin(TypeEquipment::SKIN, 5));
    PopupRewardEndGame& popup = *ui().popupRewardEndGame;

    for (const char* percent : {"33%", "66%"}) {
        SCOPED_TRACE(percent);
        WinLevelAtOnce();
        Seconds(1.1f);
        EXPECT_EQ(ui().uiWin->txtProcessReward->text, percent);
        EXPECT_FALSE(popup.IsShow());
        CollectAndGoOn();
    }
    WinLevelAtOnce();
    Seconds(0.95f);
    EXPECT_EQ(ui().uiWin->txtProcessReward->text, "100%");
    EXPECT_FALSE(popup.IsShow());
    Seconds(0.1f);
    ASSERT_TRUE(popup.IsShow()) << "a second after the third win";
    EXPECT_EQ(data().GetProcessReceiveRewardEndGame(), 0);
    trace.clear();

    TapButton(*popup.btnVideo);
    ASSERT_TRUE(AdvertPlaying());
    EXPECT_FALSE(data().GetUnlockSkin(TypeEquipment::SKIN, 5)) << "nothing before the video has been watched";
    ASSERT_TRUE(FramesUntil([&] { return !popup.IsShow(); }, 60 * 5));
    EXPECT_TRUE(data().GetUnlockSkin(TypeEquipment::SKIN, 5));
    EXPECT_EQ(data().GetIdEquipSkin(TypeEquipment::SKIN), 5);
    EXPECT_EQ(data().GetCurrentIndexRewardEndGame(), 1);
    EXPECT_EQ(WatchVideoEvents("video_reward_end_game"), 1);

    // The win screen is still there behind the popup; collecting goes on to the next level.
    ASSERT_TRUE(UntilAdvertDone());
    ASSERT_TRUE(ui().uiWin->IsShow());
    CollectAndGoOn();
    EXPECT_EQ(LobbyLevel(), "LEVEL 4");
}

}  // namespace
}  // namespace vexaroo
