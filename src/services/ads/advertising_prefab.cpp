/*
 * Builds the advertising objects of a world and hands their settings over. The root object carries
 * the network, the facade and two controllers, and a child object carries the mediation
 * controller. The network is created first because the three controllers are each given a handle
 * to it. The result holds references to the components, so it must not be used after they are
 * destroyed.
 */
#include "services/ads/advertising_prefab.hpp"

#include "engine/core/object.hpp"
#include "engine/core/world.hpp"
#include "engine/render/camera.hpp"
#include "services/ads/ad_manager.hpp"
#include "services/ads/admob_mediation_controller.hpp"
#include "services/ads/ads_config.hpp"
#include "services/ads/app_open_ad_manager.hpp"
#include "services/ads/gadsme_sdk_controller.hpp"
#include "services/ads/iron_source_controller.hpp"
#include "services/ads/sim_ad_network.hpp"

namespace vexaroo {

AdvertisingObjects CreateAdvertising(engine::World& world, const AdsConfig& config, engine::Camera* mainCamera) {
    // Settings go in before anything wakes.
    engine::World::ConstructionScope scope(world);
    engine::GameObject& root = world.CreateObject("AdManager");
    auto& network = root.AddComponent<SimAdNetwork>();
    network.settings = config.network;
    auto& facade = root.AddComponent<AdManager>();
    auto& collapsible = root.AddComponent<AdmobMediationController>();
    collapsible._adUnitId = config.collapsibleBannerUnitId;
    // An explicit handle ties the controller to this network; left empty, it would fall back on
    // SimAdNetwork::Instance().
    collapsible.network = network.handleAs<SimAdNetwork>();
    auto& inGame = root.AddComponent<GadsmeSDKController>();
    inGame.network = network.handleAs<SimAdNetwork>();
    if (mainCamera) inGame.mainCamera = mainCamera->handleAs<engine::Camera>();

    engine::GameObject& child = world.CreateObject("IronSourceController", &root.transform());
    auto& mediation = child.AddComponent<IronSourceController>();
    mediation.appKey = config.mediationAppKey;
    mediation.network = network.handleAs<SimAdNetwork>();

    // This manager is one object for the whole process, not part of the world, so a later call
    // replaces the units set by an earlier one.
    AppOpenAdManager::Instance().adUnitIds = config.appOpenUnitIds;
    return {facade, mediation, network, collapsible, inGame};
}

}  // namespace vexaroo
