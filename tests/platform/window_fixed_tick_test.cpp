// The window's loop steps the game on a fixed 1/60 s tick whatever the display's rate, so rules that
// count frames (the boss's punch rhythm) mean the same on every screen.
#include "window_test_support.hpp"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "content/autopilot.hpp"
#include "content/game_host.hpp"
#include "engine/core/world.hpp"
#include "game/trace.hpp"
#include "platform/desktop_app.hpp"
#include "platform/fixed_tick.hpp"

namespace vexaroo {
namespace {

bool WindowHere() {
    testing_support::UseOffscreenDrivers();
    platform::DesktopWindow probe;
    std::string error;
    return probe.Open({}, error);
}

TEST(FixedTickTest, EveryDisplayRateStepsTheGameSixtyTimesASecond) {
    if (!WindowHere()) GTEST_SKIP() << "no OpenGL window here";
    struct Case {
        int displayRate;
        int drawnFrames;  // one second's worth
    };
    for (const Case& c : {Case{60, 60}, Case{144, 144}, Case{240, 240}, Case{30, 30}, Case{45, 45}}) {
        testing_support::TinyScene scene;
        platform::DesktopOptions o;
        o.vsync = false;
        o.width = 64;
        o.height = 64;
        o.fixedDelta = 1.0f / static_cast<float>(c.displayRate);
        o.maxFrames = c.drawnFrames;
        std::vector<float> deltas;
        o.afterStep = [&](engine::World& w) { deltas.push_back(w.time().deltaTime()); };
        ASSERT_EQ(platform::RunDesktop(scene.world, o), platform::kDesktopOk);
        EXPECT_EQ(scene.world.time().frameCount(), 60) << c.displayRate << " frames a second";
        for (float d : deltas) EXPECT_FLOAT_EQ(d, platform::kLogicTick) << c.displayRate;
    }
}

// What one duel came to: the frames the boss punched on, every punch of the player, the result.
struct DuelOutcome {
    std::vector<std::int64_t> bossPunches;
    int playerPunches = 0;
    std::string result;
};

// The first level (a boss level) played by the autopilot, the world stepped as the window's loop steps
// it on a screen of this rate (drawing left out: it changes nothing the game reads).
DuelOutcome PlayFirstBossLevel(int displayRate) {
    HostOptions options;
    options.memoryPrefs = true;
    options.seed = 5;
    std::string error;
    auto host = GameHost::Create(options, error);
    EXPECT_TRUE(host) << error;
    if (!host) return {};
    host->Boot();
    auto& pilot = host->world().CreateObject("Autopilot").AddComponent<Autopilot>();
    pilot.input = &host->input();
    pilot.seed = 5;
    host->world().DontDestroyOnLoad(pilot.gameObject());

    DuelOutcome outcome;
    Trace::SetSink([&](const nlohmann::json& e) {
        const std::string name = e.value("event", "");
        if (name == "punch" && e.value("by", "") == "boss") outcome.bossPunches.push_back(e.value("frame", 0));
        if (name == "punch" && e.value("by", "") == "player") ++outcome.playerPunches;
        if (name == "level_end" && outcome.result.empty()) outcome.result = e.value("result", "");
    });
    platform::FixedTick tick;
    for (int drawn = 0; drawn < 90 * displayRate && outcome.result.empty(); ++drawn)
        for (int n = tick.Advance(1.0 / displayRate); n > 0; --n) host->world().Step(platform::kLogicTick);
    Trace::ClearSink();
    return outcome;
}

TEST(FixedTickTest, TheSameDuelAt60And144And240FramesASecondEndsTheSame) {
    const DuelOutcome at60 = PlayFirstBossLevel(60);
    ASSERT_FALSE(at60.result.empty()) << "the level ended";
    ASSERT_GE(at60.bossPunches.size(), 2u) << "the boss fought";
    EXPECT_GT(at60.playerPunches, 0);
    for (int rate : {144, 240}) {
        const DuelOutcome other = PlayFirstBossLevel(rate);
        EXPECT_EQ(other.result, at60.result) << rate;
        EXPECT_EQ(other.bossPunches, at60.bossPunches) << rate << ": the boss punched on the same ticks";
        EXPECT_EQ(other.playerPunches, at60.playerPunches) << rate;
    }
}

TEST(FixedTickTest, TicksFollowRealTimeWhateverTheFrameLengths) {
    struct Case {
        double frameSeconds;
        int frames;
        int ticks;
    };
    for (const Case& c : {Case{1.0 / 60, 600, 600}, Case{1.0 / 144, 1440, 600}, Case{1.0 / 240, 2400, 600},
                          Case{1.0 / 30, 300, 600}, Case{0.1, 100, 600}}) {
        platform::FixedTick tick;
        int ticks = 0, most = 0;
        for (int f = 0; f < c.frames; ++f) {
            const int n = tick.Advance(c.frameSeconds);
            ticks += n;
            most = std::max(most, n);
        }
        EXPECT_EQ(ticks, c.ticks) << c.frameSeconds;
        EXPECT_EQ(most, std::max(1, static_cast<int>(std::lround(c.frameSeconds * 60))))
            << "ticks come evenly, never in a burst";
    }
}

}  // namespace
}  // namespace vexaroo
