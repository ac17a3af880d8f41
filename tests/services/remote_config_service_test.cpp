// The remote-config service: document reading, the persisted 3-hour cache, failures that keep the
// active values, throttling, and continuations that only ever run in a later frame.
#include <chrono>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/world.hpp"
#include "engine/net/fake_network.hpp"
#include "engine/prefs/pref_store.hpp"
#include "services/remote_config_service.hpp"
#include "services/remote_config_sources.hpp"
#include "services/stand_in_remote_config.hpp"
#include "services_test_support.hpp"

namespace {

using namespace std::chrono_literals;
using services_test::PumpUntil;
using services_test::ScratchDir;
using services_test::WriteFile;
using vexaroo::FetchFailureReason;
using vexaroo::FetchOutcome;
using vexaroo::LastFetchStatus;
using vexaroo::LocalDateTime;

// Checks which published texts count as a boolean. An empty optional means the text cannot be read
// as one, which is a different answer from false.
TEST(RemoteConfigValueTest, BooleanReadingOfPublishedText) {
    const struct {
        const char* text;
        // The rows without a boolean hold {}, an empty optional. So "" must give false while "2"
        // and " true" must give no value: the empty text has a reading of its own, and leading
        // spaces are not trimmed.
        std::optional<bool> expected;
    } cases[] = {
        {"true", true},   {"TRUE", true},   {"1", true},     {"yes", true},  {"On", true},
        {"false", false}, {"False", false}, {"0", false},    {"no", false},  {"off", false},
        {"", false},      {"abc", {}},      {"2", {}},       {" true", {}},  {"truely", {}},
    };
    for (const auto& c : cases) EXPECT_EQ(vexaroo::ReadConfigBool(c.text), c.expected) << '"' << c.text << '"';
}

TEST(RemoteConfigValueTest, DocumentValuesBecomeTheirText) {
    // The sample holds one value of each JSON kind. Strings lose their quotes, null becomes the
    // empty text, and arrays and objects become compact JSON, so [1,2] is stored as the five
    // characters "[1,2]".
    auto load = vexaroo::ParseConfigDocument(
        R"({"s":"abc","i":7,"f":1.5,"b":true,"n":null,"a":[1,2],"o":{"k":1}})");
    // An ASSERT rather than an EXPECT, because the comparison below dereferences load.values.
    ASSERT_TRUE(load.values) << load.error;
    const vexaroo::ConfigValues expected{{"a", "[1,2]"}, {"b", "true"}, {"f", "1.5"}, {"i", "7"},
                                         {"n", ""},      {"o", R"({"k":1})"}, {"s", "abc"}};
    EXPECT_EQ(*load.values, expected);

    // The root has to be an object, so a valid array, string or number is refused just like
    // truncated or empty text.
    for (const char* bad : {"[1,2]", "\"text\"", "{\"a\":", "", "42"})
        EXPECT_FALSE(vexaroo::ParseConfigDocument(bad).values) << bad;
}

// A file source in a scratch data folder, a persistent-looking store and a clock the test moves.
class RemoteConfigFileTest : public testing::Test {
protected:
    // The constructor body runs after the members below have been built, so world already exists
    // here.
    RemoteConfigFileTest() { world.MakeCurrent(); }

    // Each call builds a service over the same world, prefs and data folder. Replacing one service
    // with another therefore plays a new launch: what the second one knows before it fetches can
    // only have come through prefs.
    std::unique_ptr<vexaroo::RemoteConfigService> MakeService() {
        vexaroo::RemoteConfigLocations where;
        where.dataDir = dir.path().string();
        // The clock lambda captures the fixture and reads now at each call, so Advance also
        // affects services that already exist. The service must not outlive the fixture.
        return std::make_unique<vexaroo::RemoteConfigService>(
            world, prefs, vexaroo::MakeRemoteConfigSource(world, where), [this] { return now; });
    }
    // Writes to the same folder that MakeService passes as dataDir, replacing the previous
    // document.
    void Publish(const std::string& json) { WriteFile(dir.File("remote_config.json"), json); }

