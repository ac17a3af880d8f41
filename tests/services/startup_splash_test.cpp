// The launch as a player sees it: the splash over the game, the consent form, the advertising started
// once consent is settled, the app-open advert at the fade and on returns to the foreground, and the
// privacy popup of the settings screen whose answer the next launch passes on.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "../game/game_host_fixture.hpp"
#include "economy/ui/ui_main_lobby.hpp"
#include "economy/ui/ui_setting.hpp"
#include "engine/core/object.hpp"
#include "engine/core/world.hpp"
#include "engine/prefs/pref_store.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "services/ads/sim_ad_network.hpp"
#include "services/ads/talvo_ad_manager.hpp"
#include "services/startup/consent_information.hpp"
#include "services/startup/loading_start_manager.hpp"
#include "services/startup/popup_gdpr.hpp"

namespace vexaroo {
namespace {

using testing_support::GameHostTest;
using testing_support::ScratchDir;

// The consent stand-ins the cases launch with.
ConsentSettings FormAnswered(ConsentAnswerMode answer) {
    ConsentSettings s;
    // The answer matters only where a form is shown, so the region has to require one.
    s.regionNeedsForm = true;
    s.answer = answer;
    return s;
}
ConsentSettings FormFailing(std::string error) {
    ConsentSettings s;
    // The form must be required here as well, so that the start-up gets as far as the form step
    // and fails there.
    s.regionNeedsForm = true;
    s.formError = std::move(error);
    return s;
}
ConsentSettings UpdateFailing(std::string error) {
    ConsentSettings s;
    // The failure comes in the information update, before any form is considered, so the region
    // setting is left at its default.
    s.updateError = std::move(error);
    return s;
}

// Starts the whole game with chosen consent settings and then observes it in two ways: through the
// live objects and through the recorded trace events, whose frame numbers give the timing.
class SplashTest : public GameHostTest {
protected:
    // Runs before each case but not between the two launches that some cases make.
    void SetUp() override { TalvoAdManager::ResetForTests(); }

    // Starts one launch. Cases that launch twice pass the same dataDir both times so that stored
    // preferences carry over. The fast start is the default; the timing cases pass fast = false to
    // get the designed durations.
    void Launch(ConsentSettings consent, bool fast = true, std::string dataDir = {}) {
        HostOptions options;
        // A fixed seed keeps the runs repeatable.
        options.seed = 1;
        options.dataDir = std::move(dataDir);
        options.startup.fastStart = fast;
        options.startup.consent = std::move(consent);
        Start(options);
    }

    // Looks the instance up at each call, so after a second launch it gives the new splash. It
    // needs a launched game, as net() does.
    LoadingStartManager& splash() { return *LoadingStartManager::Instance(); }
    SimAdNetwork& net() { return *SimAdNetwork::Instance(); }

