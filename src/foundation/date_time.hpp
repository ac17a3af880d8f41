#pragma once
// Local wall-clock date-times as the game stores them: "MM/dd/yyyy HH:mm:ss", 24-hour, zero-padded.
// Arithmetic is on the naive local calendar (no time zone, no daylight saving), like the stored text.
//
// "Now" comes from a replaceable clock so that day and timer rules can be tested at fixed moments;
// every rule that asks for the current time goes through Now().
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace vexaroo {

struct LocalDateTime {
    int year = 1;    // 1..9999
    int month = 1;   // 1..12
    int day = 1;     // 1..days in month
    int hour = 0;    // 0..23
    int minute = 0;  // 0..59
    int second = 0;  // 0..59

    friend constexpr auto operator<=>(const LocalDateTime&, const LocalDateTime&) = default;
};

bool IsValid(const LocalDateTime& t);

// "MM/dd/yyyy HH:mm:ss". Fields outside their ranges are written as they are.
std::string FormatDateTime(const LocalDateTime& t);
// The inverse of FormatDateTime; one- or two-digit fields are accepted too ("3/7/2024 9:05:00").
// Anything else, including impossible dates, gives an empty result. Never throws.
std::optional<LocalDateTime> ParseDateTime(std::string_view text);

// Seconds since 0001-01-01 00:00:00 on the naive calendar, and back.
std::int64_t ToSerialSeconds(const LocalDateTime& t);
LocalDateTime FromSerialSeconds(std::int64_t seconds);
LocalDateTime AddSeconds(const LocalDateTime& t, std::int64_t seconds);
// Midnight at the start of t's calendar day.
LocalDateTime StartOfDay(const LocalDateTime& t);

// ---- The clock ------------------------------------------------------------------------------------
using NowFunction = std::function<LocalDateTime()>;
// The current local time from the replaceable clock (the system clock unless replaced).
LocalDateTime Now();
// Replaces the clock; an empty function puts the system clock back.
void SetNowFunction(NowFunction now);
LocalDateTime SystemNow();

}  // namespace vexaroo
