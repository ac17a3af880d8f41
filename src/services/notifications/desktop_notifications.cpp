/*
 * Keeps notification channels and scheduled notifications in memory and mirrors them to one JSON
 * file, or to none when the path is empty. The constructor loads the file once; after that memory
 * leads, and each change rewrites the whole file. Nothing here runs on a timer: a notification
 * becomes delivered when Deliver is called with a time at or past its fire time, which a status
 * query also does first.
 */
#include "services/notifications/desktop_notifications.hpp"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

#include <nlohmann/json.hpp>

#include "engine/core/log.hpp"

namespace vexaroo {
namespace {

// The keys must match those ChannelFromJson reads: apart from the id, a renamed key would silently
// load as its default.
nlohmann::json ToJson(const NotificationChannel& c) {
    return {{"id", c.id},
            {"name", c.name},
            {"description", c.description},
            {"importance", c.importance},
            {"canBypassDnd", c.canBypassDnd},
            {"canShowBadge", c.canShowBadge},
            {"enableLights", c.enableLights},
            {"enableVibration", c.enableVibration},
            {"lockScreenVisibility", c.lockScreenVisibility}};
}

// The fire time and status are stored as text, and FromJson must be able to read back both forms;
// one it rejects makes the whole file count as unreadable.
nlohmann::json ToJson(const StoredNotification& n) {
    return {{"id", n.id},
            {"channel", n.channel},
            {"title", n.notification.title},
            {"text", n.notification.text},
            {"smallIcon", n.notification.smallIcon},
            {"largeIcon", n.notification.largeIcon},
            {"fireTime", FormatDateTime(n.notification.fireTime)},
            {"status", NotificationStatusName(n.status)}};
}

// Throws nlohmann's exceptions on a wrong shape; the caller turns them into one error.
StoredNotification FromJson(const nlohmann::json& j) {
    StoredNotification n;
    n.id = j.at("id").get<int>();
    n.channel = j.at("channel").get<std::string>();
    n.notification.title = j.at("title").get<std::string>();
    n.notification.text = j.at("text").get<std::string>();
    // The icons may be absent and then load as empty, while the fields read with at() are required
    // and throw when missing.
    n.notification.smallIcon = j.value("smallIcon", "");
    n.notification.largeIcon = j.value("largeIcon", "");
    const auto fire = ParseDateTime(j.at("fireTime").get<std::string>());
    if (!fire) throw std::runtime_error("bad fireTime " + j.at("fireTime").dump());
    n.notification.fireTime = *fire;
    const std::string status = j.at("status").get<std::string>();
    if (status == "scheduled") n.status = NotificationStatus::Scheduled;
    else if (status == "delivered") n.status = NotificationStatus::Delivered;
    else throw std::runtime_error("bad status " + status);
    if (n.id <= 0) throw std::runtime_error("bad id " + std::to_string(n.id));
    return n;
}

NotificationChannel ChannelFromJson(const nlohmann::json& j) {
    NotificationChannel c;
    c.id = j.at("id").get<std::string>();
    c.name = j.value("name", "");
    c.description = j.value("description", "");
    c.importance = j.value("importance", 3);
    c.canBypassDnd = j.value("canBypassDnd", false);
    c.canShowBadge = j.value("canShowBadge", false);
    c.enableLights = j.value("enableLights", false);
    c.enableVibration = j.value("enableVibration", false);
    c.lockScreenVisibility = j.value("lockScreenVisibility", 0);
    return c;
}

}  // namespace

DesktopNotifications::DesktopNotifications(std::string path) : path_(std::move(path)) { Load(); }

void DesktopNotifications::Load() {
    if (path_.empty()) return;
    std::ifstream in(path_, std::ios::binary);
    if (!in) return;  // nothing scheduled yet
    std::stringstream text;
    text << in.rdbuf();
    try {
        const nlohmann::json root = nlohmann::json::parse(text.str());
        // Filled as locals and moved into the members only after everything has parsed, so a bad
        // entry halfway through leaves no partial list behind.
        std::vector<NotificationChannel> channels;
        std::vector<StoredNotification> notifications;
        for (const auto& c : root.at("channels")) channels.push_back(ChannelFromJson(c));
        int highest = 0;
        for (const auto& n : root.at("notifications")) {
            notifications.push_back(FromJson(n));
            highest = std::max(highest, notifications.back().id);
        }
        channels_ = std::move(channels);
        notifications_ = std::move(notifications);
        // New ids must not collide with loaded ones. With a stored nextId of 4 and a highest id of
        // 7 the next is 8; with 12 and 7 it stays 12, so ids of cancelled notifications are not
        // handed out again.
        nextId_ = std::max(root.value("nextId", 1), highest + 1);
    } catch (const std::exception& e) {
        error_ = path_ + ": unreadable notification list (" + e.what() + "); kept as " + path_ + ".bad";
        engine::Log::Error("notifications: " + error_);
        std::error_code ec;
        // Moving the file aside keeps the next Save from replacing it. The error_code form is used
        // so that a failed rename does not throw out of the constructor.
        std::filesystem::rename(path_, path_ + ".bad", ec);
    }
}

void DesktopNotifications::Save() {
    if (path_.empty()) return;
    nlohmann::json root{{"nextId", nextId_}, {"channels", nlohmann::json::array()}, {"notifications", nlohmann::json::array()}};
    for (const auto& c : channels_) root["channels"].push_back(ToJson(c));
    for (const auto& n : notifications_) root["notifications"].push_back(ToJson(n));
    // Written beside the real file and renamed over it afterwards, so a write that fails partway
    // leaves the previous list in place.
    const std::string temp = path_ + ".tmp";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out << root.dump(2) << "\n";
        // Flushed before the check, because a full disk may only show once the buffered text is
        // really written. The enclosing block then closes the file before the rename.
        out.flush();
        if (!out) {
            error_ = "could not write " + temp;
            engine::Log::Error("notifications: " + error_);
            return;
        }
    }
    std::error_code ec;
    std::filesystem::rename(temp, path_, ec);
    if (ec) {
        error_ = "could not replace " + path_ + ": " + ec.message();
        engine::Log::Error("notifications: " + error_);
    }
}

