// Time texts, the new-day rule at fixed moments, and the coin reward range.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/random.hpp"
#include "foundation/date_time.hpp"
#include "foundation/helper.hpp"

namespace {

using vexaroo::Helper;
using vexaroo::LocalDateTime;

// Checks the static time, date, reward and text helpers, mostly through tables of inputs and
// expected results. The reward range is sampled from the engine's random generator after a fixed
// seed. The new-day rule runs against a clock that the tests replace, so its fixture sets a moment
// before each check and clears the replacement when the test ends.
TEST(HelperTest, FormatTime) {
    struct Case {
        int a, b;
        bool special;
        const char* time;
        const char* ignoreSecond;
    };
    // Both formatters get the same pair, and only the special form shows the difference: 5 and 10
    // read as minutes and seconds in one and as hours and minutes in the other. Two digits are a
    // minimum width, not a cut, so 123 stays whole.
    const Case cases[] = {
        {12, 9, false, "12:09", "12:09"},   {5, 10, true, "05M 10S", "05H 10M"}, {5, 7, false, "05:07", "05:07"},
        {5, 7, true, "05M 07S", "05H 07M"}, {0, 0, false, "00:00", "00:00"},     {10, 10, true, "10M 10S", "10H 10M"},
        {9, 9, false, "09:09", "09:09"},    {123, 59, false, "123:59", "123:59"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Helper::FormatTime(c.a, c.b, c.special), c.time);
        EXPECT_EQ(Helper::FormatTimeIgnoreSecond(c.a, c.b, c.special), c.ignoreSecond);
    }
}

TEST(HelperTest, GoldRewardCoversOneHundredTo249) {
    engine::Random::InitState(7);
    // Both start outside the expected range on the wrong side, so the first draw replaces them.
    int lo = 1000, hi = 0;
    for (int i = 0; i < 5000; ++i) {
        const int gold = Helper::GetRandomGoldReward();
        lo = std::min(lo, gold);
        hi = std::max(hi, gold);
    }
    // Exact equality checks two things: no draw fell outside 100 to 249, and both ends were
    // reached. With 150 possible values and 5000 even draws, missing an end is practically
    // impossible.
    EXPECT_EQ(lo, 100);
    EXPECT_EQ(hi, 249);
}

class CheckNewDayTest : public ::testing::Test {
protected:
    void TearDown() override { vexaroo::SetNowFunction(nullptr); }
    static void At(LocalDateTime now) {
        // The moment is captured by value because the stored function is called after At has
        // returned.
        vexaroo::SetNowFunction([now] { return now; });
    }
};

TEST_F(CheckNewDayTest, CountsFromTheMidnightOfTheStampsDay) {
    struct Case {
        LocalDateTime now;
        const char* stamp;
        bool newDay;
    };
    const LocalDateTime earlyToday{2024, 3, 10, 0, 0, 5};
    const LocalDateTime lateToday{2024, 3, 10, 23, 59, 59};
    // Calendar days decide, not elapsed hours: a stamp six seconds old is a new day across
    // midnight, while one almost 24 hours old on the same date is not. A text that does not give a
    // full, valid date and time counts as a new day, even today's date without a time.
    const Case cases[] = {
        {earlyToday, "03/09/2024 23:59:59", true},  // yesterday, late: still a new day just after midnight
        {lateToday, "03/09/2024 00:00:00", true},
        {earlyToday, "03/10/2024 00:00:00", false},
        {lateToday, "03/10/2024 23:59:58", false},  // earlier today
        {lateToday, "03/11/2024 08:00:00", false},  // a stamp in the future
        {earlyToday, "12/25/2019 10:00:00", true},
        {{2024, 3, 1, 0, 0, 0}, "02/29/2024 12:00:00", true},  // across a leap day
        {{2024, 1, 1, 0, 0, 0}, "12/31/2023 23:00:00", true},  // across a year
        {earlyToday, "", true},
        {earlyToday, "garbage", true},
        {earlyToday, "13/45/2020 10:00:00", true},
        {earlyToday, "03/10/2024", true},
    };
    for (const Case& c : cases) {
        At(c.now);
        EXPECT_EQ(Helper::CheckNewDay(c.stamp, false), c.newDay) << '"' << c.stamp << "\" at " << vexaroo::FormatDateTime(c.now);
        EXPECT_EQ(Helper::CheckNewDay(c.stamp, true), c.newDay) << "isUnbiasedTime changes nothing";
    }
}

TEST_F(CheckNewDayTest, AStampWrittenNowIsNotANewDayUntilTomorrow) {
    const LocalDateTime now{2023, 11, 5, 17, 30, 0};
    At(now);
    // The stamp comes from the formatter itself, so this also ties the written format to the one
    // CheckNewDay reads. If they differed, the stamp would be unreadable and count as a new day at
    // once.
    const std::string stamp = vexaroo::FormatDateTime(vexaroo::Now());
    EXPECT_FALSE(Helper::CheckNewDay(stamp));
    At({2023, 11, 5, 23, 59, 59});
    EXPECT_FALSE(Helper::CheckNewDay(stamp));
    // One second after the previous moment and only six and a half hours after the stamp, the
    // answer flips.
    At({2023, 11, 6, 0, 0, 0});
    EXPECT_TRUE(Helper::CheckNewDay(stamp));
}

TEST(HelperTest, TextConstants) {
    EXPECT_EQ(Helper::DataEquipSkin, "DataEquipSkin");
    EXPECT_EQ(Helper::MusicSetting, "MusicSetting");
    EXPECT_EQ(Helper::video_reward_gift_box, "video_reward_gift_box");
    // The text lacks the "reward" that the constant's name has, so it cannot be derived from the
    // name.
    EXPECT_EQ(Helper::video_reward_x3_gold_end_game, "video_x3_gold_end_game");
    EXPECT_EQ(Helper::Path_Lucky_Wheel, "UI/LuckyWheel");
    EXPECT_EQ(Helper::Path_Shop_Skin, "UI/ShopCharacter");
}

}  // namespace