    // Runs the full cycle of a launch: fetch, wait for the answer, then activate if the fetch
    // completed. A cached answer also counts as Completed, so callers must look at the values or
    // the fetch time to tell the two apart.
    FetchOutcome FetchAndActivate(vexaroo::RemoteConfigService& service) {
        std::optional<FetchOutcome> outcome;
        service.Fetch(3h, [&](FetchOutcome o) { outcome = o; });
        EXPECT_TRUE(PumpUntil(world, [&] { return outcome.has_value(); }));
        // An empty optional compares unequal to Completed, so a fetch that timed out is not
        // activated.
        if (outcome == FetchOutcome::Completed) {
            // This flag records that the continuation ran; whether activation changed any value is
            // ignored here.
            bool activated = false;
            service.Activate([&](bool) { activated = true; });
            EXPECT_TRUE(PumpUntil(world, [&] { return activated; }));
        }
        // After a timeout the EXPECT above has already failed the test; Cancelled merely gives the
        // caller a value to compare.
        return outcome.value_or(FetchOutcome::Cancelled);
    }
    std::string Value(const vexaroo::RemoteConfigService& service, std::string_view key) {
        auto v = service.GetValue(key);
        return v ? v->text : "<none>";
    }
    // Moves the service's clock without stepping the world, so hours pass with no frames run.
    void Advance(std::int64_t seconds) { now = vexaroo::AddSeconds(now, seconds); }