// The pointer refers into the vector, so adding or erasing notifications can invalidate it; use it
// before any such call.
StoredNotification* DesktopNotifications::FindById(int id) {
    for (auto& n : notifications_)
        if (n.id == id) return &n;
    return nullptr;
}

void DesktopNotifications::RegisterChannel(const NotificationChannel& channel) {
    for (auto& c : channels_)
        if (c.id == channel.id) {
            // A known id is overwritten in place, so registering the same channel at every launch
            // does not add duplicates.
            c = channel;
            Save();
            return;
        }
    channels_.push_back(channel);
    Save();
}

int DesktopNotifications::SendNotification(const GameNotification& notification, std::string_view channel) {
    // The counter is saved together with the entry, so numbering continues from there after a
    // restart.
    const int id = nextId_++;
    notifications_.push_back({id, std::string(channel), notification, NotificationStatus::Scheduled});
    Save();
    return id;
}

NotificationStatus DesktopNotifications::CheckScheduledNotificationStatus(int id) {
    // Anything already due is marked first, so a notification whose time has passed reports
    // Delivered even if nobody called Deliver since.
    Deliver(Now());
    const StoredNotification* n = FindById(id);
    return n ? n->status : NotificationStatus::Unknown;
}

void DesktopNotifications::UpdateScheduledNotification(int id, const GameNotification& notification,
                                                       std::string_view channel) {
    StoredNotification* n = FindById(id);
    // A delivered notification is left as it was, and an unknown id is ignored; neither case
    // writes the file.
    if (!n || n->status != NotificationStatus::Scheduled) return;
    n->channel = channel;
    n->notification = notification;
    Save();
}

void DesktopNotifications::CancelNotification(int id) {
    // Removes the entry whatever its status, after which a status query for this id answers
    // Unknown.
    std::erase_if(notifications_, [id](const StoredNotification& n) { return n.id == id; });
    Save();
}

bool DesktopNotifications::Deliver(const LocalDateTime& now) {
    bool changed = false;
    for (auto& n : notifications_)
        if (n.status == NotificationStatus::Scheduled && n.notification.fireTime <= now) {
            n.status = NotificationStatus::Delivered;
            changed = true;
        }
    // One write covers all notifications that came due together, and a call that finds none due
    // does not touch the file, which keeps frequent polling cheap.
    if (changed) Save();
    return changed;
}

}  // namespace vexaroo
