// A whole level played headless by the autopilot: game logic plus physics per frame, heap allocations
// per frame, and the boot to the lobby.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <string>
#include <vector>

#include "alloc_hook.hpp"
#include "content/autopilot.hpp"
#include "content/game_host.hpp"
#include "economy/data_level.hpp"
#include "engine/core/log.hpp"
#include "game/game_controller.hpp"
#include "game/game_fsm.hpp"
#include "game/game_manager.hpp"

namespace {

// Creates and boots a fresh host with the same seed each time; null when creation fails, so
// callers check before using it.
std::unique_ptr<vexaroo::GameHost> Boot() {
    vexaroo::HostOptions options;
    options.memoryPrefs = true;
    options.seed = 11;
    std::string error;
    auto host = vexaroo::GameHost::Create(options, error);
    if (!host) return nullptr;
    host->Boot();
    return host;
}

// False while the manager or its level does not exist yet, so it can be polled from the first
// frame after boot.
bool InLobby(vexaroo::GameHost& host) {
    vexaroo::GameManager* gm = host.gameManager();
    return gm && gm->CurrentLevelManager() &&
           gm->GameStateController().GetCurrentState() == static_cast<int>(vexaroo::GameState::LOBBY);
}

// Finds the VmRSS line and reads the number after its label: stol skips the leading blanks and
// stops at the unit, so "VmRSS:   51200 kB" gives 51200. Returns 0 when the file or the line is
// absent.
long ResidentKilobytes() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
    return 0;
}

// Plays one level of the given kind from the play tap to its end (won, or the first death that opens
// the lose screen; two minutes at most); reports the median frame of the race, allocations per frame,
// and the share of frames that allocated nothing.
void PlayLevel(benchmark::State& state, int normalLevel) {
    std::vector<double> frameMicros;
    long long allocations = 0, frames = 0, quietFrames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto host = Boot();
        if (!host) {
            state.SkipWithError("the game did not start");
            return;
        }
        vexaroo::GameManager& gm = *host->gameManager();
        gm.dataLevel().level = normalLevel;
        host->driver().Until([&] { return InLobby(*host); }, 600);
        gm.LoadLevel();  // the chosen level
        host->driver().Until([&] { return InLobby(*host); }, 600);
        // The pilot joins once the waits for the lobby are over and plays through the host's
        // input; the race it starts ends the next wait.
        auto& pilot = host->world().CreateObject("Autopilot").AddComponent<vexaroo::Autopilot>();
        pilot.input = &host->input();
        host->driver().Until([&] { return gm.GameStateController().GetCurrentState() ==
                                          static_cast<int>(vexaroo::GameState::IN_GAME); }, 600);
        state.ResumeTiming();
        // At most 7200 frames, two minutes at 60 a second; leaving IN_GAME ends the loop sooner.
        for (int f = 0; f < 60 * 120; ++f) {
            if (gm.GameStateController().GetCurrentState() != static_cast<int>(vexaroo::GameState::IN_GAME)) break;
            // The counter is read outside the two clock readings, and frameMicros grows only after
            // the second count, so neither the reading nor the vector's own allocations blur a
            // frame's figures. The count is this thread's alone.
            const long long before = BenchAllocations();
            const auto t0 = std::chrono::steady_clock::now();
            host->driver().Frame();
            const auto t1 = std::chrono::steady_clock::now();
            const long long made = BenchAllocations() - before;
            allocations += made;
            quietFrames += made == 0 ? 1 : 0;
            ++frames;
            frameMicros.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
        }
        state.PauseTiming();
        // Destroyed here while the clock is paused; left to the end of the scope, the teardown
        // would be timed.
        host.reset();
        state.ResumeTiming();
    }
    // With no race frame there is nothing to index below, and frames would be a zero divisor.
    if (frameMicros.empty()) return;
    std::sort(frameMicros.begin(), frameMicros.end());
    state.counters["median_frame_us"] = frameMicros[frameMicros.size() / 2];
    // The index stays below the size for any non-empty list: 1000 frames give 950 here and 500 for
    // the median. Frames of all iterations are pooled.
    state.counters["p95_frame_us"] = frameMicros[frameMicros.size() * 95 / 100];
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(frames);
    state.counters["quiet_frames_pct"] = 100.0 * static_cast<double>(quietFrames) / static_cast<double>(frames);
    state.counters["frames"] = static_cast<double>(frames);
}

void BM_OneRunnerLevel(benchmark::State& state) { PlayLevel(state, 1); }
void BM_TwoRunnerLevel(benchmark::State& state) { PlayLevel(state, 3); }
BENCHMARK(BM_OneRunnerLevel)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TwoRunnerLevel)->Iterations(3)->Unit(benchmark::kMillisecond);

// Times creation, boot and the frames up to the lobby, and also the host's teardown, since it goes
// out of scope inside the timed loop.
void BM_BootToLobby(benchmark::State& state) {
    long rss = 0;
    for (auto _ : state) {
        auto host = Boot();
        if (!host) {
            state.SkipWithError("the game did not start");
            return;
        }
        host->driver().Until([&] { return InLobby(*host); }, 600);
        // Read while the host is still alive; the largest reading of the iterations is kept.
        rss = std::max(rss, ResidentKilobytes());
    }
    // Kilobytes to megabytes: 51200 becomes 50.
    state.counters["rss_mb"] = static_cast<double>(rss) / 1024.0;
}
BENCHMARK(BM_BootToLobby)->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace
