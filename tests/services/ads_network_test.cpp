// Our advert network's fill, the revenue of impressions (analytics event and attribution record), the
// app-open advert's loading series, and the advertising settings file.
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ads_test_support.hpp"
#include "services/ads/gadsme_sdk_controller.hpp"
#include "services/analytics_revenue_ads.hpp"

namespace {

using adstest::AdsWorld;
using vexaroo::AttributionStandIn;
using vexaroo::SimAdKind;

// ---- Fill ----------------------------------------------------------------------------------------------

// A bare network: loads app-open adverts one after the other and notes which were filled.
std::vector<bool> FillSequence(double fill, std::uint32_t seed, int loads) {
    engine::World world;
    // This local world stays current until it is destroyed on return, so a caller with a world of
    // its own has to make that one current again before using it.
    world.MakeCurrent();
    auto& net = world.CreateObject("Network").AddComponent<vexaroo::SimAdNetwork>();
    // The component already exists with its default settings at this point, so Reseed() has to
    // come after the new seed is assigned for that seed to decide the draws.
    net.settings.seed = seed;
    net.settings.appOpen.fill = fill;
    // With no load time an answer is due in the very next update, which is what lets the loop
    // below allow just two frames per load.
    net.settings.appOpen.loadSeconds = 0;
    net.Reseed();
    std::vector<bool> filled;
    // A load ends in either Loaded or LoadFailed and adds one entry, so the result has as many
    // entries as there were loads. A load without an answer shows up as a shorter vector.
    net.Subscribe([&](const vexaroo::SimAdEvent& e) {
        if (e.kind != SimAdKind::AppOpen) return;
        if (e.type == vexaroo::SimAdEventType::Loaded) filled.push_back(true);
        if (e.type == vexaroo::SimAdEventType::LoadFailed) filled.push_back(false);
    });
    // One load is answered and delivered before the next is requested, so entry i belongs to load
    // i and two runs can be compared entry by entry.
    for (int i = 0; i < loads; ++i) {
        net.LoadAppOpen("unit");
        world.Step(1.0f / 60.0f);  // answered in this frame's update
        world.Step(1.0f / 60.0f);  // delivered at the start of the next
    }
    return filled;
}

int Count(const std::vector<bool>& v) { return static_cast<int>(std::count(v.begin(), v.end(), true)); }

// The limits must hold exactly: fill 0 gives 0 of 200 and fill 1 gives 200 of 200. In between, the
// seed decides which loads are filled.
TEST(SimAdNetworkFill, NeverAlwaysOrASeededChance) {
    EXPECT_EQ(Count(FillSequence(0.0, 1, 200)), 0);
    EXPECT_EQ(Count(FillSequence(1.0, 1, 200)), 200);

    const auto a = FillSequence(0.3, 42, 300);
    ASSERT_EQ(a.size(), 300u);
    EXPECT_EQ(a, FillSequence(0.3, 42, 300)) << "the same seed fills the same loads";
    // Whole sequences are compared rather than counts, as two seeds may well fill the same number
    // of loads in a different order.
    EXPECT_NE(a, FillSequence(0.3, 43, 300));
    // A fill of 0.3 over 300 loads averages 90 filled. The accepted range of 61 to 119 is wide
    // enough for an ordinary seed, yet rules out a chance that is clearly wrong.
    EXPECT_GT(Count(a), 60);
    EXPECT_LT(Count(a), 120);
}

// Fill draws have to be separate for each kind of advert. If the kinds shared one random series,
// every interstitial retry would use up a draw and move the app-open results that follow.
TEST_F(AdsWorld, OneKindsRequestsDoNotShiftAnothersFills) {
    // Interstitials keep failing and retrying (fill 0); the app-open series must not notice.
    auto settings = adstest::FastNetwork();
    settings.interstitial.fill = 0;
    // This fill and the seed below must match the arguments of FillSequence(0.5, 42, 20) further
    // down, or the two series cannot be equal.
    settings.appOpen.fill = 0.5;
    settings.seed = 42;
    Launch(settings);
    std::vector<bool> filled;
    net().Subscribe([&](const vexaroo::SimAdEvent& e) {
        if (e.kind == SimAdKind::AppOpen && e.type == vexaroo::SimAdEventType::Loaded) filled.push_back(true);
        if (e.kind == SimAdKind::AppOpen && e.type == vexaroo::SimAdEventType::LoadFailed) filled.push_back(false);
    });
    for (int i = 0; i < 20; ++i) {
        net().LoadAppOpen("unit");
        // The pause has to outlast one load, so that its answer is in before the next request; a
        // missing answer would make this series shorter than the 20 entries it is compared with.
        Seconds(0.15f);
    }
    // Proves that interstitials really drew several times in the meantime; without those draws the
    // comparison below would pass without testing anything.
    EXPECT_GT(net().fillDraws(SimAdKind::Interstitial), 5);
    const auto alone = FillSequence(0.5, 42, 20);
    // FillSequence made its own world current, so the fixture's world is put back before anything
    // else relies on it.
    world.MakeCurrent();
    EXPECT_EQ(filled, alone);
}

TEST_F(AdsWorld, NothingLoadsWithoutANetwork) {
    // Going offline before the launch means that the very first loads already run without a
    // connection. In the other order an advert could be loaded before the connection goes.
    GoOffline();
    Launch();
    Seconds(0.5f);
    EXPECT_FALSE(net().IsInterstitialReady());
    EXPECT_FALSE(net().IsRewardedVideoAvailable());
    EXPECT_FALSE(net().bannerLoaded());
}

// ---- Revenue -------------------------------------------------------------------------------------------

TEST_F(AdsWorld, ImpressionProducesTheRevenueEventAndTheAttributionRecord) {
    auto settings = adstest::FastNetwork();
    // The values set here differ from one another, so each assertion below shows which setting
    // ended up in which field.
    settings.rewardedVideo.revenue = 0.0123;
    settings.rewardedVideo.adNetwork = "N";
    settings.rewardedVideo.instanceName = "Bidding";
    settings.country = "DE";
    Launch(settings);
    gameService->FirebaseInitialized = false;  // impressions do not wait for the analytics gate
    // Launching logs events of its own. Both records are emptied after it, so that the counts of
    // one below refer to this impression alone.
    analytics.events.clear();
    AttributionStandIn::ResetForTests();

    ASSERT_EQ(facade().ShowAdsReward([](int) {}, "video_reward_revive", true),
              vexaroo::RewardAdStatus::ShowVideoReward);
    // The network delivers an event at the start of the frame after the one that raised it, hence
    // two frames.
    Frames(2);

    const auto impressions = analytics.Named("ad_impression_ironsource");
    ASSERT_EQ(impressions.size(), 1u);
    const auto& p = impressions[0].params;
    std::vector<std::string> keys;
    // The names are compared in sequence and the expected order is not alphabetical, so the
    // parameters have to keep the order in which they were added.
    for (auto it = p.begin(); it != p.end(); ++it) keys.push_back(it.key());
    EXPECT_EQ(keys, (std::vector<std::string>{"ad_platform", "ad_source", "ad_unit_name", "currency", "value",
                                              "placement", "country_code", "ad_format"}));
    EXPECT_EQ(p["ad_platform"], "iron_source");
    EXPECT_EQ(p["ad_source"], "N");
    EXPECT_EQ(p["ad_unit_name"], "rewarded_video");
    EXPECT_EQ(p["currency"], "USD");
    EXPECT_DOUBLE_EQ(p["value"].get<double>(), 0.0123);
    EXPECT_EQ(p["placement"], "video_reward_revive");
    EXPECT_EQ(p["country_code"], "DE");
    // The instance name travels as ad_format, while the kind of advert is in ad_unit_name. The
    // attribution record splits them the same way between ad_type and ad_unit.
    EXPECT_EQ(p["ad_format"], "Bidding");

    const auto& records = AttributionStandIn::Records();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].source, "N");
    EXPECT_EQ(records[0].mediation, vexaroo::AttributionMediation::IronSource);
    EXPECT_DOUBLE_EQ(records[0].revenue, 0.0123);
    EXPECT_EQ(records[0].currency, "USD");
    // An assertion that stops the test, because the lines below index five parameters. Their order
    // is part of what is checked.
    ASSERT_EQ(records[0].parameters.size(), 5u);
    EXPECT_EQ(records[0].parameters[0], (std::pair<std::string, std::string>{"country", "DE"}));
    EXPECT_EQ(records[0].parameters[1], (std::pair<std::string, std::string>{"ad_unit", "rewarded_video"}));
    EXPECT_EQ(records[0].parameters[2], (std::pair<std::string, std::string>{"ad_type", "Bidding"}));
    EXPECT_EQ(records[0].parameters[3], (std::pair<std::string, std::string>{"placement", "video_reward_revive"}));
    EXPECT_EQ(records[0].parameters[4].first, "ecpm_payload");
    EXPECT_FALSE(records[0].parameters[4].second.empty());
    // The stand-in keeps its books in the analytics record too.
    ASSERT_EQ(analytics.Named("attribution_ad_revenue").size(), 1u);
    EXPECT_DOUBLE_EQ(analytics.Named("attribution_ad_revenue")[0].params["revenue"].get<double>(), 0.0123);
}

TEST_F(AdsWorld, ImpressionsWithoutNetworkNameOrRevenueAreNotReported) {
    auto settings = adstest::FastNetwork();
    // Either gap alone is enough to hold back a report: the interstitial has revenue but no
    // network name, the video has a name but no revenue. The banner loses its name as well, since
    // an impression of its own would spoil the empty lists expected below.
    settings.interstitial.adNetwork = "";
    settings.rewardedVideo.revenue.reset();
    settings.banner.adNetwork = "";
    Launch(settings);
    analytics.events.clear();
    AttributionStandIn::ResetForTests();
    ASSERT_TRUE(facade().ShowInterstitial("end_game_win", vexaroo::AdEnums::INTERSTITIAL));
    Seconds(1.0f);
    // VIDEO_REWARD makes the interstitial operation play a rewarded video, which brings the case
    // without revenue into the test.
    ASSERT_TRUE(facade().ShowInterstitial("direct", vexaroo::AdEnums::VIDEO_REWARD));
    Seconds(1.5f);
    // Shows that both adverts really played, so the empty lists below come from impressions being
    // held back and not from nothing being shown.
    EXPECT_EQ(AdOutcomes().size(), 4u);
    EXPECT_TRUE(analytics.Named("ad_impression_ironsource").empty());
    EXPECT_TRUE(AttributionStandIn::Records().empty());
}

// ---- The app-open advert ----------------------------------------------------------------------------------

TEST_F(AdsWorld, AppOpenPaidEventReportsItsRevenueInDollars) {
    auto settings = adstest::FastNetwork();
    settings.appOpen.revenue = 1.5;  // 1,500,000 micro-units
    Launch(settings);
    AttributionStandIn::ResetForTests();
    // The manager is reached through a shared instance, and its state decides what a show request
    // does: with no advert held it loads one, with one held it shows it.
    auto& appOpen = vexaroo::AppOpenAdManager::Instance();
    appOpen.ShowAdIfAvailable();  // nothing held yet: loads
    Seconds(0.3f);
    // An identifier of 0 stands for no advert held, so a value other than 0 means that the load
    // has finished.
    ASSERT_NE(appOpen.appOpenAd, 0u);
    appOpen.ShowAdIfAvailable();
    Frames(2);
    EXPECT_TRUE(appOpen.isShowingAd);

    const auto& records = AttributionStandIn::Records();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].source, "appopenads");
    EXPECT_EQ(records[0].mediation, vexaroo::AttributionMediation::AdMob);
    // The paid event counts in micro-units: 1,500,000 / 1,000,000 = 1.5. Without the division the
    // recorded revenue would be a million times too high.
    EXPECT_DOUBLE_EQ(records[0].revenue, 1.5);
    EXPECT_TRUE(records[0].parameters.empty());

    Seconds(0.8f);  // dismissed by itself; the next one is prepared at once
    EXPECT_FALSE(appOpen.isShowingAd);
    EXPECT_NE(appOpen.appOpenAd, 0u);
    // The middle part of an outcome is the placement, which is empty for app-open adverts and
    // leaves two colons in a row.
    EXPECT_EQ(AdOutcomes(), (std::vector<std::string>{"app_open::shown", "app_open::closed"}));
}

TEST_F(AdsWorld, AppOpenStopsAfterThreeFailedLoadsUntilTheNextShowRequest) {
    auto settings = adstest::FastNetwork();
    // With fill 0 each load fails, so the series can end only through its own limit.
    settings.appOpen.fill = 0;
    Launch(settings);
    auto& appOpen = vexaroo::AppOpenAdManager::Instance();
    // Three different identifiers make it visible which unit each attempt used: a failure moves on
    // to the next one.
    appOpen.adUnitIds = {"unit-1", "unit-2", "unit-3"};
    appOpen.LoadAd();
    Seconds(1.0f);
    EXPECT_EQ(net().appOpenRequests(), (std::vector<std::string>{"unit-1", "unit-2", "unit-3"}));
    EXPECT_EQ(appOpen.numberRequest, 3);

    // No advert is held, so this request starts a new series at the first unit. Three more
    // failures bring the total from 3 to 6, with entry 3 the first of the new round.
    appOpen.ShowAdIfAvailable();
    Seconds(1.0f);
    EXPECT_EQ(net().appOpenRequests().size(), 6u);
    EXPECT_EQ(net().appOpenRequests()[3], "unit-1");
}

TEST_F(AdsWorld, InGameAdvertsStartWithTheCameraAndOnlyLogImpressions) {
    auto settings = adstest::FastNetwork();
    // An impression every 0.5 s falls at 0.5 s and 1.0 s within the 1.2 s played below. The third
    // would be due at 1.5 s, which leaves a margin on both sides of the expected two.
    settings.inGameImpressionSeconds = 0.5f;
    Launch(settings);
    analytics.events.clear();
    Seconds(1.2f);
    EXPECT_TRUE(net().inGameStarted());
    EXPECT_EQ(ads->inGameAds.impressionsSeen(), 2);
    EXPECT_TRUE(analytics.Named("ad_impression_ironsource").empty());
}

// ---- Settings ---------------------------------------------------------------------------------------------

TEST(AdsConfigFile, DesignerDataHoldsTheShippedDefaults) {
    const std::string path = std::string(VX_DATA_DIR) + "/ads.json";
    std::ifstream in(path);
    ASSERT_TRUE(in) << path;
    // Braces matter here: with parentheses the compiler would read this line as a function
    // declaration.
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    const auto load = vexaroo::ParseAdsConfig(text, "ads.json");
    // The message is evaluated only when the assertion fails, so front() is not called on an empty
    // error list.
    ASSERT_TRUE(load.ok()) << load.errors.front();
    // The defaults in code and the values in the data file are kept equal by this test, so
    // changing one of them means changing the other.
    const vexaroo::AdsConfig defaults;
    EXPECT_EQ(load.config.mediationAppKey, defaults.mediationAppKey);
    EXPECT_EQ(load.config.collapsibleBannerUnitId, defaults.collapsibleBannerUnitId);
    EXPECT_EQ(load.config.appOpenUnitIds, defaults.appOpenUnitIds);
    // Being equal to the file says nothing about form, so the defaults are also put through the
    // checks for well-formed identifiers.
    EXPECT_TRUE(vexaroo::IsMediationAppKey(defaults.mediationAppKey));
    EXPECT_TRUE(vexaroo::IsAdUnitId(defaults.collapsibleBannerUnitId));
    // Walking the kinds by index needs their values to run from 0 to kSimAdKindCount - 1 without
    // gaps. A kind added inside that range is then compared without a change here.
    for (std::size_t i = 0; i < vexaroo::kSimAdKindCount; ++i) {
        const auto kind = static_cast<SimAdKind>(i);
        const auto& got = load.config.network.unit(kind);
        const auto& want = defaults.network.unit(kind);
        EXPECT_EQ(got.fill, want.fill) << vexaroo::SimAdKindName(kind);
        EXPECT_EQ(got.loadSeconds, want.loadSeconds) << vexaroo::SimAdKindName(kind);
        EXPECT_EQ(got.showSeconds, want.showSeconds) << vexaroo::SimAdKindName(kind);
        // Revenue is optional, so this also fails when one side has a value and the other has
        // none.
        EXPECT_EQ(got.revenue, want.revenue) << vexaroo::SimAdKindName(kind);
        EXPECT_EQ(got.adNetwork, want.adNetwork) << vexaroo::SimAdKindName(kind);
        EXPECT_EQ(got.instanceName, want.instanceName) << vexaroo::SimAdKindName(kind);
    }
    EXPECT_EQ(load.config.network.seed, defaults.network.seed);
    EXPECT_EQ(load.config.network.closeByItself, defaults.network.closeByItself);
}

TEST(AdsConfigFile, EachBadValueIsNamedAndKeepsItsDefault) {
    const auto load = vexaroo::ParseAdsConfig(R"({
        "mediationAppKey": "85B1C3E2D",
        "collapsibleBannerUnitId": "ca-app-pub-123/456",
        "appOpenUnitIds": ["ca-app-pub-1111111111111111/2222222222", 7, "x"],
        "network": {"rewardReport": "Sometimes", "seed": -1,
                    "interstitial": {"fill": 1.5, "loadSeconds": -1, "revenue": null},
                    "banner": {"fill": 0.25}}
    })", "ads.json");
    const vexaroo::AdsConfig defaults;
    // The eight are the app key, the banner unit, the second and third app-open units,
    // rewardReport, seed, and the interstitial's fill and loadSeconds. The null revenue and the
    // banner's fill of 0.25 are valid and not counted.
    EXPECT_EQ(load.errors.size(), 8u);
    for (const auto& e : load.errors) EXPECT_TRUE(e.starts_with("ads.json: ")) << e;
    EXPECT_EQ(load.config.mediationAppKey, defaults.mediationAppKey);
    EXPECT_EQ(load.config.collapsibleBannerUnitId, defaults.collapsibleBannerUnitId);
    // List entries are judged one at a time: the valid first entry is taken, while the number 7 in
    // second place leaves that position at its default.
    EXPECT_EQ(load.config.appOpenUnitIds[0], "ca-app-pub-1111111111111111/2222222222");
    EXPECT_EQ(load.config.appOpenUnitIds[1], defaults.appOpenUnitIds[1]);
    EXPECT_EQ(load.config.network.rewardReport, defaults.network.rewardReport);
    EXPECT_EQ(load.config.network.interstitial.fill, defaults.network.interstitial.fill);
    EXPECT_FALSE(load.config.network.interstitial.revenue.has_value()) << "null: impressions carry no value";
    // A valid value is still taken when others in the same network object were refused.
    EXPECT_EQ(load.config.network.banner.fill, 0.25);
}

}  // namespace
