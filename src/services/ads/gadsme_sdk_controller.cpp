/*
 * Starts the in-game adverts on an advert network and counts their impressions. Start picks the
 * network, hands it the camera object's name and subscribes; from then on events arrive in
 * OnNetworkEvent until OnDestroy ends the subscription.
 */
#include "services/ads/gadsme_sdk_controller.hpp"

#include "engine/core/log.hpp"
#include "engine/core/object.hpp"
#include "engine/render/camera.hpp"
#include "services/ads/sim_ad_network.hpp"

namespace vexaroo {

void GadsmeSDKController::Start() {
    SimAdNetwork* net = network.Get() ? network.Get() : SimAdNetwork::Instance();
    if (!net) {
        engine::Log::Error("gadsme: no advert network");
        return;
    }
    engine::Camera* camera = mainCamera.Get();
    net->InitInGame(camera ? camera->gameObject().name() : std::string());
    subscribedTo_ = net->handleAs<SimAdNetwork>();
    // The callback holds a handle instead of this, so an event arriving after the component is
    // gone does nothing.
    subscription_ = net->Subscribe([self = handleAs<GadsmeSDKController>()](const SimAdEvent& event) {
        if (GadsmeSDKController* controller = self.Get()) controller->OnNetworkEvent(event);
    });
}

void GadsmeSDKController::OnDestroy() {
    // Uses the network remembered in Start, because the subscription number belongs to that one.
    if (SimAdNetwork* net = subscribedTo_.Get()) net->Unsubscribe(subscription_);
}

void GadsmeSDKController::OnNetworkEvent(const SimAdEvent& event) {
    if (event.kind != SimAdKind::InGame || event.type != SimAdEventType::Impression) return;
    // Counted ahead of the log check, so impressionsSeen stays right with logging off.
    ++impressions_;
    if (!engine::Log::Enabled()) return;
    const ImpressionData& i = event.impression;
    engine::Log::Info("gadsme: impression placement " + i.placement);
    engine::Log::Info("gadsme: game id " + i.adUnit + ", country " + i.country + ", currency USD");
    engine::Log::Info("gadsme: net revenue " + std::to_string(i.revenue.value_or(0.0)) + ", line item " +
                      i.instanceName + ", platform desktop");
}

}  // namespace vexaroo
