// Analytics start-up and the event gate: the readiness answer from another thread, the order of the
// start-up, the user properties, and event names as they reach the durable record.
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/log.hpp"
#include "engine/core/world.hpp"
#include "engine/prefs/pref_store.hpp"
#include "game/trace.hpp"
#include "services/analytics.hpp"
#include "services/analytics_service.hpp"
#include "services/brivo_remote_config.hpp"
#include "services/game_service.hpp"
#include "services/stand_in_remote_config.hpp"
#include "services_test_support.hpp"

namespace {

using namespace std::chrono_literals;
using services_test::PumpUntil;
using services_test::ScratchDir;
using services_test::WaitWithoutFrames;
using vexaroo::Analytics;
using vexaroo::BrivoRemoteConfig;
using vexaroo::DependencyCheckScript;
using vexaroo::GameService;
using vexaroo::VerifyFirebase;

// Forwards to the stand-in and notes which thread each call came from.
class ThreadNotingConfig : public vexaroo::IRemoteConfigService {
public:
    // Holds only a reference, so the wrapped service has to outlive this object.
    explicit ThreadNotingConfig(vexaroo::IRemoteConfigService& inner) : inner_(inner) {}
    void SetDefaults(vexaroo::ConfigValues d, std::function<void()> onDone) override {
        // Noted before forwarding, so the entry is there even if the inner call answers at once.
        // Only the three calls that ask the service to do something are noted; the reading ones
        // below just pass through.
        threads.push_back(std::this_thread::get_id());
        inner_.SetDefaults(std::move(d), std::move(onDone));
    }
    void Fetch(std::chrono::seconds e, std::function<void(vexaroo::FetchOutcome)> onDone) override {
        threads.push_back(std::this_thread::get_id());
        inner_.Fetch(e, std::move(onDone));
    }
    void Activate(std::function<void(bool)> onDone) override {
        threads.push_back(std::this_thread::get_id());
        inner_.Activate(std::move(onDone));
    }
    vexaroo::RemoteFetchInfo info() const override { return inner_.info(); }
    std::vector<std::string> Keys() const override { return inner_.Keys(); }
    std::optional<vexaroo::ConfigValue> GetValue(std::string_view k) const override { return inner_.GetValue(k); }

    // One entry per noted call, in call order, so its size also tells how many calls were made.
    std::vector<std::thread::id> threads;

private:
    vexaroo::IRemoteConfigService& inner_;
};

class GameServiceTest : public testing::Test {
protected:
    GameServiceTest() : remote(world), noting(remote) {
        world.MakeCurrent();
        engine::Log::SetEnabled(true);
        engine::Log::SetEcho(false);
        engine::Log::ClearRecords();
        BrivoRemoteConfig::ResetForTests();
        BrivoRemoteConfig::Bind(&noting);
        // Fixes the date at 1 March 2024, from which the last_login value is checked.
        vexaroo::SetNowFunction([] { return vexaroo::LocalDateTime{2024, 3, 1, 8, 30, 0}; });
        vexaroo::Trace::SetSink([this](const nlohmann::json& e) { traced.push_back(e); });
    }
    // The statics hold pointers to members and a lambda that captures this, so they are unbound
    // here, before the members are destroyed.
    ~GameServiceTest() override {
        vexaroo::BindAnalyticsService(nullptr);
        BrivoRemoteConfig::ResetForTests();
        vexaroo::SetNowFunction({});
        vexaroo::Trace::ClearSink();
    }

    // The service is bound before the component is created, so the start-up finds it in place. A
    // second call in the same test opens a new service on the same file, and the assignment then
    // destroys the earlier one.
    GameService& Launch(DependencyCheckScript check) {
        analytics = std::make_unique<vexaroo::RecordingAnalyticsService>(dir.File("analytics.sqlite3"), check);
        vexaroo::BindAnalyticsService(analytics.get());
        return world.CreateObject("GameService").AddComponent<GameService>();
    }
    // Reads the durable store and not the trace, so a name appears only if the event was really
    // recorded.
    std::vector<std::string> EventNames() const {
        std::vector<std::string> names;
        for (const auto& e : analytics->store().Events()) names.push_back(e.name);
        return names;
    }

