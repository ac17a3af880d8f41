/*
 * Brings analytics up in two stages: a dependency check that may answer from another thread, then
 * a start-up on the main thread. The two meet only in a shared atomic value, which the check
 * stores and a per-frame routine polls until it leaves Verifying. Success leads to the start-up,
 * which opens the gate, starts remote configuration and sends the user properties; an error ends
 * the routine with the gate still shut.
 */
#include "services/game_service.hpp"

#include <chrono>
#include <exception>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/log.hpp"
#include "engine/core/world.hpp"
#include "engine/prefs/pref_store.hpp"
#include "services/analytics.hpp"
#include "services/analytics_service.hpp"
#include "services/brivo_config.hpp"
#include "services/brivo_remote_config.hpp"

namespace vexaroo {

int DayOfYear(const LocalDateTime& date) {
    const LocalDateTime newYear{date.year, 1, 1, 0, 0, 0};
    // Both times are midnights, so the division leaves no fraction. March 1 of a leap year is 60
    // days after January 1 and gives 61.
    return static_cast<int>((ToSerialSeconds(StartOfDay(date)) - ToSerialSeconds(newYear)) / 86400) + 1;
}

void GameService::Start() {
    IAnalyticsService* service = BoundAnalyticsService();
    try {
        if (!service) throw std::runtime_error("no analytics service is bound");
        // The answer may come from a worker thread: it stores the readiness value and nothing else.
        service->CheckAndFixDependencies([ready = ready_](DependencyStatus status) {
            // The release store pairs with the acquire load in firebaseReady.
            ready->store(status == DependencyStatus::Available ? VerifyFirebase::Done : VerifyFirebase::Error,
                         std::memory_order_release);
        });
    } catch (const std::exception& e) {
        // The polling routine is not started on this path, so the failure is logged here.
        ready_->store(VerifyFirebase::Error, std::memory_order_release);
        engine::Log::Error(std::string("analytics: dependency check failed: ") + e.what());
        return;
    }
    StartCoroutine(WatchReadiness());
}

engine::Routine GameService::WatchReadiness() {
    while (firebaseReady() == VerifyFirebase::Verifying) co_await engine::NextFrame{};
    if (firebaseReady() == VerifyFirebase::Error) {
        engine::Log::Error("analytics: dependencies are not available; analytics stays off for this launch");
        co_return;
    }
    StartUp();
}

int GameService::CurrentLevel() const {
    if (currentLevel) return currentLevel();
    const std::string text = world().prefs().GetString("DataLevel");
    if (text.empty()) return 1;
    // With exceptions switched off, malformed text gives a discarded value, which is not an
    // object, so the level falls back to 1.
    const nlohmann::json record = nlohmann::json::parse(text, nullptr, false);
    if (record.is_object())
        if (auto it = record.find("level"); it != record.end() && it->is_number_integer()) return it->get<int>();
    return 1;
}

void GameService::StartUp() {
    if (startUpRan_) return;
    // Set before the work, so a start-up that throws is not tried again.
    startUpRan_ = true;
    try {
        // Opened before the properties are set, since Analytics operations do nothing while it is
        // false; the handler below shuts it again.
        FirebaseInitialized = true;
        BrivoRemoteConfig::RemoteConfigFirebaseInit();
        BrivoRemoteConfig::FetchData();
        IAnalyticsService* service = BoundAnalyticsService();
        if (!service) throw std::runtime_error("the analytics service went away");
        service->SetCollectionEnabled(true);
        Analytics::SetUserProperty(Analytics::kLastLogin, std::to_string(DayOfYear(Now())));
        Analytics::SetUserProperty(Analytics::kAppVersion, std::to_string(BrivoConfig::versionCode));
        Analytics::SetUserProperty(Analytics::kCurrentLevel, std::to_string(CurrentLevel()));
        service->SetSessionTimeout(std::chrono::minutes(kSessionTimeoutMinutes));
    } catch (const std::exception& e) {
        FirebaseInitialized = false;
        engine::Log::Error(std::string("analytics: start-up failed: ") + e.what());
    }
}

}  // namespace vexaroo
