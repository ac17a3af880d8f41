/*
 * Sets up and tears down the state that advert tests share, and gives them short ways to drive
 * frames and read results. The fixture binds an in-memory event recorder and a trace sink when it
 * is constructed. A test then calls Launch to build the advertising objects and the UI, moves time
 * on with Frames or Seconds, and checks what was collected. Much of the advertising state is
 * static, so it is reset both before and after a test. The accessors to the stack and the dialog
 * need Launch to have run first.
 */
#pragma once
// A world with the whole advertising stack on our advert network: facade, mediation, banner and app-open
// controllers, the message dialog and the waiting overlay, analytics recorded in memory with its gate
// open, and the game trace collected.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "content/ads_ui.hpp"
#include "engine/core/world.hpp"
#include "engine/net/fake_network.hpp"
#include "engine/ui/ui_model.hpp"
#include "game/trace.hpp"
#include "services/ads/ad_manager.hpp"
#include "services/ads/ads_config.hpp"
#include "services/ads/advertising_prefab.hpp"
#include "services/ads/app_open_ad_manager.hpp"
#include "services/ads/attribution_stand_in.hpp"
#include "services/ads/iron_source_controller.hpp"
#include "services/ads/popup_dialog_canvas.hpp"
#include "services/ads/sdk_manager.hpp"
#include "services/ads/sim_ad_network.hpp"
#include "services/ads/talvo_ad_manager.hpp"
#include "services/ads/waiting_canvas.hpp"
#include "services/analytics_service.hpp"
#include "services/game_service.hpp"

namespace adstest {

struct LoggedEvent {
    std::string name;
    nlohmann::ordered_json params;
};

// Keeps every event in memory; its dependency check never answers (the test opens the gate itself).
class MemoryAnalytics : public vexaroo::IAnalyticsService {
public:
    void CheckAndFixDependencies(DependencyCallback) override {}
    void SetCollectionEnabled(bool) override {}
    void SetSessionTimeout(std::chrono::seconds) override {}
    // The name arrives as a view, so it is copied into an owned string that outlives the call.
    void LogEvent(std::string_view name, const nlohmann::ordered_json& params) override {
        events.push_back({std::string(name), params});
    }
    void SetUserProperty(std::string_view, std::string_view) override {}

    // The empty default prefix matches every name, so Names() lists all events in the order they
    // were logged.
    std::vector<std::string> Names(std::string_view prefix = {}) const {
        std::vector<std::string> out;
        for (const auto& e : events)
            if (e.name.starts_with(prefix)) out.push_back(e.name);
        return out;
    }
    // Matches the whole name, unlike Names, and returns copies that stay valid when later events
    // grow the vector.
    std::vector<LoggedEvent> Named(std::string_view name) const {
        std::vector<LoggedEvent> out;
        for (const auto& e : events)
            if (e.name == name) out.push_back(e);
        return out;
    }

    std::vector<LoggedEvent> events;
};

// Called from both ends of the fixture: at the start against state left by other tests, at the end
// so nothing static keeps pointing into a dead world.
inline void ResetAdStatics() {
    vexaroo::TalvoAdManager::ResetForTests();
    vexaroo::SdkManager::Instance().ResetForTests();
    vexaroo::AttributionStandIn::ResetForTests();
    vexaroo::AppOpenAdManager::ResetForTests();
}

// Short load and show times so a test runs in a few hundred frames.
inline vexaroo::SimAdNetworkSettings FastNetwork() {
    vexaroo::SimAdNetworkSettings s;
    for (auto kind : {vexaroo::SimAdKind::RewardedVideo, vexaroo::SimAdKind::Interstitial, vexaroo::SimAdKind::Banner,
                      vexaroo::SimAdKind::CollapsibleBanner, vexaroo::SimAdKind::AppOpen})
        s.unit(kind).loadSeconds = 0.1f;
    // A showing that lasts 1 second takes 60 frames of the fixture, the half-second ones 30.
    s.rewardedVideo.showSeconds = 1.0f;
    s.interstitial.showSeconds = 0.5f;
    s.appOpen.showSeconds = 0.5f;
    s.inGameImpressionSeconds = 0;
    return s;
}

class AdsWorld : public testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    AdsWorld() {
        world.MakeCurrent();
        ResetAdStatics();
        auto net = std::make_unique<engine::FakeNetwork>(world);
        // The raw pointer must be taken before the move, which leaves net empty; the world owns
        // the network from then on.
        reachability = net.get();
        world.SetNetwork(std::move(net));
        vexaroo::BindAnalyticsService(&analytics);
        gameService = &world.CreateObject("GameService").AddComponent<vexaroo::GameService>();
        // MemoryAnalytics drops the dependency callback, so no answer would ever open the gate;
        // setting the flag here does it by hand.
        gameService->FirebaseInitialized = true;
        // The sink captures this, so the destructor has to clear it before the fixture's members
        // go.
        vexaroo::Trace::SetSink([this](const nlohmann::json& e) { traced.push_back(e); });
    }
    // Runs before the members are destroyed, so the sink and the analytics binding are cut while
    // their targets still exist.
    ~AdsWorld() override {
        vexaroo::Trace::ClearSink();
        vexaroo::BindAnalyticsService(nullptr);
        ResetAdStatics();
    }

