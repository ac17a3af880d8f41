#pragma once
// The advertising object of the master scene: the facade with the mediation controller on its first
// child, our advert network, the collapsible-banner and in-game advert controllers, all set from the
// advertising settings. The app-open advert manager (a plain object) takes its ad units from the same
// settings. Nothing starts until the splash calls TalvoAdManager::Init().
namespace engine {
class Camera;
class World;
}  // namespace engine

namespace vexaroo {

struct AdsConfig;
class AdManager;
class IronSourceController;
class SimAdNetwork;
class AdmobMediationController;
class GadsmeSDKController;

struct AdvertisingObjects {
    AdManager& facade;
    IronSourceController& mediation;
    SimAdNetwork& network;
    AdmobMediationController& collapsibleBanner;
    GadsmeSDKController& inGameAds;
};

AdvertisingObjects CreateAdvertising(engine::World& world, const AdsConfig& config,
                                     engine::Camera* mainCamera = nullptr);

}  // namespace vexaroo