    ScratchDir dir;
    engine::World world;
    vexaroo::StandInRemoteConfig remote;
    ThreadNotingConfig noting;
    std::unique_ptr<vexaroo::RecordingAnalyticsService> analytics;
    std::vector<nlohmann::json> traced;
};

TEST_F(GameServiceTest, EventsBeforeReadinessAreDroppedAndAfterAreRecorded) {
    // The answer comes after 30 ms, which leaves time to log two events while the gate is still
    // shut.
    GameService& game = Launch({DependencyCheckScript::Mode::Available, 30ms});
    world.Step(0.02f);
    Analytics::LogEndGameWin(1);
    Analytics::LogEventByName(Analytics::kMonetizeNoReward);
    EXPECT_FALSE(Analytics::Ready());

    ASSERT_TRUE(PumpUntil(world, [&] { return game.FirebaseInitialized; }));
    // Checked before anything else is logged: a queue replayed on readiness would show up here.
    EXPECT_TRUE(EventNames().empty()) << "events before readiness must not be queued";
    Analytics::LogEndGameWin(1);
    Analytics::LogEndGameLose(100);
    Analytics::LogEventWatchVideo("video_reward_revive");
    Analytics::LogEventByName("Monetize_reward_no_internet");
    // Level 1 becomes level_win_001, while 100 already fills the three digits. The video event
    // keeps a fixed name and carries its detail in the parameters.
    EXPECT_EQ(EventNames(), (std::vector<std::string>{"level_win_001", "level_lose_100", "event_watch_video",
                                                      "Monetize_reward_no_internet"}));
    EXPECT_EQ(analytics->store().Events()[2].params, R"({"watch_video":"video_reward_revive"})");

    // Four and not six: the two events dropped before readiness leave no trace either.
    ASSERT_EQ(traced.size(), 4u);
    EXPECT_EQ(traced[0]["event"], "analytics");
    EXPECT_EQ(traced[0]["name"], "level_win_001");
    EXPECT_EQ(traced[2]["params"]["watch_video"], "video_reward_revive");
}

TEST_F(GameServiceTest, ParametersKeepTheirOrderInTheRecord) {
    // No GameService takes part. The event goes straight to the service, so the readiness gate
    // plays no role in the result.
    analytics = std::make_unique<vexaroo::RecordingAnalyticsService>(dir.File("analytics.sqlite3"));
    nlohmann::ordered_json params;
    params["ad_platform"] = "iron_source";
    params["ad_source"] = "N";
    params["currency"] = "USD";
    params["value"] = 0.0123;
    analytics->LogEvent("ad_impression_ironsource", params);
    ASSERT_EQ(analytics->store().Events().size(), 1u);
    // JSON output uses a short decimal form that reads back to the same number, so 0.0123 can be
    // compared as text.
    EXPECT_EQ(analytics->store().Events()[0].params,
              R"({"ad_platform":"iron_source","ad_source":"N","currency":"USD","value":0.0123})");
    ASSERT_EQ(traced.size(), 1u);
    EXPECT_EQ(traced[0]["params"]["value"], 0.0123);

    // This switch sits in the service itself, apart from the readiness gate: after it the record
    // stays at one event.
    analytics->SetCollectionEnabled(false);
    analytics->LogEvent("dropped", params);
    EXPECT_EQ(analytics->store().Events().size(), 1u);
}

TEST(AnalyticsNameTest, LevelNumbersArePaddedToThreeDigits) {
    // Three digits is a minimum, so 1234 is not cut. The sign is not counted in the width: -7
    // gives "-007", where a plain width of three would give "-07".
    const struct {
        int level;
        const char* name;
    } cases[] = {{1, "level_win_001"},  {3, "level_win_003"},    {7, "level_win_007"}, {45, "level_win_045"},
                 {100, "level_win_100"}, {1234, "level_win_1234"}, {0, "level_win_000"}, {-7, "level_win_-007"}};
    for (const auto& c : cases) EXPECT_EQ(Analytics::LevelEventName(Analytics::kLevelWinPrefix, c.level), c.name);
}

TEST_F(GameServiceTest, StartUpStartsRemoteConfigAndSetsTheUserProperties) {
    // The internal level differs from the displayed one; the property carries the internal one.
    world.prefs().SetString("DataLevel", R"({"level":12,"levelType":2,"displayLevel":15,"isKeyCollected":false})");
    // Published before launch, so the fetch made by the start-up can bring it in.
    remote.scripted().Publish("config_show_rate_game", "7");
    GameService& game = Launch({DependencyCheckScript::Mode::Available, 0ms});
    ASSERT_TRUE(PumpUntil(world, [&] { return game.FirebaseInitialized; }));
    EXPECT_TRUE(game.startUpRan());
    EXPECT_TRUE(BrivoRemoteConfig::isInit);
    EXPECT_TRUE(engine::Log::Contains("Fetching data...", engine::LogLevel::Info));
    EXPECT_TRUE(analytics->collectionEnabled());
    EXPECT_EQ(analytics->sessionTimeout(), std::chrono::minutes(30));

    const auto props = analytics->store().UserProperties();
    // Expected in alphabetical order of the keys, which is what the indexes below rely on.
    ASSERT_EQ(props.size(), 3u);
    EXPECT_EQ(props[0].key, "app_version");
    EXPECT_EQ(props[0].value, "200036");
    EXPECT_EQ(props[1].key, "current_level");
    EXPECT_EQ(props[1].value, "12");
    EXPECT_EQ(props[2].key, "last_login");
    // The day of the year: 31 days of January, 29 of February and 1 make 61.
    EXPECT_EQ(props[2].value, "61");  // 1 March of a leap year

    // Readiness does not mean the fetch is finished. Until activation the lookup answers 1000, so
    // more frames are run until the 7 appears.
    ASSERT_TRUE(PumpUntil(world, [] { return BrivoRemoteConfig::GetIntConfig("config_show_rate_game", 1000) == 7; }));
    // One load from the source shows that the start-up fetched once and that lookups do not fetch.
    EXPECT_EQ(remote.scripted().loads(), 1);
}

// Two ways to fail, a negative answer and a request that breaks, must end alike: error state, no
// start-up, no remote config and nothing recorded.
TEST_F(GameServiceTest, NegativeOrFailingDependencyCheckLeavesAnalyticsOff) {
    const struct {
        const char* label;
        DependencyCheckScript check;
    } cases[] = {
        {"unavailable", {DependencyCheckScript::Mode::Unavailable, 5ms}},
        {"request fails", {DependencyCheckScript::Mode::RequestFails, 0ms}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        engine::Log::ClearRecords();
        GameService& game = Launch(c.check);
        ASSERT_TRUE(PumpUntil(world, [&] { return game.firebaseReady() == VerifyFirebase::Error; }));
        // The error state can be visible before a frame has dealt with it, so a few more frames
        // give a wrongly triggered start-up the chance to show itself.
        for (int i = 0; i < 5; ++i) world.Step(0.02f);
        EXPECT_FALSE(game.FirebaseInitialized);
        EXPECT_FALSE(game.startUpRan());
        EXPECT_FALSE(BrivoRemoteConfig::isInit);
        EXPECT_TRUE(engine::Log::Contains("analytics:", engine::LogLevel::Error));
        Analytics::LogEndGameWin(2);
        EXPECT_TRUE(EventNames().empty());
        // Removes the component and runs a frame, so the next case does not start beside the old
        // one.
        world.Destroy(game.gameObject());
        world.Step(0.02f);
    }
}

TEST_F(GameServiceTest, AnswerFromAnotherThreadTouchesGameStateOnlyInAFrame) {
    GameService& game = Launch({DependencyCheckScript::Mode::Available, 20ms});
    world.Step(0.02f);
    // No frame runs during this wait, so a change of state here can come only from the thread that
    // answers.
    ASSERT_TRUE(WaitWithoutFrames([&] { return game.firebaseReady() == VerifyFirebase::Done; }));
    // The worker has answered, but nothing but the readiness value may have changed.
    EXPECT_FALSE(game.FirebaseInitialized);
    EXPECT_FALSE(BrivoRemoteConfig::isInit);
    // Empty means that remote config was not called at all, from any thread.
    EXPECT_TRUE(noting.threads.empty());
    EXPECT_TRUE(analytics->store().UserProperties().empty());

    // One frame is enough to take over the waiting answer and run the whole start-up.
    world.Step(0.02f);
    EXPECT_TRUE(game.FirebaseInitialized);
    ASSERT_EQ(noting.threads.size(), 2u);  // set defaults, then fetch
    // The test's own thread steps the world, so equality with it means that the calls were made
    // inside the frame.
    for (const auto& id : noting.threads) EXPECT_EQ(id, std::this_thread::get_id());
}

TEST_F(GameServiceTest, ServiceGoneBeforeTheAnswerIsSafe) {
    // The 200 ms delay is far longer than the few steps below need, so the component is normally
    // gone while the answer is still outstanding.
    GameService& game = Launch({DependencyCheckScript::Mode::Available, 200ms});
    world.Step(0.02f);
    world.Destroy(game.gameObject());
    world.Step(0.02f);
    // Unbound before the reset, so the static pointer does not outlive the object it points to.
    vexaroo::BindAnalyticsService(nullptr);
    analytics.reset();  // cuts the wait short; the answer is never given
    world.Step(0.02f);
    EXPECT_EQ(GameService::Instance(), nullptr);
}

}  // namespace
