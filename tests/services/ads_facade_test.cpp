// The advertising facade's operations by advert kind, the banner modes, and the service registry.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ads_test_support.hpp"
#include "services/ads/admob_mediation_controller.hpp"
#include "services/ads/advert_screen.hpp"
#include "engine/prefs/pref_store.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/text.hpp"

namespace {

using adstest::AdsWorld;
using vexaroo::AdEnums;
using vexaroo::SimAdKind;
using vexaroo::TalvoAdManager;

// ---- Interstitial operations by kind --------------------------------------------------------------------

struct KindCase {
    // Also becomes the suffix of the test name, so it may hold only letters and digits and must
    // differ from row to row.
    const char* name;
    int id;
    bool ready;  // the network has one of that kind loaded
    // What ShowInterstitial returns, which is not the same as an advert being shown: NO_AD answers
    // true and shows nothing.
    bool answer;
    bool closedListener;      // onClosed is called
    bool shows;               // an advert comes on screen
    // Its requests are counted before the call in every case, but compared afterwards only when
    // asksLoad is set.
    SimAdKind loadsKind;      // a load of this kind is asked for when not ready
    bool asksLoad;
};

// NO_AD counts as an advert that has already closed, so the caller can go on. BANNER and
// INTERSTITIAL_REWARD are refused even with a filled network, because this call does not serve
// them.
const KindCase kKinds[] = {
    {"NoAd", AdEnums::NO_AD, true, true, true, false, SimAdKind::Interstitial, false},
    {"InterstitialReady", AdEnums::INTERSTITIAL, true, true, false, true, SimAdKind::Interstitial, false},
    {"InterstitialMissing", AdEnums::INTERSTITIAL, false, false, false, false, SimAdKind::Interstitial, true},
    {"VideoReady", AdEnums::VIDEO_REWARD, true, true, false, true, SimAdKind::RewardedVideo, false},
    {"VideoMissing", AdEnums::VIDEO_REWARD, false, false, false, false, SimAdKind::RewardedVideo, false},
    {"Banner", AdEnums::BANNER, true, false, false, false, SimAdKind::Interstitial, false},
    {"InterstitialReward", AdEnums::INTERSTITIAL_REWARD, true, false, false, false, SimAdKind::Interstitial, false},
};

class ShowByKind : public AdsWorld, public testing::WithParamInterface<KindCase> {};

TEST_P(ShowByKind, ShowsAnswersAndLoadsAsTheKindSays) {
    const KindCase& c = GetParam();
    auto settings = adstest::FastNetwork();
    // A fill of zero leaves the network with nothing to show. It has to be set before Launch(),
    // which takes the settings.
    if (!c.ready) settings.SetFill(0);
    Launch(settings);
    int closed = 0;
    facade().onClosed = [&] { ++closed; };
    // Launching may already have asked for loads, so only the difference from this count matters.
    const int loadsBefore = net().loadRequests(c.loadsKind);

    EXPECT_EQ(facade().ShowInterstitial("open_spin", c.id), c.answer);
    // No frame is stepped after the call, so for NO_AD the listener must have run inside
    // ShowInterstitial, and an advert that is showing has not closed yet.
    EXPECT_EQ(closed, c.closedListener ? 1 : 0);
    EXPECT_EQ(net().showing() != nullptr, c.shows);
    if (c.shows) {
        EXPECT_EQ(net().showing()->placement, "open_spin");
    }
    // Rewarded videos load by themselves; a missing interstitial is asked for at once.
    if (c.asksLoad) {
        // Also read without stepping a frame, which proves that the load is requested within the
        // call itself.
        EXPECT_GT(net().loadRequests(c.loadsKind), loadsBefore);
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, ShowByKind, testing::ValuesIn(kKinds),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AdsWorld, InterstitialsBetweenScreensShowWheneverOneIsReady) {
    Launch();
    for (const char* placement : {"end_game_win", "end_game_lose", "open_spin"}) {
        ASSERT_TRUE(TalvoAdManager::ShowInterstitial(placement)) << placement;
        // Has to cover the playing time, the closing and the next load. If it were too short, the
        // ASSERT for the next placement would fail.
        Seconds(0.8f);  // plays, closes by itself, the next one loads
    }
    // Comparing the whole list checks the order as well: each advert is closed before the next is
    // shown, and nothing else is recorded.
    EXPECT_EQ(AdOutcomes(), (std::vector<std::string>{"interstitial:end_game_win:shown", "interstitial:end_game_win:closed",
                                                      "interstitial:end_game_lose:shown", "interstitial:end_game_lose:closed",
                                                      "interstitial:open_spin:shown", "interstitial:open_spin:closed"}));
}

// Launch() is deliberately not called, so the static calls find no facade and have to answer by
// themselves.
TEST_F(AdsWorld, WithoutAnAdvertisingObjectRequestsFindNothing) {
    EXPECT_FALSE(TalvoAdManager::ShowInterstitial("end_game_win"));
    EXPECT_EQ(TalvoAdManager::ShowAdsReward([](int) {}, "video_reward_revive", true),
              vexaroo::RewardAdStatus::NoVideoNoInterstitialReward);
    // The chosen banner mode is remembered and traced once even though there is nothing to load a
    // banner with.
    TalvoAdManager::LoadBannerAds(true);
    EXPECT_TRUE(TalvoAdManager::IsCollapBanner);
    EXPECT_EQ(Traced("banner").size(), 1u);
}

// ---- Banner modes ----------------------------------------------------------------------------------------

TEST_F(AdsWorld, CollapsibleModeKeepsOnlyTheCollapsibleBannerVisible) {
    Launch();
    ASSERT_TRUE(net().bannerVisible());

    // The standard banner goes away at once, before the collapsible one has loaded.
    TalvoAdManager::LoadBannerAds(true);
    EXPECT_FALSE(net().bannerVisible());
    const vexaroo::SimBannerView* view = net().bannerView();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->adUnitId, vexaroo::AdsConfig{}.collapsibleBannerUnitId);
    // The whole list is compared, so an extra entry sent along with the request would fail here
    // too.
    EXPECT_EQ(view->extras, (std::vector<std::pair<std::string, std::string>>{{"collapsible", "bottom"}}));
    Seconds(0.3f);
    // The view is fetched again instead of using the earlier pointer, as the network may replace
    // it and returns null once the mode is left.
    EXPECT_TRUE(net().bannerView()->loaded);

    // A mediation banner that loads meanwhile hides at once.
    net().LoadBanner();
    Seconds(0.3f);
    EXPECT_TRUE(net().bannerLoaded());
    // Loaded but hidden: in collapsible mode a load that finishes must not bring the standard
    // banner back over the other one.
    EXPECT_FALSE(net().bannerVisible());

    TalvoAdManager::LoadBannerAds(false);
    // Visible without a new load or a wait, because the banner loaded while hidden is still there.
    EXPECT_TRUE(net().bannerVisible());
    EXPECT_EQ(net().bannerView(), nullptr);
    net().LoadBanner();
    Seconds(0.3f);
    EXPECT_TRUE(net().bannerVisible()) << "in standard mode a fresh banner stays up";
}

TEST_F(AdsWorld, CollapsibleBannerThatFailsFallsBackToTheStandardOne) {
    auto settings = adstest::FastNetwork();
    // Only the collapsible banner is left without fill, so the standard one can take its place.
    settings.collapsibleBanner.fill = 0;
    Launch(settings);
    TalvoAdManager::LoadBannerAds(true);
    Seconds(0.3f);
    // The failure also resets the mode flag, so banners that load later are treated as in standard
    // mode.
    EXPECT_FALSE(TalvoAdManager::IsCollapBanner);
    EXPECT_TRUE(net().bannerVisible());
    EXPECT_EQ(net().bannerView(), nullptr);
    const auto banners = Traced("banner");
    // The first entry is the request for the collapsible banner and the second is the fall-back,
    // which is traced as a mode change of its own.
    ASSERT_EQ(banners.size(), 2u);
    EXPECT_EQ(banners[1]["collapsible"], false);
}

TEST_F(AdsWorld, AFailedMediationBannerLoadIsRetriedAtOnce) {
    auto settings = adstest::FastNetwork();
    settings.banner.fill = 0;
    Launch(settings);
    const int loads = net().loadRequests(SimAdKind::Banner);
    Seconds(0.5f);
    // At least three more requests within half a second, so a failed load is followed by the next
    // without a long pause.
    EXPECT_GE(net().loadRequests(SimAdKind::Banner), loads + 3);
    EXPECT_FALSE(net().bannerLoaded());
}

// ---- Start-up and consent --------------------------------------------------------------------------------

struct ConsentCase {
    const char* name;
    int stored;  // -1: never answered
    // The consent expected to reach the mediation setup for the stored value.
    bool consent;
};

class MediationConsent : public AdsWorld, public testing::WithParamInterface<ConsentCase> {};

TEST_P(MediationConsent, FollowsTheStoredAnswer) {
    const ConsentCase& c = GetParam();
    // Written before Launch(), since the answer is read while the network is being set up. For -1
    // the key stays unset.
    if (c.stored >= 0) world.prefs().SetInt("agreeGDPR", c.stored);
    Launch();
    const auto& setup = net().mediationSetup();
    // Consent must be passed on explicitly: a player who never answered is reported as false, not
    // left undecided.
    ASSERT_TRUE(setup.consent.has_value());
    EXPECT_EQ(*setup.consent, c.consent);
    EXPECT_EQ(setup.appKey, vexaroo::AdsConfig{}.mediationAppKey);
    EXPECT_EQ(setup.adQualityAppKey, setup.appKey);
    EXPECT_EQ(setup.userId, vexaroo::AttributionStandIn::Adid());
    // Vector equality makes the order of the advert units part of the check.
    EXPECT_EQ(setup.adUnits, (std::vector<std::string>{"rewardedvideo", "interstitial", "banner"}));
}

// Only a stored 1 counts as agreement. The value 2 guards against code that takes any non-zero
// number as a yes.
INSTANTIATE_TEST_SUITE_P(Answers, MediationConsent,
                         testing::Values(ConsentCase{"Unset", -1, false}, ConsentCase{"Declined", 0, false},
                                         ConsentCase{"Agreed", 1, true}, ConsentCase{"Other", 2, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- The facade's single instance and the registry ---------------------------------------------------------

TEST_F(AdsWorld, ASecondFacadeRemovesItselfAndTheRegistryKeepsTheFirst) {
    Launch();
    vexaroo::AdManager& first = facade();
    ASSERT_EQ(vexaroo::SdkManager::Instance().AdsManager(), &first);

    engine::GameObject& later = world.CreateObject("AdManager (level scene)");
    later.AddComponent<vexaroo::AdManager>();
    // The frame lets the second facade's removal take effect before the facades are counted.
    Frames(1);
    EXPECT_EQ(vexaroo::AdManager::Instance(), &first);
    EXPECT_EQ(vexaroo::SdkManager::Instance().AdsManager(), &first);
    EXPECT_EQ(world.FindObjectsOfType<vexaroo::AdManager>().size(), 1u);

    // When the first facade goes, it must clear both the static instance and its registry slot, or
    // later calls would reach a destroyed object.
    world.Destroy(first.gameObject());
    Frames(1);
    EXPECT_EQ(vexaroo::AdManager::Instance(), nullptr);
    EXPECT_EQ(vexaroo::SdkManager::Instance().AdsManager(), nullptr);
}

// A service of every kind the registry has a slot for, and one of none.
struct AnyAds : vexaroo::IAdsManager {
    // The registry test compares only addresses and calls none of these methods, so they do
    // nothing and return the plainest value.
    void RegisterInterstitialListener(vexaroo::AdAction, vexaroo::AdAction, vexaroo::AdAction,
                                      vexaroo::AdRewardAction) override {}
    void LoadInterstitial(int, bool) override {}
    bool ShowInterstitial(std::string_view, int) override { return false; }
    bool ShowInterstitial(std::string_view, int, vexaroo::AdAction, vexaroo::AdAction, vexaroo::AdAction,
                          vexaroo::AdRewardAction) override {
        return false;
    }
    bool HideInterstitial(int) override { return false; }
    bool IsInterstitialLoaded(int) override { return false; }
    bool OnBack() override { return false; }
    vexaroo::RewardAdStatus ShowAdsReward(vexaroo::AdRewardAction, std::string, bool) override {
        return vexaroo::RewardAdStatus::NoInternet;
    }
    void RegisterBannerListener(vexaroo::AdAction, vexaroo::AdAction, vexaroo::AdAction) override {}
    bool ShowBanner(int) override { return false; }
    bool HideBanner(int) override { return false; }
    int GetBannerWidth() override { return 0; }
    int GetBannerHeight() override { return 0; }
};
// A valid service that is not an IAdsManager, used to show that the advertising slot checks the
// type of what it is given.
struct PlainService : vexaroo::IKxService {};

TEST(SdkManagerRegistry, FirstRegistrationOfEachSlotWinsUntilItLeaves) {
    using vexaroo::ServiceType;
    auto& registry = vexaroo::SdkManager::Instance();
    // The registry is one instance shared by the whole test program, so services left by an
    // earlier test are dropped first.
    registry.ResetForTests();
    AnyAds first, second;
    PlainService plain;

    registry.RegisterService(ServiceType::ADVERTISEMENT, nullptr);
    registry.RegisterService(ServiceType::ADVERTISEMENT, &plain);  // not an advertising service
    EXPECT_EQ(registry.AdsManager(), nullptr);
    registry.RegisterService(ServiceType::ADVERTISEMENT, &first);
    // The slot is taken, so this registration is ignored without replacing the first or queueing
    // behind it.
    registry.RegisterService(ServiceType::ADVERTISEMENT, &second);
    EXPECT_EQ(registry.AdsManager(), &first);
    // An advertising service offered for the other slots fills nothing.
    registry.RegisterService(ServiceType::MORE_GAME, &second);
    registry.RegisterService(ServiceType::BUBBLE_ADVERTISEMENT, &second);
    registry.RegisterService(ServiceType::PAYMENT, &second);
    EXPECT_EQ(registry.MoreGamesManager(), nullptr);
    EXPECT_EQ(registry.BubbleAdManager(), nullptr);

    // Leaving takes effect only when both the slot and the service match: second does not hold
    // this slot, and first does not hold the other one.
    registry.UnregisterService(ServiceType::ADVERTISEMENT, &second);
    registry.UnregisterService(ServiceType::MORE_GAME, &first);
    EXPECT_EQ(registry.AdsManager(), &first);
    registry.UnregisterService(ServiceType::ADVERTISEMENT, &first);
    // The slot is now empty. The second service, refused earlier, does not move up by itself and
    // has to register again.
    EXPECT_EQ(registry.AdsManager(), nullptr);
    registry.RegisterService(ServiceType::ADVERTISEMENT, &second);
    EXPECT_EQ(registry.AdsManager(), &second);
    // Needed at the end as well, because second is a local object and the registry would keep its
    // address after the test returns.
    registry.ResetForTests();
}

// ---- The messages and the advert cover ----------------------------------------------------------------------

TEST_F(AdsWorld, DialogShowsTheLineAndClosesFromItsButtonOrBackdrop) {
    Launch(adstest::FastNetwork(), false);
    vexaroo::PopupDialogCanvas::Show("No Video!");
    ASSERT_TRUE(DialogShows("No Video!"));
    // Checked with ASSERT because the next line reads through it.
    ASSERT_TRUE(ui->dialog.txtMessage);
    EXPECT_EQ(ui->dialog.txtMessage->text, "No Video!");
    ui->dialog.btnClose->Click();
    EXPECT_FALSE(ui->dialog.IsShow());

    // Passes a std::string where the first call passed a literal, so both kinds of argument are
    // covered.
    vexaroo::PopupDialogCanvas::Show(std::string("No Internet!"));
    EXPECT_TRUE(DialogShows("No Internet!"));
    ui->dialog.btnBG->Click();
    // Checked right after the click, so the dialog has to close within the click itself and not on
    // a later frame.
    EXPECT_FALSE(ui->dialog.IsShow());
}

TEST_F(AdsWorld, AdvertCoverShowsThePlayingAdvertAndItsCloseButtonClosesIt) {
    auto settings = adstest::FastNetwork();
    // Keeps the advert open until the button is clicked. With the default of this network it would
    // close by itself during the wait below.
    settings.closeByItself = false;
    Launch(settings);
    vexaroo::AdvertScreen& cover = vexaroo::BuildAdvertScreen(world);
    Frames(1);
    EXPECT_FALSE(cover.panel->activeSelf());

    ASSERT_TRUE(TalvoAdManager::ShowInterstitial("end_game_lose"));
    // The cover picks up the playing advert when the world steps, so a frame is needed between the
    // request and the check.
    Frames(1);
    ASSERT_TRUE(cover.panel->activeSelf());
    // Only the placement has to appear in the title, and the wording around it is left free.
    EXPECT_NE(cover.txtTitle->text.find("end_game_lose"), std::string::npos);
    Seconds(5.0f);
    EXPECT_TRUE(cover.panel->activeSelf()) << "with a window, only the player closes an advert";
    // The countdown stops at zero and does not go negative, however long the advert stays open.
    EXPECT_EQ(cover.txtTimeLeft->text, "0");

    cover.btnClose->Click();
    Frames(2);
    EXPECT_FALSE(cover.panel->activeSelf());
    EXPECT_EQ(AdOutcomes().back(), "interstitial:end_game_lose:closed");
}

}  // namespace
