#pragma once
// Starts the in-game adverts (drawn on surfaces of the 3D scene) with the main camera; their
// impressions are only written to the log.
#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"

namespace engine {
class Camera;
}

namespace vexaroo {

class SimAdNetwork;
struct SimAdEvent;

class GadsmeSDKController : public engine::Component {
public:
    // ---- Designer-set -------------------------------------------------------------------------------
    engine::Handle<engine::Camera> mainCamera;
    engine::Handle<SimAdNetwork> network;  // the world's advert network when empty

    int impressionsSeen() const { return impressions_; }

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void OnNetworkEvent(const SimAdEvent& event);
    engine::Handle<SimAdNetwork> subscribedTo_;
    int subscription_ = 0;
    int impressions_ = 0;
};

}  // namespace vexaroo
