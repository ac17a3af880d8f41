// Reward requests end to end over our advert network: the answer for every state of the network, the
// monetisation events only when the caller asks for them, the player's messages, and rewards paid
// exactly once per advert that earned one, whatever the network reports.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ads_test_support.hpp"
#include "services/ads/waiting_reward_request.hpp"

namespace {

using adstest::AdsWorld;
using vexaroo::RewardAdStatus;
using vexaroo::SimAdKind;
using vexaroo::SimRewardReport;
using vexaroo::TalvoAdManager;

// ---- Every answer of a reward request ----------------------------------------------------------------

struct StatusCase {
    // Becomes part of the generated test name, so it has to be unique in the table and made of
    // letters, digits and underscores.
    const char* name;
    bool online;
    double videoFill;
    double interstitialFill;
    RewardAdStatus status;
    std::vector<std::string> monetizeEvents;  // with isAutoLog
    const char* message;                      // shown by TalvoAdManager, or "" for none
    // Whether the callback runs; when it does, the amount is 1.
    bool pays;
    // Separate from pays, because a substitute interstitial pays the reward without counting as a
    // watched video.
    bool watchVideoEvent;
};

// Fills of 0 and 1 leave nothing to chance, so each row leads to one certain answer. The offline
// row keeps both fills at 1, which leaves the missing connection as the only reason for refusal.
const StatusCase kStatusCases[] = {
    {"NoNetwork", false, 1, 1, RewardAdStatus::NoInternet,
     {"Monetize_reward_no_internet", "Monetize_interstitial_no_internet"}, "No Internet!", false, false},
    {"VideoReady", true, 1, 1, RewardAdStatus::ShowVideoReward, {}, "", true, true},
    {"OnlyInterstitial", true, 0, 1, RewardAdStatus::ShowInterstitialReward, {"Monetize_no_reward"}, "", true, false},
    {"Nothing", true, 0, 0, RewardAdStatus::NoVideoNoInterstitialReward,
     {"Monetize_no_reward", "Monetize_no_interstitial", "Monetize_no_reward_no_interstitial"}, "No Video!", false,
     false},
};

// Each row of the table runs twice, once with monetisation logging and once without, which makes
// eight tests.
class RewardStatus : public AdsWorld, public testing::WithParamInterface<std::tuple<StatusCase, bool>> {};

TEST_P(RewardStatus, AnswersLogsTellsAndPaysAsTheNetworkStands) {
    const auto& [c, autoLog] = GetParam();
    auto settings = adstest::FastNetwork();
    settings.rewardedVideo.fill = c.videoFill;
    settings.interstitial.fill = c.interstitialFill;
    Launch(settings);
    // The connection goes after the launch, when adverts may already be loaded, so the answer has
    // to depend on the connection and not just on what is ready.
    if (!c.online) GoOffline();

    std::vector<int> paid;
    // The request goes through TalvoAdManager because the player's messages are checked too.
    // Amounts are collected in a list, so that a second payment or a wrong amount would both show.
    const RewardAdStatus status =
        TalvoAdManager::ShowAdsReward([&](int amount) { paid.push_back(amount); }, "video_reward_revive", autoLog);
    EXPECT_EQ(status, c.status);
    Seconds(2.0f);  // long enough for any advert to play and close by itself

    // The list is compared in order: with nothing ready, the missing video is logged first, then
    // the missing interstitial, then the two together.
    EXPECT_EQ(analytics.Names("Monetize_"), autoLog ? c.monetizeEvents : std::vector<std::string>{});
    if (*c.message) {
        EXPECT_TRUE(DialogShows(c.message)) << "dialog: " << ui->dialog.message();
    } else {
        EXPECT_FALSE(ui->dialog.IsShow()) << ui->dialog.message();
    }
    EXPECT_EQ(paid, c.pays ? std::vector<int>{1} : std::vector<int>{});

    const auto watched = analytics.Named("event_watch_video");
    // Stops the test on a wrong count, because the next check reads the first entry.
    ASSERT_EQ(watched.size(), c.watchVideoEvent ? 1u : 0u);
    if (c.watchVideoEvent) {
        EXPECT_EQ(watched[0].params["watch_video"], "video_reward_revive");
    }

    const auto answers = Traced("reward_ad");
    // One request leaves one trace entry whatever the answer, and does so with logging switched
    // off as well.
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0]["status"], vexaroo::RewardAdStatusName(c.status));
}

INSTANTIATE_TEST_SUITE_P(AllPaths, RewardStatus, testing::Combine(testing::ValuesIn(kStatusCases), testing::Bool()),
                         [](const auto& info) {
                             // Builds names such as VideoReady_AutoLog and VideoReady_Silent,
                             // which keeps the two runs of a row apart.
                             return std::string(std::get<0>(info.param).name) +
                                    (std::get<1>(info.param) ? "_AutoLog" : "_Silent");
                         });

