/*
 * Gives each reminder kind at most one pending notification, with randomly drawn texts and a fire
 * time counted from the moment of the call. Start reads the stored ids before scheduling anything,
 * since Schedule decides by the id whether to move, replace or create. It registers the channels
 * next and then schedules the come-back reminder, while the wheel's reminder waits for
 * SendNotiLuckyWheel.
 */
#include "services/notifications/notification_manager.hpp"

#include <string>

#include "engine/core/log.hpp"
#include "engine/core/world.hpp"
#include "engine/prefs/pref_store.hpp"
#include "game/trace.hpp"
#include "services/notifications/data_notification.hpp"

namespace vexaroo {
namespace {
// The list must not be empty, as size() - 1 would wrap around; Schedule checks this first. Both
// bounds are inclusive, so three texts draw an index from 0 to 2. The result refers into the list.
const std::string& Draw(const std::vector<std::string>& texts, std::mt19937& draws) {
    std::uniform_int_distribution<std::size_t> pick(0, texts.size() - 1);
    return texts[pick(draws)];
}
}  // namespace

void NotificationManager::Start() {
    // Ids handed out by the service are above 0, so the default 0 means that no reminder was
    // stored yet.
    identifierSpin = world().prefs().GetInt(kSpinIdKey, 0);
    identifierOpenApp = world().prefs().GetInt(kOpenAppIdKey, 0);
    if (INotificationService* service = BoundNotificationService()) {
        service->RegisterChannel(luckyChanel);
        service->RegisterChannel(openAppChanel);
    }
    SendNotiOpenApp();
}

void NotificationManager::SendNotiLuckyWheel() { Schedule(TypeNoti::Spin, CHANNEL_LUCKY, identifierSpin, kSpinIdKey); }

void NotificationManager::SendNotiOpenApp() {
    Schedule(TypeNoti::Open_App, CHANNEL_OPEN_APP, identifierOpenApp, kOpenAppIdKey);
}

// The identifier is a reference, so a new id lands in the caller's member; idKey must be the key
// of that same member, or the next launch would look up the wrong reminder.
void NotificationManager::Schedule(TypeNoti kind, std::string_view channel, int& identifier, std::string_view idKey) {
    INotificationService* service = BoundNotificationService();
    const DataNoti* texts = data ? data->Find(kind) : nullptr;
    if (!texts && data) texts = data->Find(TypeNoti::Spin);
    // The loader refuses empty lists; a missing table (a host without designer data) schedules nothing.
    if (!service || !texts || texts->ListTitles.empty() || texts->ListContents.empty()) {
        engine::Log::Error("notifications: nothing to schedule on " + std::string(channel));
        return;
    }
    GameNotification notification;
    notification.title = Draw(texts->ListTitles, draws_);
    notification.text = Draw(texts->ListContents, draws_);
    notification.smallIcon = "icon_small";
    notification.largeIcon = "icon_large";
    notification.fireTime = AddSeconds(Now(), kFireAfterSeconds);

    const NotificationStatus status = service->CheckScheduledNotificationStatus(identifier);
    std::string_view action;
    switch (status) {
        case NotificationStatus::Scheduled:
            service->UpdateScheduledNotification(identifier, notification, channel);
            action = "updated";
            break;
        case NotificationStatus::Delivered:
            // Shown already: it leaves the shade and the next reminder takes its place.
            service->CancelNotification(identifier);
            identifier = service->SendNotification(notification, channel);
            action = "replaced";
            break;
        case NotificationStatus::Unknown:
            identifier = service->SendNotification(notification, channel);
            action = "scheduled";
            break;
        case NotificationStatus::Unavailable: action = "unavailable"; break;
    }
    // An update keeps its id, so only a newly sent notification needs storing. A 0 from a failed
    // send is stored too.
    if (action != "updated" && action != "unavailable") {
        world().prefs().SetInt(idKey, identifier);
        world().prefs().Save();
    }
    Trace::Event("notification", {{"channel", channel},
                                  {"action", action},
                                  {"id", identifier},
                                  {"title", notification.title},
                                  {"body", notification.text},
                                  {"fire_time", FormatDateTime(notification.fireTime)}});
}

}  // namespace vexaroo
