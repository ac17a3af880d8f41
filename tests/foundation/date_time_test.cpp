// Stored time stamps: the written form, reading it back, and refusing everything else without harm.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "foundation/date_time.hpp"

namespace {

using vexaroo::LocalDateTime;
using vexaroo::ParseDateTime;

TEST(DateTime, WritesZeroPaddedTwentyFourHourTextAndReadsItBack) {
    // Single-digit month, day, hour and minute show the padding. Reading is more lenient than
    // writing: the same moment is also accepted with a one-digit month, day and hour.
    const LocalDateTime t{2024, 3, 7, 9, 5, 0};
    EXPECT_EQ(vexaroo::FormatDateTime(t), "03/07/2024 09:05:00");
    EXPECT_EQ(vexaroo::FormatDateTime({1999, 12, 31, 23, 59, 59}), "12/31/1999 23:59:59");
    EXPECT_EQ(ParseDateTime("03/07/2024 09:05:00"), t);
    EXPECT_EQ(ParseDateTime("3/7/2024 9:05:00"), t);
    EXPECT_EQ(ParseDateTime("02/29/2024 00:00:00"), (LocalDateTime{2024, 2, 29, 0, 0, 0}));
}

TEST(DateTime, RefusesAnythingElse) {
    // Covers calendar errors (29 February in a year that isn't a leap year, hour 24, second 60),
    // missing parts, stray spaces, too many digits and other separators. The twenty-digit numbers
    // don't fit in 64 bits, so they must be refused without overflowing, and the last entry is
    // 65536 digits long.
    const std::string bad[] = {
        "", " ", "garbage", "13/45/2020 10:00:00", "02/30/2023 10:00:00", "02/29/2023 00:00:00",
        "12/31/2024 24:00:00", "12/31/2024 23:60:00", "12/31/2024 23:59:60", "00/10/2024 10:00:00",
        "01/00/2024 10:00:00", "01/01/0000 00:00:00", "-1/01/2020 00:00:00", "01/01/2020",
        "01/01/2020 10:00", "01/01/2020  10:00:00", " 01/01/2020 10:00:00", "01/01/2020 10:00:00 ",
        "01/01/2020 10:00:00 PM", "001/01/2020 10:00:00", "01/01/20200 10:00:00",
        "99999999999999999999/1/2020 1:1:1", "1/1/99999999999999999999 1:1:1", "2024-03-07 09:05:00",
        "03.07.2024 09:05:00", "\xEF\xBC\x91/1/2020 1:1:1", std::string(1 << 16, '9'),
    };
    for (const std::string& text : bad) EXPECT_EQ(ParseDateTime(text), std::nullopt) << '"' << text << '"';
    // The explicit length of 20 takes in the NUL behind the 19 valid characters. Without it the
    // view would end at the NUL and the text would be accepted.
    EXPECT_EQ(ParseDateTime(std::string_view("01/01/2020 10:00:00\0", 20)), std::nullopt);
}

TEST(DateTime, RandomAndMutatedTextNeverCrashes) {
    // A fixed seed makes a failing text come up again on the next run.
    std::mt19937 gen(99);
    const std::string valid = "11/05/2023 17:30:00";
    // The length is given because the alphabet contains a NUL; without it the characters behind
    // the NUL would be lost.
    const std::string alphabet("0123456789/: -\0x\xff", 17);
    int accepted = 0;
    for (int i = 0; i < 20000; ++i) {
        std::string text = valid;
        // Zero to three edits. Texts with none stay valid, which is why some must be accepted at
        // the end.
        const int edits = static_cast<int>(gen() % 4);
        for (int e = 0; e < edits; ++e) {
            // The position may equal the size: that is a legal place to insert, while erase and
            // replace skip it as out of range.
            const std::size_t at = gen() % (text.size() + 1);
            const char c = alphabet[gen() % alphabet.size()];
            switch (gen() % 3) {
                case 0: text.insert(at, 1, c); break;
                case 1: if (at < text.size()) text.erase(at, 1); break;
                default: if (at < text.size()) text[at] = c; break;
            }
        }
        // An edit may produce another well-formed date, so acceptance is no error in itself; what
        // is accepted must be a real date.
        if (auto t = ParseDateTime(text)) {
            ++accepted;
            EXPECT_TRUE(vexaroo::IsValid(*t)) << text;
        }
    }
    EXPECT_GT(accepted, 0);
}

TEST(DateTime, SerialArithmeticCrossesMonthsYearsAndLeapDays) {
    struct Case {
        LocalDateTime from;
        std::int64_t seconds;
        LocalDateTime to;
    };
    // Leap days appear from both sides: an hour after 23:00 on 28 February is the 29th in 2024 but
    // 1 March in 2023, and the day before 1 March 2000 is the 29th.
    const Case cases[] = {
        {{2024, 2, 28, 23, 0, 0}, 3600, {2024, 2, 29, 0, 0, 0}},
        {{2023, 2, 28, 23, 0, 0}, 3600, {2023, 3, 1, 0, 0, 0}},
        {{2023, 12, 31, 17, 0, 0}, 7 * 3600, {2024, 1, 1, 0, 0, 0}},
        {{2024, 1, 1, 0, 0, 0}, -1, {2023, 12, 31, 23, 59, 59}},
        {{1, 1, 1, 0, 0, 0}, 0, {1, 1, 1, 0, 0, 0}},
        {{2000, 3, 1, 0, 0, 0}, -86400, {2000, 2, 29, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(vexaroo::AddSeconds(c.from, c.seconds), c.to) << vexaroo::FormatDateTime(c.from);
        // Checks the serial numbers apart from AddSeconds: their difference must equal the seconds
        // added.
        EXPECT_EQ(vexaroo::ToSerialSeconds(c.to) - vexaroo::ToSerialSeconds(c.from), c.seconds);
    }
    // One day after 1 January of year 1 is 86400, so the serial count starts at 0 on that date.
    EXPECT_EQ(vexaroo::ToSerialSeconds({1, 1, 2, 0, 0, 0}), 86400);
}

TEST(DateTime, ClockCanBeReplacedAndRestored) {
    vexaroo::SetNowFunction([] { return LocalDateTime{2020, 6, 1, 12, 0, 0}; });
    EXPECT_EQ(vexaroo::Now(), (LocalDateTime{2020, 6, 1, 12, 0, 0}));
    // Passing null brings the real clock back, and later tests in this process depend on that. The
    // fake year 2020 would fail the year check below.
    vexaroo::SetNowFunction(nullptr);
    EXPECT_TRUE(vexaroo::IsValid(vexaroo::Now()));
    EXPECT_GE(vexaroo::Now().year, 2023);
}

}  // namespace
