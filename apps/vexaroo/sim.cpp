#include "sim.hpp"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <string>
#include <vector>

#include "autopilot_setup.hpp"
#include "content/autopilot.hpp"
#include "content/game_host.hpp"
#include "engine/core/world.hpp"
#include "game/trace.hpp"

namespace vexaroo::app {
namespace {

struct LevelStats {
    int played = 0, wins = 0, losses = 0, revives = 0, duels = 0, botWins = 0, botLosses = 0;
    long long duelFrames = 0;
};

long PeakResidentKilobytes() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0) return std::stol(line.substr(6));
    return 0;
}

}  // namespace

int RunSimulation(const CommandLine& cl) {
    HostOptions options = cl.host;
    options.memoryPrefs = cl.host.dataDir.empty();
    std::string error;
    auto host = GameHost::Create(options, error);
    if (!host) {
        std::cerr << "vexaroo sim: " << error << "\n";
        return 2;
    }
    std::map<int, LevelStats> stats;
    int currentDisplay = 1;
    long long duelStart = -1;
    Trace::SetSink([&](const nlohmann::json& e) {
        const std::string name = e.value("event", "");
        const long long frame = e.value("frame", 0LL);
        if (name == "level_ready") currentDisplay = e.value("displayLevel", currentDisplay);
        if (name == "level_end") {
            LevelStats& s = stats[e.value("displayLevel", currentDisplay)];
            ++s.played;
            (e.value("result", "") == "Win" ? s.wins : s.losses)++;
        }
        if (name == "revived" && e.value("runner", "player") == "player") ++stats[currentDisplay].revives;
        if (name == "duel") {
            const std::string phase = e.value("phase", "");
            if (phase == "boxing" && duelStart < 0) duelStart = frame;
            if ((phase == "won" || phase == "lost") && duelStart >= 0) {
                LevelStats& s = stats[currentDisplay];
                ++s.duels;
                s.duelFrames += frame - duelStart;
                duelStart = -1;
            }
        }
        if (name == "bot_finish") ++stats[currentDisplay].botWins;
        if (name == "bot_second_place") ++stats[currentDisplay].botLosses;
    });
    host->Boot();
    Autopilot& pilot = InstallAutopilot(*host, cl);

    const int levels = cl.levels.value_or(10);
    const std::int64_t maxFrames = cl.maxFrames.value_or(std::int64_t{levels} * 60 * 60 * 3);
    // Each frame's cost too, for the median: the mean alone is pulled up by the rare heavy frames
    // (a level built, a wall breaking, a ragdoll thrown). Counted in tenths of a microsecond, the last
    // bucket holding everything slower.
    std::vector<std::int64_t> tenthsOfMicros(10000, 0);
    const auto start = std::chrono::steady_clock::now();
    std::int64_t frames = 0;
    while (pilot.results() < levels && frames < maxFrames) {
        const auto t0 = std::chrono::steady_clock::now();
        host->driver().Frame();
        const auto tenths = std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now() - t0).count() / 100;
        ++tenthsOfMicros[static_cast<std::size_t>(std::min<std::int64_t>(tenths, 9999))];
        ++frames;
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    double medianMicros = 0;
    for (std::int64_t bucket = 0, seen = 0; bucket < 10000; ++bucket) {
        seen += tenthsOfMicros[static_cast<std::size_t>(bucket)];
        if (2 * seen >= frames) {
            medianMicros = static_cast<double>(bucket) / 10.0;
            break;
        }
    }
    Trace::ClearSink();

    std::printf("%-8s %6s %5s %6s %7s %6s %14s %8s %9s\n", "display", "played", "wins", "losses", "revives",
                "duels", "duel_seconds", "bot_won", "bot_lost");
    for (const auto& [display, s] : stats) {
        const double duelSeconds = s.duels ? static_cast<double>(s.duelFrames) / s.duels / 60.0 : 0.0;
        std::printf("%-8d %6d %5d %6d %7d %6d %14.1f %8d %9d\n", display, s.played, s.wins, s.losses, s.revives,
                    s.duels, duelSeconds, s.botWins, s.botLosses);
    }
    std::printf("\n%d level results in %lld frames; %.1f us per simulated frame (median %.1f us); peak memory %.1f MB\n",
                pilot.results(), static_cast<long long>(frames), frames ? seconds * 1e6 / static_cast<double>(frames) : 0.0,
                medianMicros, static_cast<double>(PeakResidentKilobytes()) / 1024.0);
    return 0;
}

}  // namespace vexaroo::app
