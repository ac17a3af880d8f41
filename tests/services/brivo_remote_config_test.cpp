// The static remote-config reader: the readiness gate, typed lookups with call-site defaults, and the
// debug lines of start-up and fetch.
#include <chrono>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/log.hpp"
#include "engine/core/world.hpp"
#include "services/brivo_config.hpp"
#include "services/brivo_remote_config.hpp"
#include "services/stand_in_remote_config.hpp"

namespace {

using namespace std::chrono_literals;
using vexaroo::BrivoRemoteConfig;

class BrivoRemoteConfigTest : public testing::Test {
protected:
    BrivoRemoteConfigTest() : service(world, [this] { return now; }) {
        // The reader's state is static and would carry over from the test before, so it is reset
        // before this fixture's service is bound.
        BrivoRemoteConfig::ResetForTests();
        BrivoRemoteConfig::Bind(&service);
        engine::Log::SetEnabled(true);
        engine::Log::SetEcho(false);
        engine::Log::ClearRecords();
    }
    ~BrivoRemoteConfigTest() override {
        BrivoRemoteConfig::ResetForTests();
        engine::Log::ClearRecords();
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Step(0.02f);
    }
    // Start-up and fetch as the analytics start-up runs them, to the end of activation.
    void StartAndFetch() {
        // Defaults are requested before the fetch, and the frames that follow let the defaults,
        // the fetch and the activation each answer.
        BrivoRemoteConfig::RemoteConfigFirebaseInit();
        BrivoRemoteConfig::FetchData();
        Frames(3);
    }
    // Keeps only Info lines, so the order checks are not disturbed by messages of other levels.
    std::vector<std::string> InfoLines() const {
        std::vector<std::string> lines;
        for (const auto& r : engine::Log::Records())
            if (r.level == engine::LogLevel::Info) lines.push_back(r.message);
        return lines;
    }

    engine::World world;
    vexaroo::LocalDateTime now{2024, 3, 7, 9, 5, 0};
    vexaroo::StandInRemoteConfig service;
};

TEST_F(BrivoRemoteConfigTest, LookupBeforeDefaultsCompleteAnswersTheDefaultEvenIfPublished) {
    // The value is made active directly in the service, past the reader, so the default answered
    // below can come only from the reader's own gate.
    service.scripted().Publish("config_show_rate_game", "7");
    service.Fetch(3h, nullptr);
    service.Activate(nullptr);
    Frames(2);
    ASSERT_TRUE(service.GetValue("config_show_rate_game"));  // active in the service already

    EXPECT_EQ(BrivoRemoteConfig::GetIntConfig("config_show_rate_game", 1000), 1000);
    BrivoRemoteConfig::RemoteConfigFirebaseInit();
    // The two flags change at different times: isInit inside the call, InitSuccess once a frame
    // has delivered the answer to the defaults. Lookups follow the second one.
    EXPECT_TRUE(BrivoRemoteConfig::isInit);
    EXPECT_FALSE(BrivoRemoteConfig::InitSuccess);
    EXPECT_EQ(BrivoRemoteConfig::GetIntConfig("config_show_rate_game", 1000), 1000);
    Frames(1);
    EXPECT_TRUE(BrivoRemoteConfig::InitSuccess);
    EXPECT_EQ(BrivoRemoteConfig::GetIntConfig("config_show_rate_game", 1000), 7);
}

TEST_F(BrivoRemoteConfigTest, TypedLookupsFallBackToTheCallSiteDefault) {
    // The odd entries are text, a fraction, surrounding spaces, trailing letters, and a number
    // beyond the 32-bit limit of 2147483647. Of these only the spaced one still yields a value.
    const vexaroo::ConfigValues published{
        {"rate_seven", "7"},     {"rate_text", "abc"},     {"rate_fraction", "7.5"}, {"rate_spaced", " 12 "},
        {"rate_huge", "99999999999"}, {"flag_true", "true"}, {"flag_odd", "maybe"}, {"ratio", "2.5"},
        {"ratio_bad", "2.5x"},   {"name", "hello"},
    };
    service.scripted().SetPublished(published);
    StartAndFetch();
    ASSERT_TRUE(BrivoRemoteConfig::InitSuccess);

    EXPECT_EQ(BrivoRemoteConfig::GetIntConfig("rate_seven", 1000), 7);
    EXPECT_EQ(BrivoRemoteConfig::GetIntConfig("rate_text", 1000), 1000);
    // A fraction is refused as an integer rather than cut to 7.
    EXPECT_EQ(BrivoRemoteConfig::GetIntConfig("rate_fraction", 1000), 1000);
    EXPECT_EQ(BrivoRemoteConfig::GetIntConfig("rate_spaced", 1000), 12);
    // 99999999999 gives the default instead of a wrapped or clamped number.
    EXPECT_EQ(BrivoRemoteConfig::GetIntConfig("rate_huge", 1000), 1000);
    EXPECT_EQ(BrivoRemoteConfig::GetIntConfig("config_show_rate_game", 1000), 1000);

    EXPECT_TRUE(BrivoRemoteConfig::GetBoolConfig("flag_true", false));
    // A missing or unreadable flag is asked with both defaults, because a single one could agree
    // with a fixed answer by chance.
    EXPECT_TRUE(BrivoRemoteConfig::GetBoolConfig("config_check_internet", true));
    EXPECT_FALSE(BrivoRemoteConfig::GetBoolConfig("config_check_internet", false));
    EXPECT_TRUE(BrivoRemoteConfig::GetBoolConfig("flag_odd", true));
    EXPECT_FALSE(BrivoRemoteConfig::GetBoolConfig("flag_odd", false));

    EXPECT_FLOAT_EQ(BrivoRemoteConfig::GetFloatConfig("ratio", 1.0f), 2.5f);
    // The same entry serves both types: "7" reads as the integer 7 above and as 7.0 here.
    EXPECT_FLOAT_EQ(BrivoRemoteConfig::GetFloatConfig("rate_seven", 1.0f), 7.0f);
    // Trailing text spoils the whole value; the leading 2.5 is not used.
    EXPECT_FLOAT_EQ(BrivoRemoteConfig::GetFloatConfig("ratio_bad", 1.0f), 1.0f);
    EXPECT_EQ(BrivoRemoteConfig::GetStringConfig("name", "d"), "hello");
    EXPECT_EQ(BrivoRemoteConfig::GetStringConfig("missing", "d"), "d");
}

TEST_F(BrivoRemoteConfigTest, SuccessfulStartUpWritesItsDebugLinesInOrder) {
    service.scripted().Publish("k", "v");
    StartAndFetch();
    // A repeated start-up must add no second "configured and ready" line to the list checked
    // below.
    BrivoRemoteConfig::RemoteConfigFirebaseInit();  // runs once
    Frames(2);
    // The fetch time is the fixture's clock written month first: 03/07/2024 is 7 March.
    EXPECT_EQ(InfoLines(), (std::vector<std::string>{
                               "Fetching data...",
                               "RemoteConfig configured and ready!",
                               "Fetch completed successfully!",
                               "Remote data loaded and ready (last fetch time 03/07/2024 09:05:00).",
                           }));
}

TEST_F(BrivoRemoteConfigTest, FailedAndPendingFetchesOnlyWriteLines) {
    service.scripted().Publish("config_check_internet", "false");
    StartAndFetch();
    ASSERT_FALSE(BrivoRemoteConfig::GetBoolConfig("config_check_internet", true));

    // Four hours make the fetched values stale, so the next fetch has to ask the source and meet
    // the scripted failure instead of being answered from the cache.
    now = vexaroo::AddSeconds(now, 4 * 3600);
    service.scripted().SetFailure("server down");
    engine::Log::ClearRecords();
    BrivoRemoteConfig::FetchData();
    Frames(2);
    EXPECT_EQ(InfoLines(), (std::vector<std::string>{"Fetching data...", "Fetch encountered an error.",
                                                     "Fetch failed for unknown reason"}));
    // The failed fetch leaves the activated "false" in force; the caller's default of true does
    // not return.
    EXPECT_FALSE(BrivoRemoteConfig::GetBoolConfig("config_check_internet", true));

    // Two fetches answered in the same frame: the first finds the second still in flight.
    service.scripted().SetFailure({});
    // While held, the service answers nothing, which lets both fetches be in flight before either
    // one completes.
    service.scripted().SetHeld(true);
    now = vexaroo::AddSeconds(now, 4 * 3600);
    BrivoRemoteConfig::FetchData();
    BrivoRemoteConfig::FetchData();
    // Drops the two "Fetching data..." lines, so index 0 is the first answer.
    engine::Log::ClearRecords();
    service.scripted().SetHeld(false);
    Frames(3);
    const auto lines = InfoLines();
    // A lower bound, because activation may write further lines after the three that matter here.
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines[0], "Fetch completed successfully!");
    EXPECT_EQ(lines[1], "Latest Fetch call still pending.");
    EXPECT_EQ(lines[2], "Fetch completed successfully!");

}