TEST_F(AdsWorld, OfflineRequestShowsNothingAndLoadsNothing) {
    Launch();
    GoOffline();
    // Counted after the launch, which loads interstitials itself, so that any increase must come
    // from the offline request.
    const int interstitialLoads = net().loadRequests(SimAdKind::Interstitial);
    // The callback fails the test if it is ever called, including during the 1.5 s that follow.
    EXPECT_EQ(facade().ShowAdsReward([](int) { FAIL() << "paid offline"; }, "video_shop_pet", false),
              RewardAdStatus::NoInternet);
    Seconds(1.5f);
    EXPECT_EQ(net().showing(), nullptr);
    EXPECT_EQ(net().loadRequests(SimAdKind::Interstitial), interstitialLoads);
    // No reward may stay attached to the next interstitial after a refused request.
    EXPECT_FALSE(mediation().isBackupInter);
}

// ---- Substitute interstitials --------------------------------------------------------------------------

TEST_F(AdsWorld, SubstituteInterstitialPaysWhenClosedAndOnlyOnce) {
    auto settings = adstest::FastNetwork();
    // Without a video the request falls back to an interstitial, provided that one is ready.
    settings.rewardedVideo.fill = 0;
    // The test closes the advert itself, which lets it look at the state before and after the
    // close.
    settings.closeByItself = false;
    Launch(settings);

    int paid = 0;
    ASSERT_EQ(TalvoAdManager::ShowAdsReward([&](int amount) { paid += amount; }, "video_reward_end_game", true),
              RewardAdStatus::ShowInterstitialReward);
    // While this flag is set, the interstitial on screen owes the player a reward. It is cleared
    // once the close has been handled.
    EXPECT_TRUE(mediation().isBackupInter);
    Seconds(1.0f);
    ASSERT_NE(net().showing(), nullptr);
    EXPECT_EQ(paid, 0) << "paid before the player closed the interstitial";

    net().Close();
    Frames(2);
    EXPECT_EQ(paid, 1);
    EXPECT_FALSE(mediation().isBackupInter);

    // The next interstitial between screens pays nothing.
    Seconds(0.3f);
    ASSERT_TRUE(TalvoAdManager::ShowInterstitial("end_game_win"));
    Frames(2);
    net().Close();
    Seconds(0.3f);
    EXPECT_EQ(paid, 1);
    // Logging was requested, but a substitute interstitial is not a watched video, so the event
    // stays out.
    EXPECT_TRUE(analytics.Named("event_watch_video").empty());
    // The order shows the rule: the reward follows the close, and the second interstitial has no
    // rewarded entry.
    EXPECT_EQ(AdOutcomes(), (std::vector<std::string>{
                                "interstitial:video_reward_end_game:shown", "interstitial:video_reward_end_game:closed",
                                "interstitial:video_reward_end_game:rewarded", "interstitial:end_game_win:shown",
                                "interstitial:end_game_win:closed"}));
}

// A request whose substitute is refused must not leave its reward waiting, or the next
// interstitial shown between screens would pay for an advert that nobody saw.
TEST_F(AdsWorld, SubstituteThatCannotShowLeavesNoRewardForALaterInterstitial) {
    auto settings = adstest::FastNetwork();
    settings.rewardedVideo.fill = 0;
    settings.closeByItself = false;
    Launch(settings);
    // An app-open advert covers the screen, so the substitute interstitial is refused.
    auto& appOpen = vexaroo::AppOpenAdManager::Instance();
    // The first call finds no advert and loads one; the second, after the wait, puts it on screen.
    appOpen.ShowAdIfAvailable();
    Seconds(0.3f);
    appOpen.ShowAdIfAvailable();
    Frames(2);
    ASSERT_TRUE(appOpen.isShowingAd);
    // Makes sure that the refusal comes from the covered screen and not from a missing
    // interstitial.
    ASSERT_TRUE(net().IsInterstitialReady());

    int paid = 0;
    // The answer follows from what is ready, so it still names the substitute although the
    // interstitial cannot appear. The returned status alone is therefore no proof that an advert
    // was shown.
    EXPECT_EQ(facade().ShowAdsReward([&](int a) { paid += a; }, "video_shop_hat", false),
              RewardAdStatus::ShowInterstitialReward);
    EXPECT_FALSE(mediation().isBackupInter);
    // Closes the app-open advert, which frees the screen for the interstitial that must not pay.
    net().Close();
    Seconds(0.3f);
    ASSERT_TRUE(TalvoAdManager::ShowInterstitial("open_shop_skin"));
    Frames(2);
    net().Close();
    Seconds(0.3f);
    EXPECT_EQ(paid, 0);
}

// ---- Rewarded videos whose network reports oddly ------------------------------------------------------

