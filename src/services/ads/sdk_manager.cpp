/*
 * Keeps one pointer per service kind, filled on registering and cleared on unregistering. The
 * registry does not own the services and deletes none, so a service has to unregister before it is
 * destroyed.
 */
#include "services/ads/sdk_manager.hpp"

namespace vexaroo {
namespace {
template <class Slot>
void Fill(Slot*& slot, IKxService* service) {
    // A taken slot is left alone. The cast gives null for a service without the slot's interface,
    // so the slot stays free for the next one.
    if (slot) return;
    slot = dynamic_cast<Slot*>(service);
}

template <class Slot>
void Empty(Slot*& slot, IKxService* service) {
    // The two pointers differ in type and may differ in address for the same object, so the slot
    // is cast back to IKxService before comparing.
    if (slot && dynamic_cast<IKxService*>(slot) == service) slot = nullptr;
}
}  // namespace

SdkManager& SdkManager::Instance() {
    static SdkManager instance;
    return instance;
}

void SdkManager::RegisterService(ServiceType serviceType, IKxService* service) {
    if (!service) return;
    switch (serviceType) {
        case ServiceType::ADVERTISEMENT: Fill(adsManager_, service); break;
        case ServiceType::MORE_GAME: Fill(moreGamesManager_, service); break;
        case ServiceType::BUBBLE_ADVERTISEMENT: Fill(bubbleAdManager_, service); break;
        default: break;
    }
}

void SdkManager::UnregisterService(ServiceType serviceType, IKxService* service) {
    if (!service) return;
    switch (serviceType) {
        case ServiceType::ADVERTISEMENT: Empty(adsManager_, service); break;
        case ServiceType::MORE_GAME: Empty(moreGamesManager_, service); break;
        case ServiceType::BUBBLE_ADVERTISEMENT: Empty(bubbleAdManager_, service); break;
        default: break;
    }
}

void SdkManager::ResetForTests() {
    adsManager_ = nullptr;
    moreGamesManager_ = nullptr;
    bubbleAdManager_ = nullptr;
}

}  // namespace vexaroo
