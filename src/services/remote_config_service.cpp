/*
 * Keeps configuration values in three layers: defaults_, the last fetched set and the active set.
 * Fetch refreshes only the fetched set, Activate copies it over the active one, and GetValue reads
 * active before default, so fetched values stay invisible until activated. fetched_ and
 * lastSuccess_ are either both set or both empty, which the freshness test relies on. Fetched and
 * active values are saved to the store whenever they change, and the constructor restores them.
 */
#include "services/remote_config_service.hpp"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/core/log.hpp"
#include "engine/core/world.hpp"
#include "engine/prefs/pref_store.hpp"
#include "foundation/json_fields.hpp"

namespace vexaroo {
namespace {

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    // The casts matter: tolower is undefined for a negative char.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

std::string ToJsonText(const ConfigValues& values) {
    nlohmann::json doc = nlohmann::json::object();
    for (const auto& [key, value] : values) doc[key] = value;
    return doc.dump();
}

// One value that is not a string rejects the whole text, so a damaged entry never leaves a partial
// set in use. ToJsonText writes only strings.
std::optional<ConfigValues> FromJsonText(const std::string& text) {
    DataFaults faults;
    const std::optional<nlohmann::json> parsed = ParseJsonDocument(text, "stored remote config", faults);
    if (!parsed || !parsed->is_object()) return std::nullopt;
    const nlohmann::json& doc = *parsed;
    ConfigValues values;
    for (const auto& [key, value] : doc.items()) {
        if (!value.is_string()) return std::nullopt;
        values.emplace(key, value.get<std::string>());
    }
    return values;
}

}  // namespace

// Nothing is trimmed, so " true" gives no answer, just as "2" does.
std::optional<bool> ReadConfigBool(std::string_view text) {
    for (std::string_view yes : {"true", "1", "yes", "on"})
        if (EqualsIgnoreCase(text, yes)) return true;
    for (std::string_view no : {"false", "0", "no", "off", ""})
        if (EqualsIgnoreCase(text, no)) return false;
    return std::nullopt;
}

RemoteConfigService::RemoteConfigService(engine::World& world, engine::IPrefStore& store,
                                         std::unique_ptr<IRemoteConfigSource> source, NowFunction clock)
    : world_(world), store_(store), source_(std::move(source)), clock_(std::move(clock)) {
    LoadPersisted();
}

RemoteConfigService::~RemoteConfigService() = default;

void RemoteConfigService::LoadPersisted() {
    if (store_.HasKey(kActiveKey)) {
        if (auto values = FromJsonText(store_.GetString(kActiveKey)))
            active_ = std::move(*values);
        else
            engine::Log::Warning("remote config: stored active values are unreadable; starting without them");
    }
    if (store_.HasKey(kFetchedKey)) fetched_ = FromJsonText(store_.GetString(kFetchedKey));
    if (store_.HasKey(kFetchTimeKey)) {
        const std::string text = store_.GetString(kFetchTimeKey);
        std::int64_t serial = 0;
        // The whole text must be a positive number: "12x" parses as 12 but stops before the end
        // and is ignored.
        const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), serial);
        if (ec == std::errc() && end == text.data() + text.size() && serial > 0)
            lastSuccess_ = FromSerialSeconds(serial);
    }
    // A cache without its time (or the reverse) cannot be trusted to be fresh.
    if (!fetched_ || !lastSuccess_) {
        fetched_.reset();
        lastSuccess_.reset();
    }
    last_.fetchTime = lastSuccess_;
}

LocalDateTime RemoteConfigService::Current() const { return clock_ ? clock_() : Now(); }

// The job holds only a weak reference to alive_, which expires with the service, so work never
// runs against a destroyed this.
void RemoteConfigService::Later(std::function<void()> work) {
    world_.Post([alive = std::weak_ptr<char>(alive_), work = std::move(work)] {
        if (alive.expired()) return;
        work();
    });
}

void RemoteConfigService::SetDefaults(ConfigValues defaults, std::function<void()> onDone) {
    // Replaces the earlier defaults as a whole and at once; only the callback waits for a later
    // frame.
    defaults_ = std::move(defaults);
    Later([onDone = std::move(onDone)] {
        if (onDone) onDone();
    });
}

