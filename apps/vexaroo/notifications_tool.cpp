#include "notifications_tool.hpp"

#include <cstdio>
#include <filesystem>
#include <ostream>

#include "services/notifications/desktop_notifications.hpp"

namespace vexaroo::app {

std::optional<LocalDateTime> ParseIsoDateTime(const std::string& text) {
    LocalDateTime t;
    char sep = 0;
    int used = 0;
    if (std::sscanf(text.c_str(), "%4d-%2d-%2d%c%2d:%2d:%2d%n", &t.year, &t.month, &t.day, &sep, &t.hour, &t.minute,
                    &t.second, &used) != 7 ||
        used != static_cast<int>(text.size()) || (sep != ' ' && sep != 'T') || !IsValid(t))
        return std::nullopt;
    return t;
}

int ListNotifications(const std::string& dataDir, const LocalDateTime& now, std::ostream& out, std::ostream& err) {
    const std::filesystem::path file = std::filesystem::path(dataDir) / kNotificationsFileName;
    if (!std::filesystem::exists(file)) {
        err << "vexaroo notifications: no notifications recorded at " << file.string() << "\n";
        return 2;
    }
    DesktopNotifications store(file.string());
    if (!store.lastError().empty()) {
        err << "vexaroo notifications: " << store.lastError() << "\n";
        return 2;
    }
    store.Deliver(now);
    for (const StoredNotification& n : store.notifications())
        out << "id=" << n.id << " channel=" << n.channel << " status=" << NotificationStatusName(n.status)
            << " fire=\"" << FormatDateTime(n.notification.fireTime) << "\" title=\"" << n.notification.title
            << "\" body=\"" << n.notification.text << "\"\n";
    return 0;
}

}  // namespace vexaroo::app
