#pragma once
// The two local reminders: a come-back reminder scheduled at every start of the game, and a lucky-wheel
// reminder scheduled when the player uses the free spin. Each fires 24 hours after it is scheduled,
// with a title and a body drawn at random from the designer's texts (data/notifications.json): the
// come-back reminder from "Open_App" (or "Spin" when that entry is missing), the wheel's from "Spin".
//
// A reminder is one notification on the device: scheduling it again while it is pending moves it to
// 24 hours from now with new texts; once it has been delivered, the old one is cleared from the shade
// and a new one scheduled. The ids are stored preferences, so later launches find the reminder of an
// earlier one instead of adding another beside it. Each scheduling is a "notification" trace event.
//
// Texts are drawn from a generator of their own: reminders never move the game's seeded draws.
#include <random>
#include <string_view>

#include "engine/core/random.hpp"

#include "foundation/singleton.hpp"
#include "foundation/vocabulary.hpp"
#include "services/notifications/notification_service.hpp"

namespace vexaroo {

struct DataNotification;

class NotificationManager : public Singleton<NotificationManager> {
public:
    static constexpr std::string_view CHANNEL_LUCKY = "channel_lucky";
    static constexpr std::string_view CHANNEL_OPEN_APP = "channel_open_app";
    // Where the reminders' ids are kept between launches.
    static constexpr std::string_view kSpinIdKey = "identifierSpin";
    static constexpr std::string_view kOpenAppIdKey = "identifierOpenApp";
    static constexpr std::int64_t kFireAfterSeconds = 24 * 60 * 60;

    // ---- Designer-set -------------------------------------------------------------------------------
    const DataNotification* data = nullptr;
    NotificationChannel luckyChanel{std::string(CHANNEL_LUCKY), "Spin Channel", "Spin notifications"};
    NotificationChannel openAppChanel{std::string(CHANNEL_OPEN_APP), "Open App Channel", "Open App notifications"};

    int identifierSpin = 0;
    int identifierOpenApp = 0;

    void SendNotiLuckyWheel();
    void SendNotiOpenApp();

protected:
    void Start() override;

private:
    void Schedule(TypeNoti texts, std::string_view channel, int& identifier, std::string_view idKey);

    // Its own draws, so texts do not shift the game's; a seeded run (--seed) repeats them too.
    std::mt19937 draws_{engine::Random::SeedOr(std::random_device{}())};
};

}  // namespace vexaroo