void RemoteConfigService::Fetch(std::chrono::seconds cacheExpiration, std::function<void(FetchOutcome)> onDone) {
    // Each path below takes this back before it calls onDone, so the callback sees the finished
    // status in info() unless another fetch is still running.
    ++inFlight_;
    const std::int64_t now = ToSerialSeconds(Current());

    // With a success at 1000 and an expiration of 600, a call at 1599 uses the cache and one at
    // 1600 does not. The last condition refuses the cache when the clock has been set back before
    // the last success. An expiration of 0 always goes past the cache.
    if (fetched_ && lastSuccess_ && now - ToSerialSeconds(*lastSuccess_) < cacheExpiration.count() &&
        now >= ToSerialSeconds(*lastSuccess_)) {
        Later([this, onDone = std::move(onDone)] {
            --inFlight_;
            last_.status = LastFetchStatus::Success;
            last_.reason = FetchFailureReason::None;
            if (onDone) onDone(FetchOutcome::Completed);
        });
        return;
    }

    // A sliding window: with fetches at 0, 10, 20, 30 and 40, a sixth at 100 is refused until
    // 3600, when the first one leaves the queue. The times live in memory only, so a new service
    // starts with an empty window.
    while (!sourceFetches_.empty() && now - sourceFetches_.front() >= kThrottleWindowSeconds)
        sourceFetches_.pop_front();
    if (static_cast<int>(sourceFetches_.size()) >= kMaxSourceFetchesPerWindow) {
        const LocalDateTime until = FromSerialSeconds(sourceFetches_.front() + kThrottleWindowSeconds);
        Later([this, until, onDone = std::move(onDone)] {
            --inFlight_;
            last_.status = LastFetchStatus::Failure;
            last_.reason = FetchFailureReason::Throttled;
            last_.throttledUntil = until;
            if (onDone) onDone(FetchOutcome::Failed);
        });
        return;
    }
    // Recorded before the answer is known, so failed loads use up the allowance too, while cache
    // answers and refused calls do not.
    sourceFetches_.push_back(now);
    // The source answers through World::Post and drops its answer when destroyed, and it dies with us.
    source_->Load([this, onDone = std::move(onDone)](RemoteConfigLoad load) mutable {
        FinishLoad(std::move(load), std::move(onDone));
    });
}

void RemoteConfigService::FinishLoad(RemoteConfigLoad load, std::function<void(FetchOutcome)> onDone) {
    --inFlight_;
    // A failure leaves fetched_, lastSuccess_ and the active values alone, so the earlier ones
    // remain usable.
    if (!load.values) {
        last_.status = LastFetchStatus::Failure;
        last_.reason = FetchFailureReason::Error;
        last_.error = load.error;
        engine::Log::Warning("remote config: fetch failed: " + load.error);
        if (onDone) onDone(FetchOutcome::Failed);
        return;
    }
    fetched_ = std::move(load.values);
    // Read again instead of reusing the request's time, so freshness counts from the arrival of
    // the values.
    lastSuccess_ = Current();
    store_.SetString(kFetchedKey, ToJsonText(*fetched_));
    store_.SetString(kFetchTimeKey, std::to_string(ToSerialSeconds(*lastSuccess_)));
    last_.status = LastFetchStatus::Success;
    last_.reason = FetchFailureReason::None;
    last_.error.clear();
    last_.fetchTime = lastSuccess_;
    if (onDone) onDone(FetchOutcome::Completed);
}

// The comparison runs inside the posted job, so it sees whatever fetched_ holds by then. The set
// is replaced, not merged: a key absent from the fetched values falls back to its default. Without
// a difference nothing is stored and onDone gets false.
void RemoteConfigService::Activate(std::function<void(bool)> onDone) {
    Later([this, onDone = std::move(onDone)] {
        bool changed = false;
        if (fetched_ && *fetched_ != active_) {
            active_ = *fetched_;
            store_.SetString(kActiveKey, ToJsonText(active_));
            changed = true;
        }
        if (onDone) onDone(changed);
    });
}

RemoteFetchInfo RemoteConfigService::info() const {
    RemoteFetchInfo out = last_;
    // Pending is laid over a copy, so last_ keeps the previous outcome for when the count returns
    // to zero.
    if (inFlight_ > 0) out.status = LastFetchStatus::Pending;
    return out;
}

std::vector<std::string> RemoteConfigService::Keys() const {
    std::vector<std::string> keys;
    keys.reserve(active_.size() + defaults_.size());
    for (const auto& entry : active_) keys.push_back(entry.first);
    // A key in both maps is listed once. Each map is sorted by itself, but the two runs joined are
    // not, hence the sort.
    for (const auto& entry : defaults_)
        if (!active_.contains(entry.first)) keys.push_back(entry.first);
    std::sort(keys.begin(), keys.end());
    return keys;
}

std::optional<ConfigValue> RemoteConfigService::GetValue(std::string_view key) const {
    // Presence decides, not content: an active empty text still hides the default.
    if (auto it = active_.find(key); it != active_.end()) return ConfigValue{it->second, ConfigValueSource::Remote};
    if (auto it = defaults_.find(key); it != defaults_.end())
        return ConfigValue{it->second, ConfigValueSource::Default};
    return std::nullopt;
}

}  // namespace vexaroo
