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
#include "game/frame_kind.hpp"
#include "game/game_manager.hpp"
#include "game/slow_motion.hpp"
#include "game/trace.hpp"

namespace vexaroo::app {
namespace {

struct LevelStats {
    int played = 0, wins = 0, losses = 0, revives = 0, duels = 0, botWins = 0, botLosses = 0;
    long long duelFrames = 0;
    // Wins straight from the level's start (no revive on the way), and their frames from the race's
    // start to the result: how long a level lasts when it goes well.
    int cleanWins = 0;
    long long cleanWinFrames = 0;
    // Finishing blows and the forces the player's taps gave them.
    int finishes = 0;
    double forceSum = 0;

    void Add(const LevelStats& o) {
        played += o.played, wins += o.wins, losses += o.losses, revives += o.revives, duels += o.duels;
        botWins += o.botWins, botLosses += o.botLosses, duelFrames += o.duelFrames;
        cleanWins += o.cleanWins, cleanWinFrames += o.cleanWinFrames, finishes += o.finishes, forceSum += o.forceSum;
    }
    double WinRate() const { return played ? 100.0 * wins / played : 0.0; }
    double LevelSeconds() const { return cleanWins ? static_cast<double>(cleanWinFrames) / cleanWins / 60.0 : 0.0; }
    double DuelSeconds() const { return duels ? static_cast<double>(duelFrames) / duels / 60.0 : 0.0; }
    double MeanForce() const { return finishes ? forceSum / finishes : 0.0; }
};

void PrintHeader(const char* first) {
    std::printf("%-8s %6s %5s %6s %7s %8s %9s %6s %8s %7s %8s %9s\n", first, "played", "wins", "losses", "revives",
                "win_rate", "level_s", "duels", "duel_s", "force", "bot_won", "bot_lost");
}

void PrintRow(const std::string& label, const LevelStats& s) {
    std::printf("%-8s %6d %5d %6d %7d %7.0f%% %9.1f %6d %8.1f %7.2f %8d %9d\n", label.c_str(), s.played, s.wins,
                s.losses, s.revives, s.WinRate(), s.LevelSeconds(), s.duels, s.DuelSeconds(), s.MeanForce(), s.botWins,
                s.botLosses);
}
// The most frames one level (from one level result to the next) may take by default: its lobby, race,
// end screens and adverts take well under a minute and a half of game time.
constexpr std::int64_t kDefaultLevelFrames = 60 * 60 * 3;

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
    long long raceStart = -1;
    bool revivedThisTry = false;
    bool resultThisTry = false;  // this try of the level has its result
    int offTrack = 0;  // runners the track guard ended (gone off the track, or no headway)
    Trace::SetSink([&](const nlohmann::json& e) {
        const std::string name = e.value("event", "");
        const long long frame = e.value("frame", 0LL);
        if (name == "level_ready") {
            currentDisplay = e.value("displayLevel", currentDisplay);
            resultThisTry = false;
        }
        if (name == "race_start" && raceStart < 0) raceStart = frame;
        if (name == "level_end") {
            resultThisTry = true;
            LevelStats& s = stats[e.value("displayLevel", currentDisplay)];
            ++s.played;
            const bool won = e.value("result", "") == "Win";
            (won ? s.wins : s.losses)++;
            if (won && !revivedThisTry && raceStart >= 0) {
                ++s.cleanWins;
                s.cleanWinFrames += frame - raceStart;
            }
            raceStart = -1;
            revivedThisTry = false;
        }
        if (name == "revived" && e.value("runner", "player") == "player") {
            ++stats[currentDisplay].revives;
            revivedThisTry = true;
        }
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
        if (name == "runner_off_track") ++offTrack;
        // A race the bot won is a lost level (its lose screen opens without the end-of-level state); a
        // bot arriving after the player died at a trap decided nothing.
        if (name == "bot_finish" && !resultThisTry) {
            resultThisTry = true;
            LevelStats& s = stats[currentDisplay];
            ++s.played, ++s.losses, ++s.botWins;
            raceStart = -1;
            revivedThisTry = false;
        }
        if (name == "bot_second_place") ++stats[currentDisplay].botLosses;
    });
    host->Boot();
    // A failure's slow-down is for a player's eyes; here it would only move real-time events against
    // game-time ones, and with them the results.
    if (SlowMotion* slow = host->world().FindObjectOfType<SlowMotion>(true)) slow->on = false;
    Autopilot& pilot = InstallAutopilot(*host, cl);
    int finishesSeen = 0;