    // Builds and starts the stack, then lets the first loads come in.
    void Launch(vexaroo::SimAdNetworkSettings settings = FastNetwork(), bool start = true) {
        vexaroo::AdsConfig config;
        config.network = std::move(settings);
        ads = std::make_unique<vexaroo::AdvertisingObjects>(vexaroo::CreateAdvertising(world, config));
        engine::GameObject& canvas = engine::ui::CreateCanvas(world, "Canvas");
        ui = std::make_unique<vexaroo::AdsUi>(vexaroo::BuildAdsUi(canvas.transform()));
        // With start false the objects and UI exist but Init has not run, so a test can arrange
        // things first and start the stack itself.
        if (!start) return;
        vexaroo::TalvoAdManager::Init();
        // 0.3 s is 18 frames, three times the 0.1 s load time of FastNetwork; slower settings need
        // more waiting in the test.
        Seconds(0.3f);
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Step(kFrame);
    }
    // Rounds up to whole frames: 0.1 s gives 6, and 0.11 s is 6.6 frames, plus 0.999 is 7.599, cut
    // to 7.
    void Seconds(float s) { Frames(static_cast<int>(s / kFrame + 0.999f)); }

    vexaroo::SimAdNetwork& net() { return ads->network; }
    vexaroo::AdManager& facade() { return ads->facade; }
    vexaroo::IronSourceController& mediation() { return ads->mediation; }

    void GoOffline() { reachability->SetReachability(engine::Reachability::NotReachable); }

    // Entries without an "event" key read as an empty string and so match no real name.
    std::vector<nlohmann::json> Traced(std::string_view name) const {
        std::vector<nlohmann::json> out;
        for (const auto& e : traced)
            if (e.value("event", "") == name) out.push_back(e);
        return out;
    }
    // "kind:placement:outcome" of every "ad" event.
    std::vector<std::string> AdOutcomes() const {
        std::vector<std::string> out;
        for (const auto& e : Traced("ad"))
            out.push_back(e.value("kind", "") + ":" + e.value("placement", "") + ":" + e.value("outcome", ""));
        return out;
    }
    // Needs both a visible dialog and the exact text, so a message left over in a hidden dialog
    // does not count.
    bool DialogShows(std::string_view text) const {
        return ui->dialog.IsShow() && ui->dialog.message() == text;
    }

    MemoryAnalytics analytics;  // outlives the world
    engine::World world;
    // Not owned: it points at the network held by the world, and GoOffline uses it to change
    // reachability.
    engine::FakeNetwork* reachability = nullptr;
    vexaroo::GameService* gameService = nullptr;
    std::vector<nlohmann::json> traced;
    // Empty until Launch. Being declared after the world, ads and ui are destroyed before it.
    std::unique_ptr<vexaroo::AdvertisingObjects> ads;
    std::unique_ptr<vexaroo::AdsUi> ui;
};

}  // namespace adstest