TEST_F(BrivoRemoteConfigTest, ThrottledFetchNamesTheEndOfTheThrottle) {
    StartAndFetch();
    now = vexaroo::AddSeconds(now, 4 * 3600);  // 13:05, the cache has expired
    service.scripted().SetFailure("server down");
    // Each fetch allows a cache age of zero, so it goes to the source, and gets a frame to be
    // answered before the next. The loop ends with the allowance of the window used up.
    for (int i = 0; i < vexaroo::RemoteConfigService::kMaxSourceFetchesPerWindow; ++i) {
        service.Fetch(0s, nullptr);
        Frames(1);
    }
    engine::Log::ClearRecords();
    BrivoRemoteConfig::FetchData();
    Frames(1);
    // The clock stood at 13:05 during every fetch in the loop, and the throttle is expected to end
    // one hour later, at 14:05.
    EXPECT_EQ(InfoLines(), (std::vector<std::string>{"Fetching data...", "Fetch encountered an error.",
                                                     "Fetch throttled until 03/07/2024 14:05:00"}));
}

TEST_F(BrivoRemoteConfigTest, ResetDropsContinuationsOfTheEarlierRun) {
    BrivoRemoteConfig::RemoteConfigFirebaseInit();
    BrivoRemoteConfig::ResetForTests();
    // The same service is bound again, so its answer to the first start-up can still arrive during
    // the frames below. It must not mark the new run as ready.
    BrivoRemoteConfig::Bind(&service);
    Frames(2);
    EXPECT_FALSE(BrivoRemoteConfig::InitSuccess);
    EXPECT_FALSE(BrivoRemoteConfig::isInit);
}

TEST(BrivoConfigTest, BuildIdentity) {
    EXPECT_EQ(vexaroo::BrivoConfig::package_name, "com.talvo.vexaroo");
    // The analytics start-up test expects the same number, as text, in the app_version user
    // property.
    EXPECT_EQ(vexaroo::BrivoConfig::versionCode, 200036);
    EXPECT_EQ(vexaroo::BrivoConfig::OPEN_LINK_RATE, "market://details?id=com.talvo.vexaroo");
}

}  // namespace