struct ReportCase {
    const char* name;
    SimRewardReport report;
    bool closeEarly;  // the player closes before the reward is earned
    // Number of payments expected in total, which is also the number of watched-video events.
    int paid;
};

// A reward may be reported once, twice, after the close or not at all. Two reports still pay once,
// and a video closed before the reward is earned pays nothing, whichever way the network reports.
const ReportCase kReportCases[] = {
    {"Once", SimRewardReport::WhenEarned, false, 1},
    {"Twice", SimRewardReport::Twice, false, 1},
    {"AfterClose", SimRewardReport::AfterClose, false, 1},
    {"Never", SimRewardReport::Never, false, 0},
    {"ClosedEarly", SimRewardReport::WhenEarned, true, 0},
    {"ClosedEarlyTwice", SimRewardReport::Twice, true, 0},
};

class RewardReport : public AdsWorld, public testing::WithParamInterface<ReportCase> {};

TEST_P(RewardReport, PaysOnceOrNotAtAllAsTheVideoEarned) {
    const ReportCase& c = GetParam();
    auto settings = adstest::FastNetwork();
    settings.rewardReport = c.report;
    // The reward is earned at 0.5 s. Closing at 0.2 s is too early, while 0.8 s is past that point
    // with the video still open.
    settings.rewardEarnedAfter = 0.5f;
    settings.closeByItself = false;
    Launch(settings);

    int paid = 0;
    ASSERT_EQ(TalvoAdManager::ShowAdsReward([&](int a) { paid += a; }, "video_reward_chest_key", true),
              RewardAdStatus::ShowVideoReward);
    Seconds(c.closeEarly ? 0.2f : 0.8f);
    ASSERT_NE(net().showing(), nullptr);
    // The other two kinds of report have nothing to check yet: AfterClose pays only later and
    // Never does not pay.
    if (c.report == SimRewardReport::WhenEarned || c.report == SimRewardReport::Twice) {
        EXPECT_EQ(paid, c.paid) << "a reward reported before the close pays at once";
    }
    net().Close();
    // Leaves time for a report that arrives after the close, and for a second payment to show
    // itself if there were one.
    Seconds(2.0f);
    EXPECT_EQ(paid, c.paid);
    EXPECT_EQ(analytics.Named("event_watch_video").size(), static_cast<std::size_t>(c.paid));
}

