#pragma once
// The service registry: one plain object for the whole run. Each slot takes the first service of its
// kind that is registered and keeps it until that very service unregisters; later registrations are
// ignored, so a second facade created by a later scene cannot take over from the live one.
#include "services/ads/service_interfaces.hpp"

namespace vexaroo {

class SdkManager : public IServiceManager {
public:
    static SdkManager& Instance();

    IAdsManager* AdsManager() const { return adsManager_; }
    IMoreGamesManager* MoreGamesManager() const { return moreGamesManager_; }
    IBubbleAdManager* BubbleAdManager() const { return bubbleAdManager_; }

    // Empty services and kinds without a slot are ignored; a service of the wrong interface leaves the
    // slot empty.
    void RegisterService(ServiceType serviceType, IKxService* service) override;
    // Empties the slot only when it holds this very service.
    void UnregisterService(ServiceType serviceType, IKxService* service) override;

    void ResetForTests();

private:
    SdkManager() = default;
    IAdsManager* adsManager_ = nullptr;
    IMoreGamesManager* moreGamesManager_ = nullptr;
    IBubbleAdManager* bubbleAdManager_ = nullptr;
};

}  // namespace vexaroo