    ScratchDir dir;
    engine::World world;
    // Separate from world.prefs(): the service keeps its values here, while the address of the
    // config is read from the world's store. It outlives the services that the tests create and
    // destroy.
    engine::MemoryPrefStore prefs;
    LocalDateTime now{2024, 5, 10, 9, 0, 0};
};

// A server's answer nested 100k deep overflowed the stack when its values were turned into text, on
// every launch that fetched it; it is refused as a failed fetch and the launch goes on.
TEST_F(RemoteConfigFileTest, DeeplyNestedAnswerIsAFailedFetch) {
    auto network = std::make_unique<engine::FakeNetwork>(world);
    // The world takes ownership in SetNetwork, so a reference is kept for scripting the answers
    // afterwards.
    engine::FakeNetwork& fake = *network;
    world.SetNetwork(std::move(network));
    const std::string deep = "{\"k\": " + std::string(100000, '[') + std::string(100000, ']') + "}";
    fake.SetResponse("http://127.0.0.1:9/config", {200, deep, {}});
    // The locations passed below are empty, so this address is what leads the source to the
    // network.
    world.prefs().SetString(vexaroo::kRemoteConfigUrlKey, "http://127.0.0.1:9/config");
    prefs.SetString(vexaroo::RemoteConfigService::kActiveKey, "{\"k\": " + std::string(100000, '[') + "]");
    vexaroo::RemoteConfigService service(world, prefs, vexaroo::MakeRemoteConfigSource(world, {}), [this] { return now; });
    EXPECT_FALSE(service.GetValue("k")) << "a stored deep document is not loaded either";
    std::optional<FetchOutcome> outcome;
    service.Fetch(3h, [&](FetchOutcome o) { outcome = o; });
    ASSERT_TRUE(PumpUntil(world, [&] { return outcome.has_value(); }));
    EXPECT_EQ(*outcome, FetchOutcome::Failed);
    // The 100000 arrays sit inside the outer object, which adds one level and gives 100001.
    EXPECT_NE(service.info().error.find("nested 100001 deep: must nest at most 32"), std::string::npos)
        << service.info().error;
}

TEST_F(RemoteConfigFileTest, FetchWithinThreeHoursAnswersFromThePersistedCache) {
    auto service = MakeService();
    Publish(R"({"config_show_rate_game": 7})");
    ASSERT_EQ(FetchAndActivate(*service), FetchOutcome::Completed);
    EXPECT_EQ(Value(*service, "config_show_rate_game"), "7");
    const auto firstFetch = service->info().fetchTime;
    ASSERT_TRUE(firstFetch);
    // The fixture's clock moves only through Advance, so the recorded time can be compared
    // exactly.
    EXPECT_EQ(*firstFetch, now);

    // A new value is published; a later launch within the three hours still answers the cache.
    Publish(R"({"config_show_rate_game": 9})");
    // The first service is destroyed before the next is built, so the fetched document has to come
    // back from prefs.
    service.reset();
    // 3 * 3600 - 1 is 10799 seconds, the last second at which the cache still answers.
    Advance(3 * 3600 - 1);
    service = MakeService();
    EXPECT_EQ(Value(*service, "config_show_rate_game"), "7");  // the earlier launch's active values
    ASSERT_EQ(FetchAndActivate(*service), FetchOutcome::Completed);
    EXPECT_EQ(Value(*service, "config_show_rate_game"), "7");
    // An answer from the cache must leave the fetch time alone. If it were renewed, frequent
    // launches would keep extending the three hours and the new value would not be reached.
    EXPECT_EQ(service->info().fetchTime, firstFetch);

    Advance(1);  // exactly three hours: the cache has expired
    ASSERT_EQ(FetchAndActivate(*service), FetchOutcome::Completed);
    EXPECT_EQ(Value(*service, "config_show_rate_game"), "9");
    EXPECT_EQ(service->info().fetchTime, now);
    EXPECT_EQ(service->info().status, LastFetchStatus::Success);
}

TEST_F(RemoteConfigFileTest, FailedFetchKeepsTheActivatedValues) {
    auto service = MakeService();
    Publish(R"({"next_reward_end_game_user_lose_it": false, "other": "x"})");
    ASSERT_EQ(FetchAndActivate(*service), FetchOutcome::Completed);

    // Four hours is past the three-hour cache. With a shorter wait the cache would answer and the
    // broken file would not be read at all.
    Advance(4 * 3600);
    Publish("{ not json");
    EXPECT_EQ(FetchAndActivate(*service), FetchOutcome::Failed);
    const auto info = service->info();
    EXPECT_EQ(info.status, LastFetchStatus::Failure);
    EXPECT_EQ(info.reason, FetchFailureReason::Error);
    // The error has to name the file that could not be read as a document.
    EXPECT_NE(info.error.find("remote_config.json"), std::string::npos) << info.error;
    EXPECT_EQ(Value(*service, "next_reward_end_game_user_lose_it"), "false");

    // Activating after the failure changes nothing either, and the next launch starts with them too.
    bool changed = true;
    // changed starts as true, so the check below passes only if the continuation really ran and
    // reported false.
    service->Activate([&](bool c) { changed = c; });
    world.Step(0.02f);
    EXPECT_FALSE(changed);
    service = MakeService();
    EXPECT_EQ(Value(*service, "next_reward_end_game_user_lose_it"), "false");
    // Comparing the whole list also shows that the failed document added or removed no key.
    EXPECT_EQ(service->Keys(), (std::vector<std::string>{"next_reward_end_game_user_lose_it", "other"}));
}

TEST_F(RemoteConfigFileTest, PlayerFileWinsOverTheDesignerDefault) {
    const std::string designer = dir.File("designer.json");
    WriteFile(designer, R"({"k": "designer"})");
    // The first location is the data folder and the second the designer's file. No
    // remote_config.json has been published yet, so the first fetch falls back to the designer's
    // document.
    vexaroo::RemoteConfigLocations where{dir.path().string(), designer, {}};
    vexaroo::RemoteConfigService service(world, prefs, vexaroo::MakeRemoteConfigSource(world, where),
                                         [this] { return now; });
    ASSERT_EQ(FetchAndActivate(service), FetchOutcome::Completed);
    EXPECT_EQ(Value(service, "k"), "designer");

    Publish(R"({"k": "player"})");
    // Without letting the cache expire, the second fetch would still answer "designer".
    Advance(3 * 3600);
    ASSERT_EQ(FetchAndActivate(service), FetchOutcome::Completed);
    EXPECT_EQ(Value(service, "k"), "player");
}

TEST_F(RemoteConfigFileTest, AddressInTheSettingsIsFetchedOverTheNetwork) {
    auto network = std::make_unique<engine::FakeNetwork>(world);
    engine::FakeNetwork& fake = *network;
    world.SetNetwork(std::move(network));
    fake.SetResponse("http://127.0.0.1:9/config", {200, R"({"config_check_internet": "false"})", {}});
    world.prefs().SetString(vexaroo::kRemoteConfigUrlKey, "http://127.0.0.1:9/config");

    // A data folder is given too, yet the request checked below shows that the stored address
    // takes precedence.
    vexaroo::RemoteConfigService service(world, prefs,
                                         vexaroo::MakeRemoteConfigSource(world, {dir.path().string(), {}, {}}),
                                         [this] { return now; });
    std::optional<FetchOutcome> outcome;
    service.Fetch(3h, [&](FetchOutcome o) { outcome = o; });
    EXPECT_FALSE(outcome) << "answered inside the call";
    EXPECT_EQ(service.info().status, LastFetchStatus::Pending);
    // The request goes out during the Fetch call itself; only its answer waits for a later frame.
    EXPECT_EQ(fake.requests(), (std::vector<std::string>{"http://127.0.0.1:9/config"}));
    ASSERT_TRUE(PumpUntil(world, [&] { return outcome.has_value(); }));
    EXPECT_EQ(*outcome, FetchOutcome::Completed);

    fake.SetResponse("http://127.0.0.1:9/config", {500, "", {}});
    // The cache must have expired, or the 500 answer would not be requested.
    Advance(3 * 3600);
    EXPECT_EQ(FetchAndActivate(service), FetchOutcome::Failed);
    EXPECT_EQ(service.info().reason, FetchFailureReason::Error);
}

TEST(RemoteConfigStandInTest, SourceFetchesBeyondTheWindowAreThrottled) {
    engine::World world;
    LocalDateTime now{2024, 1, 1, 12, 0, 0};
    // The clock captures now by reference, so now is declared before the service and outlives it.
    vexaroo::StandInRemoteConfig service(world, [&] { return now; });
    int failures = 0;
    for (int i = 0; i < vexaroo::RemoteConfigService::kMaxSourceFetchesPerWindow + 1; ++i) {
        // An interval of 0s rules out the cache, so each call asks for the source and counts
        // towards the limit.
        service.Fetch(0s, [&](FetchOutcome o) { failures += o == FetchOutcome::Failed; });
        world.Step(0.02f);
        now = vexaroo::AddSeconds(now, 60);
    }
    EXPECT_EQ(failures, 1);
    // The refused call must not reach the source, so the number of loads stays at the limit
    // although one more fetch was made.
    EXPECT_EQ(service.scripted().loads(), vexaroo::RemoteConfigService::kMaxSourceFetchesPerWindow);
    const auto info = service.info();
    EXPECT_EQ(info.status, LastFetchStatus::Failure);
    EXPECT_EQ(info.reason, FetchFailureReason::Throttled);
    // The window is counted from the first fetch, not from the refused one: 12:00:00 plus one hour
    // gives 13:00:00.
    EXPECT_EQ(info.throttledUntil, (LocalDateTime{2024, 1, 1, 13, 0, 0}));

    now = LocalDateTime{2024, 1, 1, 13, 0, 0};  // the first fetch has left the window
    std::optional<FetchOutcome> outcome;
    service.Fetch(0s, [&](FetchOutcome o) { outcome = o; });
    world.Step(0.02f);
    EXPECT_EQ(outcome, FetchOutcome::Completed);
}

TEST(RemoteConfigStandInTest, ContinuationsRunInALaterFrameAndNeverAfterTheServiceIsGone) {
    engine::World world;
    auto service = std::make_unique<vexaroo::StandInRemoteConfig>(world);
    service->scripted().Publish("k", "v");
    bool defaultsSet = false, fetched = false;
    service->SetDefaults({{"d", "1"}}, [&] { defaultsSet = true; });
    service->Fetch(3h, [&](FetchOutcome) { fetched = true; });
    EXPECT_FALSE(defaultsSet);
    EXPECT_FALSE(fetched);
    // A single step is enough to deliver both continuations.
    world.Step(0.02f);
    EXPECT_TRUE(defaultsSet);
    EXPECT_TRUE(fetched);
    // Fetched but not activated: only the default is visible.
    EXPECT_FALSE(service->GetValue("k"));
    ASSERT_TRUE(service->GetValue("d"));
    EXPECT_EQ(service->GetValue("d")->source, vexaroo::ConfigValueSource::Default);

    bool late = false;
    service->Activate([&](bool) { late = true; });
    // Holding the source during the call and releasing it afterwards leaves this fetch, like the
    // activation above, still undelivered when the service is destroyed.
    service->scripted().SetHeld(true);
    service->Fetch(0s, [&](FetchOutcome) { late = true; });
    service->scripted().SetHeld(false);
    service.reset();
    // This is the frame in which both continuations would have run had the service still existed.
    world.Step(0.02f);
    EXPECT_FALSE(late);
}

}  // namespace
