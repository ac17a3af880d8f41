#pragma once
// The device's local-notification service, as the game uses it: channels, notifications scheduled for a
// time, their status by id, updates and cancels. The host binds one (on the desktop the stand-in of
// desktop_notifications.hpp); without one every call answers "unavailable" and nothing is scheduled.
#include <string>
#include <string_view>

#include "foundation/date_time.hpp"

namespace vexaroo {

enum class NotificationStatus { Unavailable = -1, Unknown = 0, Scheduled = 1, Delivered = 2 };
std::string_view NotificationStatusName(NotificationStatus status);

struct NotificationChannel {
    std::string id;
    std::string name;
    std::string description;
    int importance = 3;  // the platform's default importance
    bool canBypassDnd = false;
    bool canShowBadge = false;
    bool enableLights = false;
    bool enableVibration = false;
    int lockScreenVisibility = 0;
};

struct GameNotification {
    std::string title;
    std::string text;
    std::string smallIcon;
    std::string largeIcon;
    LocalDateTime fireTime;
};

class INotificationService {
public:
    virtual ~INotificationService() = default;
    virtual void RegisterChannel(const NotificationChannel& channel) = 0;
    // The new notification's id (above 0), or 0 when it could not be scheduled.
    virtual int SendNotification(const GameNotification& notification, std::string_view channel) = 0;
    virtual NotificationStatus CheckScheduledNotificationStatus(int id) = 0;
    virtual void UpdateScheduledNotification(int id, const GameNotification& notification, std::string_view channel) = 0;
    virtual void CancelNotification(int id) = 0;
};

void BindNotificationService(INotificationService* service);
INotificationService* BoundNotificationService();

}  // namespace vexaroo