INSTANTIATE_TEST_SUITE_P(NetworkQuirks, RewardReport, testing::ValuesIn(kReportCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A reward belongs to the advert that earned it, matched by its identifier. Paying whichever
// request is current would let an old report from A pay for B.
TEST_F(AdsWorld, LateOrStrayRewardReportsNeverPayAnotherRequest) {
    auto settings = adstest::FastNetwork();
    settings.closeByItself = false;
    Launch(settings);

    int paidA = 0, paidB = 0;
    ASSERT_EQ(facade().ShowAdsReward([&](int a) { paidA += a; }, "video_reward_revive", true),
              RewardAdStatus::ShowVideoReward);
    Seconds(1.1f);
    ASSERT_NE(net().showing(), nullptr);
    // Read while A is still on screen, because showing() gives null once no advert is displayed.
    const std::uint64_t videoA = net().showing()->id;
    net().Close();
    Seconds(0.3f);
    ASSERT_EQ(paidA, 1);

    ASSERT_EQ(facade().ShowAdsReward([&](int a) { paidB += a; }, "video_x3_gold_end_game", true),
              RewardAdStatus::ShowVideoReward);
    Frames(2);
    // While B plays: a late repeat of A's report, and a report naming no advert shown for a request.
    for (std::uint64_t id : {videoA, std::uint64_t{9999}}) {
        // Apart from the identifier this looks like a real reward report, so the identifier is all
        // that can tell it from B's own.
        vexaroo::SimAdEvent late;
        late.kind = SimAdKind::RewardedVideo;
        late.type = vexaroo::SimAdEventType::Rewarded;
        late.adId = id;
        net().Inject(late);
    }
    Frames(2);
    EXPECT_EQ(paidA, 1);
    // B has not earned its reward after two frames, so a payment at this point could only come
    // from one of the injected reports.
    EXPECT_EQ(paidB, 0);

    // B now plays long enough to earn its own reward, which shows that the stray reports did not
    // use up its claim.
    Seconds(1.1f);
    net().Close();
    Seconds(0.3f);
    EXPECT_EQ(paidA, 1);
    EXPECT_EQ(paidB, 1);
    // A video shown straight through the interstitial operation, with no request, pays no one.
    ASSERT_TRUE(facade().ShowInterstitial("direct", vexaroo::AdEnums::VIDEO_REWARD));
    Seconds(1.1f);
    net().Close();
    Seconds(0.3f);
    EXPECT_EQ(paidA + paidB, 2);
    // Links between adverts and requests are removed once they are settled, so nothing is left for
    // a later report to find.
    EXPECT_EQ(mediation().pendingRewardBindings(), 0u);
}

// ---- The waiting pattern --------------------------------------------------------------------------------

class WaitingRequest : public AdsWorld {
protected:
    // A waiting request is started on a component, so each call creates a new object to carry one.
    engine::Component& Screen() { return world.CreateObject("Screen").AddComponent<engine::Component>(); }
};

// The overlay covers the whole retry period and the message appears only after it: at 1.9 s the
// player is still waiting, at 2.2 s the overlay has given way to the dialog.
TEST_F(WaitingRequest, NothingReadyRetriesForTwoSecondsThenSaysNoVideo) {
    auto settings = adstest::FastNetwork();
    settings.SetFill(0);
    Launch(settings);
    vexaroo::StartWaitingRewardRequest(Screen(), [](int) { FAIL() << "paid for nothing"; }, "video_reward_lucky_wheel");
    EXPECT_TRUE(ui->waiting.IsShow());
    Seconds(1.9f);
    EXPECT_TRUE(ui->waiting.IsShow());
    EXPECT_FALSE(ui->dialog.IsShow());
    Seconds(0.3f);
    EXPECT_FALSE(ui->waiting.IsShow());
    EXPECT_TRUE(DialogShows("No Video!"));
    const std::size_t attempts = Traced("reward_ad").size();
    // Both bounds matter: fewer attempts would mean giving up early, more would mean asking too
    // often. An interval of half a second fits them, with attempts at 0, 0.5, 1.0 and 1.5 s and
    // perhaps one at 2.0 s, depending on how the frames add up.
    EXPECT_GE(attempts, 4u);
    EXPECT_LE(attempts, 5u);
    EXPECT_TRUE(analytics.Names("Monetize_").empty()) << "the waiting pattern never logs monetisation events";
}

// Waiting cannot help without a connection, so the request ends at once. No frame runs before the
// checks, which means that the first attempt is made inside the call itself.
TEST_F(WaitingRequest, OfflineSaysNoInternetAfterTheFirstAttempt) {
    Launch();
    GoOffline();
    vexaroo::StartWaitingRewardRequest(Screen(), [](int) {}, "video_reward_gift_box");
    EXPECT_FALSE(ui->waiting.IsShow());
    EXPECT_TRUE(DialogShows("No Internet!"));
    EXPECT_EQ(Traced("reward_ad").size(), 1u);
}

TEST_F(WaitingRequest, AVideoThatBecomesReadyIsShownAndPays) {
    auto settings = adstest::FastNetwork();
    settings.rewardedVideo.loadSeconds = 0.4f;
    // Keeps a substitute interstitial from answering the first attempt, so that the request has to
    // wait for the video.
    settings.interstitial.fill = 0;
    Launch(settings, false);
    // Initialising right before the request leaves the 0.4 s load still running at the first
    // attempt, so a retry has to find the video.
    vexaroo::TalvoAdManager::Init();
    int paid = 0;
    vexaroo::StartWaitingRewardRequest(Screen(), [&](int a) { paid += a; }, "video_shop_skin");
    // By 1.0 s the video has loaded and a retry has shown it, and the overlay must be gone by
    // then.
    Seconds(1.0f);
    EXPECT_FALSE(ui->waiting.IsShow());
    EXPECT_NE(net().showing(), nullptr);
    Seconds(1.5f);
    EXPECT_EQ(paid, 1);
    EXPECT_FALSE(ui->dialog.IsShow());
}

TEST_F(AdsWorld, WaitingOverlayTimesOutOnRealTimeAndRunsItsAction) {
    Launch(adstest::FastNetwork(), false);
    int timedOut = 0;
    world.time().setTimeScale(0);  // a paused game must not hold the overlay forever
    vexaroo::WaitingCanvas::Show("Loading", [&] { ++timedOut; }, 1.0f);
    // The checks at 0.9 s and 1.1 s enclose the limit of 1.0 s. Scaled time stands still
    // throughout, so only real time can bring the overlay to its end.
    Seconds(0.9f);
    EXPECT_TRUE(ui->waiting.IsShow());
    Seconds(0.2f);
    EXPECT_FALSE(ui->waiting.IsShow());
    EXPECT_EQ(timedOut, 1);

    // Hidden well before its limit, this second overlay must leave the counter at 1; a time-out
    // action that survived would raise it to 2 during the wait.
    vexaroo::WaitingCanvas::Show("", [&] { ++timedOut; }, 1.0f);
    vexaroo::WaitingCanvas::Hide();
    Seconds(1.5f);
    EXPECT_EQ(timedOut, 1) << "hiding drops the time-out action";
}

}  // namespace