    // Lists the states in the order they were recorded, so a case that runs straight to the end
    // can still check the whole sequence.
    std::vector<std::string> SplashStates() const {
        std::vector<std::string> out;
        for (const auto& e : Events("splash")) out.push_back(e["state"]);
        return out;
    }
    // Gives the frame of the first matching event, or -1 when there is none. Events without the
    // field are passed over, because value() falls back to the empty text.
    std::int64_t FrameOf(const std::string& event, const std::string& field, const std::string& value) const {
        for (const auto& e : Events(event))
            if (e.value(field, "") == value) return e["frame"];
        return -1;
    }
    // Finds a button by its path below a component. A missing element throws with the path in the
    // message, which tells more than a crash on a null pointer; the element found must carry a
    // Button.
    engine::Button& ButtonAt(engine::Component& under, std::string_view path) {
        engine::Transform* t = under.transform().Find(path);
        if (!t) throw std::runtime_error("no element " + std::string(path));
        return *t->gameObject().GetComponent<engine::Button>();
    }
    engine::Button& FormButton(std::string_view name) {
        return ButtonAt(splash(), "Group/ConsentForm/Panel/" + std::string(name));
    }
    // False both when the form does not exist and when it or one of its parents is inactive.
    bool FormUp() {
        engine::Transform* form = splash().transform().Find("Group/ConsentForm");
        return form && form->gameObject().activeInHierarchy();
    }
    // Counts adverts that were really shown; other outcomes of an app-open request are left out.
    int AppOpenShows() const {
        int n = 0;
        for (const auto& e : Events("ad"))
            if (e["kind"] == "app_open" && e["outcome"] == "shown") ++n;
        return n;
    }
};

TEST_F(SplashTest, TheDesignedSplashWaitsForConsentLoadsFiveSecondsShowsTheAppOpenAdvertAndFades) {
    Launch({}, /*fast=*/false);
    // 480 frames are 8 seconds, which leaves room above the expected 5 seconds of loading and the
    // short fade.
    ASSERT_TRUE(FramesUntil([&] { return SplashFinished(); }, 60 * 8));
    EXPECT_EQ(SplashStates(), (std::vector<std::string>{"consent_pending", "loading", "fading", "finished"}));

    // The bar runs 5 s of real time to 80 % (300 frames of 1/60 s), the overlay fades in 0.2 s.
    const std::int64_t loading = FrameOf("splash", "state", "loading");
    const std::int64_t fading = FrameOf("splash", "state", "fading");
    const std::int64_t finished = FrameOf("splash", "state", "finished");
    // Had either state been missing, FrameOf would give -1 and the difference would most likely
    // miss this narrow range.
    EXPECT_NEAR(static_cast<double>(fading - loading), 300.0, 2.0);
    // 0.2 seconds at 60 frames a second are 12 frames, with two frames allowed either way.
    EXPECT_NEAR(static_cast<double>(finished - fading), 12.0, 2.0);
    // The advertising started once, when consent was settled; the app-open advert loaded meanwhile and
    // showed at the fade, with the collapsible banner asked for.
    ASSERT_EQ(Events("mediation_start").size(), 1u);
    // The start may share a frame with the loading state but must not come after it.
    EXPECT_LE(Events("mediation_start")[0]["frame"].get<std::int64_t>(), loading);
    EXPECT_EQ(AppOpenShows(), 1);
    ASSERT_FALSE(Events("banner").empty());
    EXPECT_EQ(Events("banner")[0]["collapsible"], true);
    // The banner must not be asked for while the splash still covers the game.
    EXPECT_GE(Events("banner")[0]["frame"].get<std::int64_t>(), fading);
    // The overlay went with its tweens; the controller stays.
    EXPECT_EQ(splash().group.Get(), nullptr);
    EXPECT_EQ(splash().imgLoading.Get(), nullptr);
    EXPECT_EQ(LoadingStartManager::Instance(), &splash());
}

TEST_F(SplashTest, WhileTheSplashCoversTheGameTheLobbysPlayButtonTakesNoTap) {
    Launch({}, /*fast=*/false);
    // Both conditions are needed: the lobby has to be there under the splash, or the ignored tap
    // would prove nothing.
    ASSERT_TRUE(FramesUntil([&] { return InLobby() && splash().state() == LoadingStartManager::SplashState::Loading; }));
    TapPlay();
    EXPECT_EQ(gameState(), static_cast<int>(GameState::LOBBY));
    // The app-open advert from the fade also has to close before the second tap can reach the
    // lobby.
    ASSERT_TRUE(FramesUntil([&] { return SplashFinished() && !net().showing(); }, 60 * 10));
    TapPlay();
    EXPECT_EQ(gameState(), static_cast<int>(GameState::IN_GAME));
}

// One way the consent service can end, with what the trace and the networks must show for it.
struct ConsentCase {
    const char* name;
    ConsentSettings settings;
    bool formShown;
    // This field and error are compared on the form step only, so the row with a failed update
    // does not use them.
    bool canRequestAds;
    const char* error;  // of the step that failed, "" when none
    bool personalisedAllowed;
};

// Adds the table rows as parameters to the splash fixture, so each row runs as a launch of its
// own.
class ConsentPaths : public SplashTest, public ::testing::WithParamInterface<ConsentCase> {};

TEST_P(ConsentPaths, EveryAnswerOfTheConsentServiceStartsTheAdvertisingOnceAndEndsTheSplash) {
    const ConsentCase& c = GetParam();
    Launch(c.settings);
    // 120 frames are 2 seconds, enough for the fast start, which still goes through the same four
    // states.
    ASSERT_TRUE(FramesUntil([&] { return SplashFinished(); }, 120));
    EXPECT_EQ(SplashStates(), (std::vector<std::string>{"consent_pending", "loading", "fading", "finished"}));

    const auto consent = Events("consent");
    ASSERT_FALSE(consent.empty());
    EXPECT_EQ(consent[0]["step"], "info_update");
    // The settings decide which branch applies: a failed update ends the consent steps after one
    // event, and otherwise a form step must follow.
    const bool updateFailed = !c.settings.updateError.empty();
    EXPECT_EQ(consent[0].contains("error"), updateFailed);
    if (updateFailed) {
        EXPECT_EQ(consent.size(), 1u) << "no form after a failed update";
    } else {
        // The form step is recorded even when no form is needed, so two events are expected in
        // that case as well.
        ASSERT_EQ(consent.size(), 2u);
        EXPECT_EQ(consent[1]["step"], "form");
        EXPECT_EQ(consent[1]["can_request_ads"], c.canRequestAds);
        EXPECT_EQ(consent[1].value("error", ""), c.error);
        // A choice is recorded whenever the form was up, including when it was closed without a
        // decision.
        EXPECT_EQ(consent[1].contains("choice"), c.formShown);
    }
    // The advertising starts in each row, failed steps included, so a consent error cannot hold up
    // the game.
    ASSERT_EQ(Events("mediation_start").size(), 1u);
    EXPECT_EQ(Events("mediation_start")[0]["personalised_allowed"], c.personalisedAllowed);
    EXPECT_TRUE(net().mediationSetup().started);
    EXPECT_TRUE(net().bannerNetworkStarted());
}

// Being unable to request ads and being refused personalised ones are separate results. After a
// failed update or form the first is false but personalised adverts stay allowed; closing the form
// makes both false.
INSTANTIATE_TEST_SUITE_P(
    AllAnswers, ConsentPaths,
    ::testing::Values(
        ConsentCase{"NoFormNeeded", {}, false, true, "", true},
        ConsentCase{"UpdateFails", UpdateFailing("offline"), false, false, "", true},
        ConsentCase{"FormFails", FormFailing("no form"), false, false, "no form", true},
        ConsentCase{"Consents", FormAnswered(ConsentAnswerMode::Consent), true, true, "", true},
        ConsentCase{"DoesNotConsent", FormAnswered(ConsentAnswerMode::DoNotConsent), true, true, "", true},
        // Closed without a decision: the start-up goes on, adverts never personalised.
        ConsentCase{"ClosesTheForm", FormAnswered(ConsentAnswerMode::Dismiss), true, false, "", false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SplashTest, TheFormWaitsForThePlayerWhoseTapSettlesConsentAndLetsTheSplashGoOn) {
    Launch(FormAnswered(ConsentAnswerMode::Ask));
    ASSERT_TRUE(FramesUntil([&] { return InLobby() && FormUp(); }));
    // Two seconds without an answer show that the form does not give up or settle by itself.
    Frames(120);
    EXPECT_TRUE(FormUp());
    EXPECT_EQ(splash().state(), LoadingStartManager::SplashState::ConsentPending);
    EXPECT_TRUE(Events("mediation_start").empty()) << "no advert is asked for before consent";
    TapPlay();  // the form covers the lobby
    EXPECT_EQ(gameState(), static_cast<int>(GameState::LOBBY));

    TapButton(FormButton("BtnDoNotConsent"));
    EXPECT_FALSE(FormUp());
    // Half a second is enough, because the fast start applies once consent is settled.
    ASSERT_TRUE(FramesUntil([&] { return SplashFinished(); }, 30));
    ASSERT_EQ(Events("consent").size(), 2u);
    EXPECT_EQ(Events("consent")[1]["choice"], "do_not_consent");
    // Declining is a decision too, so adverts may be requested; closing the form, covered in the
    // next case, is not one.
    EXPECT_EQ(Events("consent")[1]["can_request_ads"], true);
    ASSERT_EQ(Events("mediation_start").size(), 1u);
}

TEST_F(SplashTest, ClosingTheFormWithoutADecisionStartsNonPersonalisedAdvertsWhateverWasStored) {
    ScratchDir dir;
    {
        // An earlier "agree" in the privacy popup.
        Launch({}, true, dir.str());
        // The stored answer is set directly, without going through the popup.
        host->world().prefs().SetInt("agreeGDPR", PopupGDPR::kAgreed);
        // Saved before the host is destroyed, so the second launch finds the answer in the folder.
        host->world().prefs().Save();
        // The sink is detached first so that the shutdown records nothing more, and the trace is
        // emptied last. Otherwise the first launch's mediation_start would be counted with the
        // second's.
        Trace::ClearSink();
        host.reset();
        trace.clear();
    }
    Launch(FormAnswered(ConsentAnswerMode::Ask), true, dir.str());
    ASSERT_TRUE(FramesUntil([&] { return FormUp(); }));
    TapButton(FormButton("BtnClose"));
    ASSERT_TRUE(FramesUntil([&] { return SplashFinished(); }, 30));
    ASSERT_EQ(Events("mediation_start").size(), 1u);
    // The stored agreement is still reported as 1, which shows that it was read and then overruled
    // by the closed form.
    EXPECT_EQ(Events("mediation_start")[0]["agreeGDPR"], 1);
    EXPECT_EQ(Events("mediation_start")[0]["consent"], false);
    EXPECT_EQ(net().mediationSetup().consent, false);
}

TEST_F(SplashTest, InitRunsOncePerLaunchWhateverCallsItAgain) {
    Launch({});
    ASSERT_TRUE(FramesUntil([&] { return SplashFinished(); }, 60));
    // Repeated calls after the splash has finished must neither start the advertising again nor
    // replay the states, hence one start and four splash events below.
    splash().Init();
    splash().Init();
    Frames(5);
    EXPECT_EQ(Events("mediation_start").size(), 1u);
    EXPECT_EQ(Events("splash").size(), 4u);
}

TEST_F(SplashTest, AReturnToTheForegroundShowsTheAppOpenAdvertOnlyAfterTheSplashAndNotStraightAfterAnAdvert) {
    Launch({}, /*fast=*/false);
    ASSERT_TRUE(FramesUntil([&] { return splash().state() == LoadingStartManager::SplashState::Loading; }));
    Frames(60);  // an app-open advert has loaded by now
    // Leaving and returning record one app_state event each, so index 1 is the return, and its
    // app_open field says what was decided about the advert.
    host->SetForeground(false);
    host->SetForeground(true);
    ASSERT_EQ(Events("app_state").size(), 2u);
    EXPECT_EQ(Events("app_state")[1]["app_open"], "splash");
    EXPECT_EQ(AppOpenShows(), 0);

    // The fade shows the loaded advert; it closes by itself after its show time.
    ASSERT_TRUE(FramesUntil([&] { return SplashFinished() && net().showing(); }, 60 * 8));
    host->SetForeground(false);
    host->SetForeground(true);
    // back() is the most recent return; here the advert from the fade is still on screen.
    EXPECT_EQ(Events("app_state").back()["app_open"], "advert_showing");
    ASSERT_TRUE(FramesUntil([&] { return !net().showing(); }, 60 * 4));
    // Leaves again right after the advert closed, which is the return that must not bring up
    // another one.
    host->SetForeground(false);
    host->SetForeground(true);
    EXPECT_EQ(Events("app_state").back()["app_open"], "after_advert");
    // Still one: the advert shown at the fade.
    EXPECT_EQ(AppOpenShows(), 1);

    // Later, away and back: the next app-open advert (loaded after the first closed) shows.
    Frames(120);
    host->SetForeground(false);
    host->SetForeground(true);
    EXPECT_EQ(Events("app_state").back()["app_open"], "asked");
    // "asked" records the request only, so a few frames pass before the advert is counted as
    // shown.
    Frames(2);
    EXPECT_EQ(AppOpenShows(), 2);
}

// A button of the popup, the number it stores under agreeGDPR, and the consent the networks get at
// the next launch: 1 leads to true, 2 to false.
struct PrivacyCase {
    const char* button;
    int stored;
    bool consentNextLaunch;
};

class PrivacyAnswers : public SplashTest, public ::testing::WithParamInterface<PrivacyCase> {};

TEST_P(PrivacyAnswers, TheSettingsPrivacyPopupStoresTheAnswerWhichTheNextLaunchPassesToTheNetworks) {
    const PrivacyCase& c = GetParam();
    ScratchDir dir;
    Launch({}, true, dir.str());
    // The splash has to be finished as well, since it blocks taps on the lobby.
    ASSERT_TRUE(FramesUntil([&] { return InLobby() && SplashFinished(); }));
    TapButton(*gm().uiController->uiMainLobby->btnSetting.Get());
    UISetting& settings = *host->world().FindObjectOfType<UISetting>();
    TapButton(ButtonAt(settings, "Panel/BtnPrivacy"));
    PopupGDPR* popup = host->world().FindObjectOfType<PopupGDPR>();
    // An ASSERT, because popup is dereferenced from here on.
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(popup->IsShow());
    TapButton(ButtonAt(*popup, std::string("Panel/") + c.button));
    EXPECT_FALSE(popup->IsShow());
    EXPECT_EQ(host->world().prefs().GetInt("agreeGDPR"), c.stored);
    ASSERT_EQ(Events("consent_answer").size(), 1u);
    EXPECT_EQ(Events("consent_answer")[0]["agreeGDPR"], c.stored);
    // This run's networks keep what they were told at their start.
    EXPECT_EQ(net().mediationSetup().consent, false);

    // The trace is detached and emptied around the shutdown so that the counts below concern the
    // second launch. Preferences are not saved explicitly here: the answer has to reach the folder
    // through the game itself.
    Trace::ClearSink();
    host.reset();
    trace.clear();
    Launch({}, true, dir.str());
    // No form is needed in this launch, so the consent passed on depends on the stored answer.
    ASSERT_TRUE(FramesUntil([&] { return SplashFinished(); }, 60));
    ASSERT_EQ(Events("mediation_start").size(), 1u);
    EXPECT_EQ(Events("mediation_start")[0]["consent"], c.consentNextLaunch);
    EXPECT_EQ(net().mediationSetup().consent, c.consentNextLaunch);
}

// The case names drop the three letters "Btn", giving Agree and NoAgree.
INSTANTIATE_TEST_SUITE_P(BothButtons, PrivacyAnswers,
                         ::testing::Values(PrivacyCase{"BtnAgree", 1, true}, PrivacyCase{"BtnNoAgree", 2, false}),
                         [](const auto& info) { return std::string(info.param.button).substr(3); });

}  // namespace
}  // namespace vexaroo
