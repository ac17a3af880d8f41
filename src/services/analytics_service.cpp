/*
 * Holds the pointer to the bound analytics service and implements the recording one on top of the
 * durable store. Events are turned into JSON text, traced and stored with a time and frame number.
 * The dependency check answers from a worker thread, which the next check or the destructor stops
 * and joins.
 */
#include "services/analytics_service.hpp"

#include <cstdio>
#include <stdexcept>
#include <utility>

#include "engine/core/world.hpp"
#include "foundation/date_time.hpp"
#include "game/trace.hpp"

namespace vexaroo {
namespace {
IAnalyticsService* g_bound = nullptr;

std::int64_t CurrentFrame() {
    const engine::World* world = engine::World::Current();
    return world ? world->time().frameCount() : 0;
}
}  // namespace

void BindAnalyticsService(IAnalyticsService* service) { g_bound = service; }
IAnalyticsService* BoundAnalyticsService() { return g_bound; }

std::string RecordTimestamp() {
    const LocalDateTime t = Now();
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d", t.year, t.month, t.day, t.hour, t.minute,
                  t.second);
    return text;
}

RecordingAnalyticsService::RecordingAnalyticsService(std::string storePath, DependencyCheckScript check)
    : store_(std::move(storePath)), check_(check) {}

// The worker uses this object's mutex and signal, so it must be joined before the members go.
RecordingAnalyticsService::~RecordingAnalyticsService() { StopWorker(); }

void RecordingAnalyticsService::StopWorker() {
    {
        // Setting the flag under the mutex keeps the worker from missing the signal between
        // testing the flag and going to sleep.
        std::lock_guard lock(stopMutex_);
        stopping_ = true;
    }
    stopSignal_.notify_all();
    if (worker_.joinable()) worker_.join();
    // Reset only after the join; left true, it would make the next worker return without an
    // answer.
    stopping_ = false;
}

void RecordingAnalyticsService::CheckAndFixDependencies(DependencyCallback onAnswer) {
    if (check_.mode == DependencyCheckScript::Mode::RequestFails)
        throw std::runtime_error("the dependency check could not be started");
    // Assigning to a thread that is still joinable would terminate the program.
    StopWorker();
    const DependencyStatus answer = check_.mode == DependencyCheckScript::Mode::Available
                                        ? DependencyStatus::Available
                                        : DependencyStatus::Unavailable;
    worker_ = std::thread([this, delay = check_.delay, answer, onAnswer = std::move(onAnswer)] {
        {
            std::unique_lock lock(stopMutex_);
            if (stopSignal_.wait_for(lock, delay, [this] { return stopping_; })) return;
        }
        if (onAnswer) onAnswer(answer);
    });
}

void RecordingAnalyticsService::LogEvent(std::string_view name, const nlohmann::ordered_json& params) {
    if (!collectionEnabled_) return;
    // A null JSON value would be written as "null", so it is stored as an empty object instead.
    const std::string paramsJson = params.is_null() ? std::string("{}") : params.dump();
    if (Trace::Enabled())
        Trace::Event("analytics", {{"name", name}, {"params", nlohmann::json::parse(paramsJson)}});
    store_.RecordEvent(name, paramsJson, RecordTimestamp(), CurrentFrame());
}

void RecordingAnalyticsService::SetUserProperty(std::string_view key, std::string_view value) {
    // The collection switch is not consulted here; it holds back events only.
    store_.SetUserProperty(key, value, RecordTimestamp());
}

}  // namespace vexaroo
