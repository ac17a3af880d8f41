/*
 * Keeps the process-wide pointer to the bound service and names its statuses.
 */
#include "services/notifications/notification_service.hpp"

namespace vexaroo {
namespace {
// Not owned: whoever binds a service must keep it alive while bound. Null means none is bound.
INotificationService* g_bound = nullptr;
}

std::string_view NotificationStatusName(NotificationStatus status) {
    switch (status) {
        case NotificationStatus::Unavailable: return "unavailable";
        case NotificationStatus::Unknown: return "unknown";
        case NotificationStatus::Scheduled: return "scheduled";
        case NotificationStatus::Delivered: return "delivered";
    }
    // Reached only by a value outside the enum.
    return "unavailable";
}

void BindNotificationService(INotificationService* service) { g_bound = service; }
INotificationService* BoundNotificationService() { return g_bound; }

}  // namespace vexaroo
