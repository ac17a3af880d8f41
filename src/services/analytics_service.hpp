#pragma once
// The analytics back end: named events with JSON parameters, user properties, a collection switch and a
// visit timeout, behind a small interface so the game never depends on where the records go.
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

#include <nlohmann/json.hpp>

#include "services/analytics_store.hpp"

namespace vexaroo {

enum class DependencyStatus { Available, Unavailable };

class IAnalyticsService {
public:
    using DependencyCallback = std::function<void(DependencyStatus)>;
    virtual ~IAnalyticsService() = default;

    // Checks (and repairs) what the back end needs. The answer may arrive on any thread, so it must only
    // store a result for the main thread to read. Throws when the request cannot even be made.
    virtual void CheckAndFixDependencies(DependencyCallback onAnswer) = 0;
    virtual void SetCollectionEnabled(bool on) = 0;
    // After this long without activity a new visit is counted.
    virtual void SetSessionTimeout(std::chrono::seconds timeout) = 0;
    // Parameters keep the order they were added in (some reports are read in that order).
    virtual void LogEvent(std::string_view name, const nlohmann::ordered_json& params) = 0;
    virtual void SetUserProperty(std::string_view key, std::string_view value) = 0;
};

// The service the game talks to; the host binds it before the first frame and keeps it alive while bound.
void BindAnalyticsService(IAnalyticsService* service);
IAnalyticsService* BoundAnalyticsService();

// How the dependency check of the recording service answers.
struct DependencyCheckScript {
    enum class Mode { Available, Unavailable, RequestFails };
    Mode mode = Mode::Available;
    // Before the answer comes from the worker thread (zero: at once, still from the worker).
    std::chrono::milliseconds delay{0};
};

// Our own back end: every event and user property goes to the durable store (and to the game trace).
// Events are dropped while collection is off. Main-thread only, except the dependency answer.
class RecordingAnalyticsService : public IAnalyticsService {
public:
    explicit RecordingAnalyticsService(std::string storePath, DependencyCheckScript check = {});
    // Joins the dependency worker, cutting its delay short; an answer not yet given is never given.
    ~RecordingAnalyticsService() override;
    RecordingAnalyticsService(const RecordingAnalyticsService&) = delete;
    RecordingAnalyticsService& operator=(const RecordingAnalyticsService&) = delete;

    void SetDependencyCheck(DependencyCheckScript check) { check_ = check; }

    void CheckAndFixDependencies(DependencyCallback onAnswer) override;
    void SetCollectionEnabled(bool on) override { collectionEnabled_ = on; }
    void SetSessionTimeout(std::chrono::seconds timeout) override { sessionTimeout_ = timeout; }
    void LogEvent(std::string_view name, const nlohmann::ordered_json& params) override;
    void SetUserProperty(std::string_view key, std::string_view value) override;

    bool collectionEnabled() const { return collectionEnabled_; }
    std::chrono::seconds sessionTimeout() const { return sessionTimeout_; }
    AnalyticsStore& store() { return store_; }

private:
    void StopWorker();

    AnalyticsStore store_;
    DependencyCheckScript check_;
    bool collectionEnabled_ = true;
    std::chrono::seconds sessionTimeout_{30 * 60};

    std::thread worker_;
    std::mutex stopMutex_;
    std::condition_variable stopSignal_;
    bool stopping_ = false;
};

// Local "yyyy-MM-ddTHH:mm:ss" of the game clock (vexaroo::Now), as records are stamped.
std::string RecordTimestamp();

}  // namespace vexaroo
