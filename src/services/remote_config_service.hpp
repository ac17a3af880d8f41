#pragma once
// Remote configuration: tuning values published outside the build, fetched, activated, and read by key.
//
// Every continuation (defaults set, fetch finished, activation done) runs on the main thread at the start
// of a later frame (World::Post), never inside the call, so callers may touch game state freely. A service
// that is destroyed drops every continuation still on its way. Main-thread only otherwise.
#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/date_time.hpp"

namespace engine {
class World;
class IPrefStore;
}  // namespace engine

namespace vexaroo {

using ConfigValues = std::map<std::string, std::string, std::less<>>;

enum class LastFetchStatus { NoFetchYet, Success, Failure, Pending };
enum class FetchFailureReason { None, Throttled, Error };
// How an asynchronous fetch ended, as its caller sees it (separate from the last fetch status).
enum class FetchOutcome { Completed, Failed, Cancelled };

struct RemoteFetchInfo {
    LastFetchStatus status = LastFetchStatus::NoFetchYet;
    FetchFailureReason reason = FetchFailureReason::None;  // meaningful when status is Failure
    std::optional<LocalDateTime> fetchTime;                // of the last successful fetch from the source
    std::optional<LocalDateTime> throttledUntil;           // when the reason is Throttled
    std::string error;                                     // when the reason is Error
};

// The service's boolean reading of a published text: "true"/"1"/"yes"/"on" and "false"/"0"/"no"/"off"/""
// (any letter case); anything else is not a boolean.
std::optional<bool> ReadConfigBool(std::string_view text);

enum class ConfigValueSource { Default, Remote };
struct ConfigValue {
    std::string text;
    ConfigValueSource source = ConfigValueSource::Remote;
    std::optional<bool> AsBool() const { return ReadConfigBool(text); }
};

class IRemoteConfigService {
public:
    virtual ~IRemoteConfigService() = default;
    // In-app defaults: answered for keys that no activated value covers.
    virtual void SetDefaults(ConfigValues defaults, std::function<void()> onDone) = 0;
    // A fetch within cacheExpiration of the last successful one answers from the cache.
    virtual void Fetch(std::chrono::seconds cacheExpiration, std::function<void(FetchOutcome)> onDone) = 0;
    // Makes the last fetched values the active ones; onDone says whether anything changed.
    virtual void Activate(std::function<void(bool changed)> onDone) = 0;
    virtual RemoteFetchInfo info() const = 0;
    // Keys with a value (active or default), sorted.
    virtual std::vector<std::string> Keys() const = 0;
    // The active value of key, else its default; nothing when neither exists.
    virtual std::optional<ConfigValue> GetValue(std::string_view key) const = 0;
};

// Where published values come from. Load answers on the main thread (through World::Post), never inside
// the call; an implementation that is destroyed drops its answer.
struct RemoteConfigLoad {
    std::optional<ConfigValues> values;  // empty on failure
    std::string error;
};
class IRemoteConfigSource {
public:
    virtual ~IRemoteConfigSource() = default;
    virtual void Load(std::function<void(RemoteConfigLoad)> onDone) = 0;
};

// The service the game ships with: values from a source, cache and active values kept in the preference
// store (so the values of an earlier launch stay in use until a fetch succeeds), fetches throttled so a
// misbehaving caller cannot hammer the source.
class RemoteConfigService : public IRemoteConfigService {
public:
    // Preference keys of the persisted state.
    static constexpr const char* kActiveKey = "remote_config.active";
    static constexpr const char* kFetchedKey = "remote_config.fetched";
    static constexpr const char* kFetchTimeKey = "remote_config.fetch_time";
    // At most this many fetches reach the source within one throttle window.
    static constexpr int kMaxSourceFetchesPerWindow = 5;
    static constexpr std::int64_t kThrottleWindowSeconds = 3600;

    // The store and world must outlive the service. An empty clock reads vexaroo::Now().
    RemoteConfigService(engine::World& world, engine::IPrefStore& store, std::unique_ptr<IRemoteConfigSource> source,
                        NowFunction clock = {});
    ~RemoteConfigService() override;
    RemoteConfigService(const RemoteConfigService&) = delete;
    RemoteConfigService& operator=(const RemoteConfigService&) = delete;

    void SetDefaults(ConfigValues defaults, std::function<void()> onDone) override;
    void Fetch(std::chrono::seconds cacheExpiration, std::function<void(FetchOutcome)> onDone) override;
    void Activate(std::function<void(bool changed)> onDone) override;
    RemoteFetchInfo info() const override;
    std::vector<std::string> Keys() const override;
    std::optional<ConfigValue> GetValue(std::string_view key) const override;

    IRemoteConfigSource& source() { return *source_; }

private:
    void Later(std::function<void()> work);
    LocalDateTime Current() const;
    void FinishLoad(RemoteConfigLoad load, std::function<void(FetchOutcome)> onDone);
    void LoadPersisted();

    engine::World& world_;
    engine::IPrefStore& store_;
    std::unique_ptr<IRemoteConfigSource> source_;
    NowFunction clock_;
    std::shared_ptr<char> alive_ = std::make_shared<char>();

    ConfigValues defaults_;
    ConfigValues active_;
    std::optional<ConfigValues> fetched_;
    std::optional<LocalDateTime> lastSuccess_;
    std::deque<std::int64_t> sourceFetches_;  // serial seconds of recent fetches that reached the source
    int inFlight_ = 0;
    RemoteFetchInfo last_;
};

}  // namespace vexaroo
