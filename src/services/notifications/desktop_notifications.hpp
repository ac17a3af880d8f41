#pragma once
// The desktop's stand-in for the local-notification service: it keeps the channels and notifications
// (id, channel, title, body, icons, fire time, status) in a file of the data folder,
// "notifications.json", so that they outlive the game like a phone's, and `vexaroo notifications`
// can list them. A scheduled notification whose fire time has come is marked delivered whenever the
// service is asked about it (or the list is read). Cancelled ones leave the file.
//
// The file is written whole to a temporary file and renamed over the old one, so a crash leaves the old
// or the new list, never half of one. A file that cannot be read is kept aside (".bad") and the list
// starts empty. With no path the list lives in memory only.
#include <optional>
#include <string>
#include <vector>

#include "services/notifications/notification_service.hpp"

namespace vexaroo {

inline constexpr const char* kNotificationsFileName = "notifications.json";

struct StoredNotification {
    int id = 0;
    std::string channel;
    GameNotification notification;
    NotificationStatus status = NotificationStatus::Scheduled;
};

class DesktopNotifications : public INotificationService {
public:
    explicit DesktopNotifications(std::string path);

    void RegisterChannel(const NotificationChannel& channel) override;
    int SendNotification(const GameNotification& notification, std::string_view channel) override;
    NotificationStatus CheckScheduledNotificationStatus(int id) override;
    void UpdateScheduledNotification(int id, const GameNotification& notification, std::string_view channel) override;
    void CancelNotification(int id) override;

    // Marks delivered what is due at `now`; true when anything changed (and was saved).
    bool Deliver(const LocalDateTime& now);
    const std::vector<StoredNotification>& notifications() const { return notifications_; }
    const std::vector<NotificationChannel>& channels() const { return channels_; }
    // Why the file could not be read or written, if it could not (the list goes on in memory).
    const std::string& lastError() const { return error_; }

private:
    void Load();
    void Save();
    StoredNotification* FindById(int id);

    std::string path_;
    std::vector<NotificationChannel> channels_;
    std::vector<StoredNotification> notifications_;
    int nextId_ = 1;
    std::string error_;
};

}  // namespace vexaroo
