/*
 * Forwards events and user properties to the bound analytics service. The sending calls share one
 * gate, which looks up the service and GameService's started flag afresh each time, so a call made
 * too early is dropped and later ones pass without any set-up here. Level results carry the level
 * in the event name and send an empty parameter object.
 */
#include "services/analytics.hpp"

#include <cstdlib>

#include <nlohmann/json.hpp>

#include "services/analytics_service.hpp"
#include "services/game_service.hpp"

namespace vexaroo {
namespace {
IAnalyticsService* Gate() {
    IAnalyticsService* service = BoundAnalyticsService();
    if (!service) return nullptr;
    const GameService* game = GameService::Instance();
    return game && game->FirebaseInitialized ? service : nullptr;
}
}  // namespace

bool Analytics::Ready() { return Gate() != nullptr; }

std::string Analytics::LevelEventName(std::string_view prefix, int lvl) {
    // Widened first: the magnitude of the smallest int does not fit an int.
    const long long value = lvl;
    // Only the magnitude is padded, so the sign does not count as a digit: 7 gives "007", -7 gives
    // "-007" and 1234 stays as it is.
    std::string digits = std::to_string(std::llabs(value));
    if (digits.size() < 3) digits.insert(0, 3 - digits.size(), '0');
    std::string name(prefix);
    if (value < 0) name += '-';
    return name + digits;
}

void Analytics::LogEndGameWin(int lvl) {
    if (IAnalyticsService* s = Gate())
        s->LogEvent(LevelEventName(kLevelWinPrefix, lvl), nlohmann::ordered_json::object());
}

void Analytics::LogEndGameLose(int lvl) {
    if (IAnalyticsService* s = Gate())
        s->LogEvent(LevelEventName(kLevelLosePrefix, lvl), nlohmann::ordered_json::object());
}

void Analytics::LogEventByName(std::string_view name) {
    if (IAnalyticsService* s = Gate()) s->LogEvent(name, nlohmann::ordered_json::object());
}

void Analytics::LogEventWatchVideo(std::string_view name) {
    if (IAnalyticsService* s = Gate()) s->LogEvent(kEventWatchVideo, nlohmann::ordered_json{{kParamWatchVideo, name}});
}

void Analytics::SetUserProperty(std::string_view key, std::string_view value) {
    if (IAnalyticsService* s = Gate()) s->SetUserProperty(key, value);
}

}  // namespace vexaroo
