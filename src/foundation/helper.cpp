/*
 * Formats pairs of time units, draws a gold reward and decides whether a stored date-time belongs
 * to an earlier day.
 */
#include "foundation/helper.hpp"

#include "engine/core/random.hpp"
#include "foundation/date_time.hpp"

namespace vexaroo {
namespace {
// Below 10 gets a leading zero.
std::string TwoDigits(int value) {
    std::string text(value < 10 ? "0" : "");
    // Values of 100 or more keep all their digits, so 125 minutes show as "125".
    text += std::to_string(value);
    return text;
}

std::string FormatPair(int first, int second, bool isSpaceSpecial, const char* firstUnit, const char* secondUnit) {
    std::string text = TwoDigits(first);
    text += isSpaceSpecial ? std::string(firstUnit) + " " : std::string(":");
    text += TwoDigits(second);
    if (isSpaceSpecial) text += secondUnit;
    return text;
}
}  // namespace

std::string Helper::FormatTime(int minute, int second, bool isSpaceSpecial) {
    return FormatPair(minute, second, isSpaceSpecial, "M", "S");
}

std::string Helper::FormatTimeIgnoreSecond(int hour, int minute, bool isSpaceSpecial) {
    return FormatPair(hour, minute, isSpaceSpecial, "H", "M");
}

int Helper::GetRandomGoldReward() { return engine::Random::Range(100, 250); }

bool Helper::CheckNewDay(std::string_view stringTimeCheck, bool /*isUnbiasedTime*/) {
    if (stringTimeCheck.empty()) return true;
    const std::optional<LocalDateTime> stamp = ParseDateTime(stringTimeCheck);
    if (!stamp) return true;
    constexpr std::int64_t kDay = 24 * 60 * 60;
    // Only the stamp is moved back to midnight. A stamp of 03/07/2024 23:50:00 checked at
    // 03/08/2024 00:05:00 gives 86700 seconds, which is at least 86400, so it is a new day. A
    // clock set before the stamp's day gives a negative difference and false.
    return ToSerialSeconds(Now()) - ToSerialSeconds(StartOfDay(*stamp)) >= kDay;
}

}  // namespace vexaroo
