#pragma once
// The collapsible bottom banner of the banner/app-open network, shown after the splash and in the
// lobby. A banner that fails to load hands the screen back to the mediation's standard banner.
#include <cstdint>
#include <string>

#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"

namespace vexaroo {

class SimAdNetwork;
struct SimAdEvent;

class AdmobMediationController : public engine::Component {
public:
    // The extra request parameter that makes a banner collapsible, and where it collapses to.
    static constexpr const char* kCollapsibleKey = "collapsible";
    static constexpr const char* kCollapsibleValue = "bottom";

    static AdmobMediationController* Instance();

    // ---- Settings -----------------------------------------------------------------------------------
    std::string _adUnitId;                  // the collapsible banner's ad unit
    engine::Handle<SimAdNetwork> network;  // the world's advert network when empty

    // A fresh collapsible banner (the current one, if any, goes first).
    void LoadBannerAd();
    void DestroyBannerView();
    void ShowBanner();
    void HideBanner();

    // The current banner view, 0 when there is none.
    std::uint64_t bannerView() const { return _bannerView; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    SimAdNetwork* Network();
    void Subscribe();
    void Unsubscribe();
    void OnNetworkEvent(const SimAdEvent& event);

    std::uint64_t _bannerView = 0;
    engine::Handle<SimAdNetwork> subscribedTo_;
    int subscription_ = 0;
};

}  // namespace vexaroo
