/*
 * Converts local date-times to and from text and a count of seconds, and supplies the current
 * time. Serial seconds count from 0001-01-01 00:00:00; the calendar helpers count days from
 * 1970-01-01, and kEpochOffsetDays bridges the two. AddSeconds goes through the serial form and
 * back, so carries across days, months and years need no code of their own. Now asks a replaceable
 * clock first and falls back to the system's.
 */
#include "foundation/date_time.hpp"

#include <cstdio>
#include <ctime>
#include <utility>

namespace vexaroo {
namespace {
constexpr std::int64_t kSecondsPerDay = 86400;

// 2000 is a leap year, 1900 is not.
constexpr bool IsLeap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

constexpr int DaysInMonth(int y, int m) {
    constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && IsLeap(y) ? 29 : kDays[m - 1];
}

// Days from 1970-01-01 of a proleptic Gregorian date (Howard Hinnant's days_from_civil).
constexpr std::int64_t DaysFromCivil(std::int64_t y, unsigned m, unsigned d) {
    // Years are counted from March here, so January and February belong to the year before and a
    // leap day falls at the very end.
    y -= m <= 2;
    // Subtracting 399 makes the division round down for negative years: -1 lands in era -1, not 0.
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    // Day of the March-based year: 1 March gives 0 and 1 January gives 306.
    const unsigned doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // 146097 is the number of days in 400 years, and 719468 the days from 0000-03-01 to
    // 1970-01-01.
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

// The inverse of DaysFromCivil, with the same March-based years and 400-year eras.
constexpr void CivilFromDays(std::int64_t z, int& y, int& m, int& d) {
    z += 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    // The corrections take out leap days before dividing. On an era's last day, 146096, they leave
    // 145999, which gives year 399; a plain division by 365 would give 400.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    y = static_cast<int>(static_cast<std::int64_t>(yoe) + era * 400 + (m <= 2));
}

// Comes to 719162, the serial day of 1970-01-01.
const std::int64_t kEpochOffsetDays = -DaysFromCivil(1, 1, 1);

// Reads 1..maxDigits decimal digits at pos; false if there are none.
bool ReadNumber(std::string_view text, std::size_t& pos, std::size_t maxDigits, int& out) {
    std::size_t digits = 0;
    int value = 0;
    while (pos < text.size() && digits < maxDigits && text[pos] >= '0' && text[pos] <= '9') {
        value = value * 10 + (text[pos] - '0');
        ++pos;
        ++digits;
    }
    // More digits than the field may hold is not a shorter number followed by garbage.
    if (digits == 0 || (pos < text.size() && text[pos] >= '0' && text[pos] <= '9')) return false;
    // Written only on success, so a failed read leaves the caller's field as it was.
    out = value;
    return true;
}

bool Expect(std::string_view text, std::size_t& pos, char c) {
    if (pos >= text.size() || text[pos] != c) return false;
    ++pos;
    return true;
}

NowFunction& Clock() {
    static NowFunction clock;
    return clock;
}
}  // namespace

bool IsValid(const LocalDateTime& t) {
    // The month is checked before DaysInMonth uses it as an array index; the order of these tests
    // matters.
    return t.year >= 1 && t.year <= 9999 && t.month >= 1 && t.month <= 12 && t.day >= 1 &&
           t.day <= DaysInMonth(t.year, t.month) && t.hour >= 0 && t.hour <= 23 && t.minute >= 0 &&
           t.minute <= 59 && t.second >= 0 && t.second <= 59;
}

std::string FormatDateTime(const LocalDateTime& t) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%02d/%02d/%04d %02d:%02d:%02d", t.month, t.day, t.year, t.hour, t.minute,
                  t.second);
    return buffer;
}

std::optional<LocalDateTime> ParseDateTime(std::string_view text) {
    LocalDateTime t;
    std::size_t pos = 0;
    // Leading zeros are optional, so "7/4/2024 9:05:00" parses. The final position test refuses
    // trailing text.
    const bool shaped = ReadNumber(text, pos, 2, t.month) && Expect(text, pos, '/') &&
                        ReadNumber(text, pos, 2, t.day) && Expect(text, pos, '/') &&
                        ReadNumber(text, pos, 4, t.year) && Expect(text, pos, ' ') &&
                        ReadNumber(text, pos, 2, t.hour) && Expect(text, pos, ':') &&
                        ReadNumber(text, pos, 2, t.minute) && Expect(text, pos, ':') &&
                        ReadNumber(text, pos, 2, t.second) && pos == text.size();
    // "02/30/2024 10:00:00" has the right shape but fails here, as that February has 29 days.
    if (!shaped || !IsValid(t)) return std::nullopt;
    return t;
}

std::int64_t ToSerialSeconds(const LocalDateTime& t) {
    const std::int64_t days = DaysFromCivil(t.year, static_cast<unsigned>(t.month), static_cast<unsigned>(t.day)) +
                              kEpochOffsetDays;
    return days * kSecondsPerDay + t.hour * 3600 + t.minute * 60 + t.second;
}

LocalDateTime FromSerialSeconds(std::int64_t seconds) {
    std::int64_t days = seconds / kSecondsPerDay;
    std::int64_t rest = seconds % kSecondsPerDay;
    // Division rounds towards zero, so times before the epoch need a step back: -1 becomes day -1
    // with 86399 seconds left, which is 23:59:59.
    if (rest < 0) {
        rest += kSecondsPerDay;
        --days;
    }
    LocalDateTime t;
    CivilFromDays(days - kEpochOffsetDays, t.year, t.month, t.day);
    t.hour = static_cast<int>(rest / 3600);
    t.minute = static_cast<int>(rest / 60 % 60);
    t.second = static_cast<int>(rest % 60);
    return t;
}

// Plain wall-clock arithmetic with no daylight saving: adding 86400 gives the same time on the
// next day.
LocalDateTime AddSeconds(const LocalDateTime& t, std::int64_t seconds) {
    return FromSerialSeconds(ToSerialSeconds(t) + seconds);
}

LocalDateTime StartOfDay(const LocalDateTime& t) {
    LocalDateTime midnight = t;
    midnight.hour = midnight.minute = midnight.second = 0;
    return midnight;
}

LocalDateTime SystemNow() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min,
            // A leap second reads as the last second of its minute.
            local.tm_sec > 59 ? 59 : local.tm_sec};
}

LocalDateTime Now() {
    const NowFunction& clock = Clock();
    // An empty function means no override, so passing one to SetNowFunction brings the system
    // clock back.
    return clock ? clock() : SystemNow();
}

void SetNowFunction(NowFunction now) { Clock() = std::move(now); }

}  // namespace vexaroo
