#pragma once
// The full-screen app-open advert, shown at the end of the splash and when the game comes back to the
// foreground. One plain object for the whole run. A load is tried with each of the three ad units in
// turn, at most three failures in a row; a show request with nothing held starts a fresh series.
#include <array>
#include <cstdint>
#include <string>

#include "engine/core/handle.hpp"

namespace vexaroo {

class SimAdNetwork;
struct SimAdEvent;

class AppOpenAdManager {
public:
    static constexpr int kMaxLoadAttempts = 3;

    static AppOpenAdManager& Instance();

    // ---- Settings -----------------------------------------------------------------------------------
    std::array<std::string, kMaxLoadAttempts> adUnitIds;  // AD_UNIT_ID_1..3, one per load attempt

    std::uint64_t appOpenAd = 0;  // the loaded advert, 0 when none
    bool isShowingAd = false;
    int numberRequest = 0;  // load failures in a row since the last reset

    void LoadAd();
    void ShowAdIfAvailable();

    // The network of the current world is used; a new world (a new run) starts from nothing.
    static void ResetForTests();

private:
    AppOpenAdManager() = default;
    SimAdNetwork* Network();
    void OnNetworkEvent(const SimAdEvent& event);

    engine::Handle<SimAdNetwork> boundTo_;
    int subscription_ = 0;
    std::uint64_t pendingLoad_ = 0;
};

}  // namespace vexaroo
