/*
 * Answers typed lookups of remote values from the bound service, falling back to the caller's
 * default when no usable value is found. The host binds a service, the one-time start-up sets its
 * defaults, and the continuation of that call opens the gate that lookups pass through. A fetch
 * then asks for newer values and activates them once the service reports success. The state is
 * static and shared, so continuations first compare the generation they captured with the current
 * one and do nothing when the two differ.
 */
#include "services/brivo_remote_config.hpp"

#include <cctype>
#include <charconv>
#include <cmath>
#include <string>

#include "engine/core/log.hpp"
#include "foundation/date_time.hpp"

namespace vexaroo {
namespace {

std::string_view Trim(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    return s;
}

// The whole text must be the number (surrounding blanks aside); a leading '+' is allowed.
template <class T>
std::optional<T> ParseWhole(std::string_view text) {
    text = Trim(text);
    // from_chars rejects a leading '+', so it is dropped here: "+5" reads as 5. "+-5" keeps its
    // plus and fails, where dropping it would have read as -5; a lone "+" fails too.
    if (text.size() > 1 && text.front() == '+' && text[1] != '-') text.remove_prefix(1);
    if (text.empty()) return std::nullopt;
    T value{};
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Overflow shows in ec and trailing text in end. For int, "3000000000" is out of range and
    // "12abc" stops after "12", so both give nullopt rather than a partial number.
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// The one gate of the typed getters: before the defaults are set the service is not even asked.
std::optional<ConfigValue> Lookup(IRemoteConfigService* service, std::string_view key) {
    if (!BrivoRemoteConfig::InitSuccess || !service) return std::nullopt;
    return service->GetValue(key);
}

}  // namespace

void BrivoRemoteConfig::Bind(IRemoteConfigService* service) {
    // A newly bound service has had no defaults set yet: start-up runs again for it.
    service_ = service;
    isInit = false;
    InitSuccess = false;
    ++generation_;
}

void BrivoRemoteConfig::ResetForTests() {
    isInit = false;
    InitSuccess = false;
    service_ = nullptr;
    ++generation_;
}

void BrivoRemoteConfig::RemoteConfigFirebaseInit() {
    if (isInit) return;
    // Set before the service check, so a start-up with nothing bound still counts as the one run;
    // Bind clears the flag for the next service.
    isInit = true;
    if (!service_) {
        engine::Log::Error("remote config: no service bound; every lookup answers its default");
        return;
    }
    // The call sites hold the effective defaults, so the service's own map stays empty.
    service_->SetDefaults({}, [generation = generation_] {
        if (generation != generation_) return;
        engine::Log::Info("RemoteConfig configured and ready!");
        InitSuccess = true;
    });
}

void BrivoRemoteConfig::FetchData() {
    engine::Log::Info("Fetching data...");
    if (!service_) {
        engine::Log::Error("remote config: no service bound; nothing to fetch");
        return;
    }
    service_->Fetch(kCacheExpiration, [generation = generation_](FetchOutcome outcome) {
        OnFetchFinished(outcome, generation);
    });
}

void BrivoRemoteConfig::OnFetchFinished(FetchOutcome outcome, std::uint64_t generation) {
    if (generation != generation_ || !service_) return;
    switch (outcome) {
        case FetchOutcome::Cancelled: engine::Log::Info("Fetch canceled."); break;
        case FetchOutcome::Failed: engine::Log::Info("Fetch encountered an error."); break;
        case FetchOutcome::Completed: engine::Log::Info("Fetch completed successfully!"); break;
    }
    // The outcome above is only logged. What happens next follows the status the service itself
    // reports, and activation starts from Success alone.
    const RemoteFetchInfo info = service_->info();
    switch (info.status) {
        case LastFetchStatus::Success:
            service_->Activate([generation](bool) {
                // Checked again because activation finishes later, and the service may have been
                // rebound or unbound in the meantime.
                if (generation != generation_ || !service_) return;
                const RemoteFetchInfo now = service_->info();
                engine::Log::Info("Remote data loaded and ready (last fetch time " +
                                  (now.fetchTime ? FormatDateTime(*now.fetchTime) : std::string()) + ").");
            });
            break;
        case LastFetchStatus::Failure:
            if (info.reason == FetchFailureReason::Throttled)
                engine::Log::Info("Fetch throttled until " +
                                  (info.throttledUntil ? FormatDateTime(*info.throttledUntil) : std::string()));
            else if (info.reason == FetchFailureReason::Error)
                engine::Log::Info("Fetch failed for unknown reason");
            break;
        case LastFetchStatus::Pending: engine::Log::Info("Latest Fetch call still pending."); break;
        case LastFetchStatus::NoFetchYet: break;
    }
}

std::string BrivoRemoteConfig::GetStringConfig(std::string_view key, std::string_view defaultValue) {
    if (auto value = Lookup(service_, key)) return value->text;
    return std::string(defaultValue);
}

bool BrivoRemoteConfig::GetBoolConfig(std::string_view key, bool defaultValue) {
    if (auto value = Lookup(service_, key))
        if (auto b = value->AsBool()) return *b;
    return defaultValue;
}

float BrivoRemoteConfig::GetFloatConfig(std::string_view key, float defaultValue) {
    if (auto value = Lookup(service_, key))
        if (auto f = ParseWhole<float>(value->text)) return *f;
    return defaultValue;
}

int BrivoRemoteConfig::GetIntConfig(std::string_view key, int defaultValue) {
    // A published "7.5" is not cut to 7: parsing stops at the dot, the text counts as unreadable
    // and the default is returned.
    if (auto value = Lookup(service_, key))
        if (auto i = ParseWhole<int>(value->text)) return *i;
    return defaultValue;
}

}  // namespace vexaroo
