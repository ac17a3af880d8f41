#pragma once
// Typed lookups of remote tuning values, each with the default written at its call site:
//
//   int from = BrivoRemoteConfig::GetIntConfig("config_show_rate_game", 1000);
//
// The default is answered while the service is not ready (defaults not yet set), when the key is not
// published, and when the published text does not read as the asked type. Started once by the analytics
// start-up; everything here runs on the main thread (the service's continuations come back there).
#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>

#include "services/remote_config_service.hpp"

namespace vexaroo {

class BrivoRemoteConfig {
public:
    // A fetch within this long of the last successful one answers from the cache.
    static constexpr std::chrono::seconds kCacheExpiration{3 * 60 * 60};

    // Makes the start-up run once.
    static inline bool isInit = false;
    // True once the in-app defaults are set; every lookup answers its default until then.
    static inline bool InitSuccess = false;

    // The host binds the service before start-up; it must stay alive while bound (unbind with nullptr).
    static void Bind(IRemoteConfigService* service);
    static IRemoteConfigService* service() { return service_; }

    static void RemoteConfigFirebaseInit();
    static void FetchData();

    static std::string GetStringConfig(std::string_view key, std::string_view defaultValue);
    static bool GetBoolConfig(std::string_view key, bool defaultValue);
    static float GetFloatConfig(std::string_view key, float defaultValue);
    static int GetIntConfig(std::string_view key, int defaultValue);

    // Back to not started with no service bound; continuations of the earlier run are ignored.
    static void ResetForTests();

private:
    static void OnFetchFinished(FetchOutcome outcome, std::uint64_t generation);

    static inline IRemoteConfigService* service_ = nullptr;
    // Continuations carry the generation they were started in; a reset or rebind makes them stale.
    static inline std::uint64_t generation_ = 0;
};

}  // namespace vexaroo