    const int levels = cl.levels.value_or(10);
    const std::int64_t levelBudget = cl.levelFrames.value_or(kDefaultLevelFrames);
    const std::int64_t maxFrames = cl.maxFrames.value_or(std::int64_t{levels} * levelBudget);
    // Each frame's cost too, for the median: the mean alone is pulled up by the rare heavy frames
    // (a level built, a wall breaking, a ragdoll thrown). Counted in tenths of a microsecond, the last
    // bucket holding everything slower.
    std::vector<std::int64_t> tenthsOfMicros(10000, 0);
    const auto start = std::chrono::steady_clock::now();
    std::int64_t frames = 0;
    // One level result to the next: the longest, and whether one ran past the budget (a level that never
    // ends; nothing more would come of playing on).
    std::int64_t levelStart = 0, longestLevel = 0;
    double longestLevelSeconds = 0;
    auto levelWallStart = std::chrono::steady_clock::now();
    int seenResults = 0, overBudget = 0;
    FrameCostTable costs;
    GameManager* gm = host->gameManager();
    while (pilot.results() < levels && frames < maxFrames) {
        const FrameMarks marks = gm ? MarkFrame(*gm) : FrameMarks{};
        const auto t0 = std::chrono::steady_clock::now();
        host->driver().Frame();
        const auto t1 = std::chrono::steady_clock::now();
        const auto nanos = std::chrono::duration_cast<std::chrono::nanoseconds>(t1 - t0).count();
        if (gm) costs.Add(ClassifyFrame(*gm, marks), static_cast<double>(nanos) / 1000.0);
        if (pilot.finishes() != finishesSeen) {
            finishesSeen = pilot.finishes();
            LevelStats& s = stats[currentDisplay];
            ++s.finishes;
            s.forceSum += pilot.lastStopForce();
        }
        const auto tenths = nanos / 100;
        ++tenthsOfMicros[static_cast<std::size_t>(std::min<std::int64_t>(tenths, 9999))];
        ++frames;
        if (pilot.results() != seenResults) {
            seenResults = pilot.results();
            longestLevel = std::max(longestLevel, frames - levelStart);
            longestLevelSeconds = std::max(longestLevelSeconds, std::chrono::duration<double>(t1 - levelWallStart).count());
            levelStart = frames;
            levelWallStart = t1;
        } else if (frames - levelStart >= levelBudget) {
            ++overBudget;
            break;
        }
    }
    longestLevel = std::max(longestLevel, frames - levelStart);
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

    // win_rate: level results that were wins; level_s: seconds from the race's start to a win without a
    // revive, duel included; duel_s: seconds from the first punch to the duel's end; force: the mean
    // force of the finishing blows (1 the needle stopped on the centre).
    PrintHeader("display");
    for (const auto& [display, s] : stats) PrintRow(std::to_string(display), s);
    // The same by bands of five display levels: the curve at a glance.
    std::map<int, LevelStats> bands;
    for (const auto& [display, s] : stats) bands[(std::max(display, 1) - 1) / 5].Add(s);
    if (bands.size() > 1) {
        std::printf("\n");
        PrintHeader("band");
        for (const auto& [band, s] : bands) PrintRow(std::to_string(band * 5 + 1) + "-" + std::to_string(band * 5 + 5), s);
    }
    // The curve by the bands a designer tunes, with the bot's share of the races it ran.
    if (bands.size() > 1) {
        const int edges[] = {1, 6, 11, 21, 31, 51};
        std::map<int, LevelStats> curve;
        for (const auto& [display, s] : stats) {
            int band = 0;
            for (int b = 0; b < 6; ++b)
                if (std::max(display, 1) >= edges[b]) band = b;
            curve[band].Add(s);
        }
        std::printf("\n%-8s %6s %8s %6s %8s %9s %9s %8s\n", "curve", "played", "win_rate", "races", "bot_won", "bot_share",
                    "level_s", "duel_s");
        for (const auto& [band, s] : curve) {
            const std::string label = band == 5 ? "51+" : std::to_string(edges[band]) + "-" + std::to_string(edges[band + 1] - 1);
            const int races = s.botWins + s.botLosses;
            std::printf("%-8s %6d %7.0f%% %6d %8d %8.0f%% %9.1f %8.1f\n", label.c_str(), s.played, s.WinRate(), races,
                        s.botWins, races ? 100.0 * s.botWins / races : 0.0, s.LevelSeconds(), s.DuelSeconds());
        }
    }
    std::printf("\n%d level results in %lld frames; %.1f us per simulated frame (median %.1f us); peak memory %.1f MB\n",
                pilot.results(), static_cast<long long>(frames), frames ? seconds * 1e6 / static_cast<double>(frames) : 0.0,
                medianMicros, static_cast<double>(PeakResidentKilobytes()) / 1024.0);
    costs.Print();
    std::printf("longest level %lld frames (%.1f s of game time, %.2f s to simulate); %d level%s over the budget of %lld frames; %d runner%s off the track\n",
                static_cast<long long>(longestLevel), static_cast<double>(longestLevel) / 60.0, longestLevelSeconds,
                overBudget, overBudget == 1 ? "" : "s", static_cast<long long>(levelBudget), offTrack,
                offTrack == 1 ? "" : "s");
    if (overBudget > 0) {
        std::fprintf(stderr, "vexaroo sim: a level did not end within %lld frames (at frame %lld, after %d level results)\n",
                     static_cast<long long>(levelBudget), static_cast<long long>(frames), pilot.results());
        return 1;
    }
    return 0;
}

}  // namespace vexaroo::app
