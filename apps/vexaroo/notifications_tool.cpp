/*
 * Turns a typed date and time into a LocalDateTime, and prints a data folder's reminders after
 * bringing them up to date. ListNotifications looks for the file, takes the folder lock, opens the
 * store, delivers and then prints, so the statuses shown are those after delivery. A missing file,
 * a busy folder or a store error returns 2; a lock that fails for another reason returns 1.
 */
#include "notifications_tool.hpp"

#include <cstdio>
#include <filesystem>
#include <ostream>

#include "engine/prefs/folder_lock.hpp"
#include "services/notifications/desktop_notifications.hpp"

namespace vexaroo::app {

std::optional<LocalDateTime> ParseIsoDateTime(const std::string& text) {
    LocalDateTime t;
    char sep = 0;
    int used = 0;
    // The %n is not counted among the seven conversions. It records how far the scan got, which
    // refuses trailing text: "2030-01-02 10:00:00x" converts all seven, but used is 19 against a
    // size of 20. %c takes any character, so sep is checked separately.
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
    // Marking what has fired as delivered writes the folder: held until then, so the game cannot start on
    // it meanwhile, and refused while the game runs there (it writes the same file).
    engine::FolderLock lock = engine::FolderLock::Acquire(dataDir);
    if (lock.state() == engine::FolderLock::State::Busy) {
        err << "vexaroo notifications: " << lock.message() << "; close the game before listing its reminders\n";
        return 2;
    }
    if (lock.state() != engine::FolderLock::State::Held) {
        err << "vexaroo notifications: cannot mark reminders delivered in " << dataDir << " (" << lock.message()
            << ")\n";
        return 1;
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
