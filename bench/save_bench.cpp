// What saving costs a frame: levels played by the autopilot with the saved data in a real folder (on the
// disk the benchmark runs from, VEXAROO_BENCH_DATA_DIR to choose another), timing the frame in which each
// level ends (the level record, the wallet and the analytics events are written then).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

#include "content/autopilot.hpp"
#include "content/game_host.hpp"
#include "game/game_fsm.hpp"
#include "game/game_manager.hpp"

namespace {

namespace fs = std::filesystem;

std::string ScratchFolder() {
    const char* base = std::getenv("VEXAROO_BENCH_DATA_DIR");
    fs::path dir = base && *base ? fs::path(base) : fs::current_path();
    dir /= "vx-save-bench-" + std::to_string(::getpid());
    std::error_code ec;
    fs::remove_all(dir, ec);
    fs::create_directories(dir, ec);
    return dir.string();
}

int StateOf(vexaroo::GameHost& host) {
    vexaroo::GameManager* gm = host.gameManager();
    return gm ? gm->GameStateController().GetCurrentState() : -1;
}

void BM_LevelEndFrame(benchmark::State& state) {
    const int levels = static_cast<int>(state.range(0));
    std::vector<double> endFrames;
    for (auto _ : state) {
        state.PauseTiming();
        const std::string dir = ScratchFolder();
        vexaroo::HostOptions options;
        options.dataDir = dir;
        options.seed = 5;
        std::string error;
        auto host = vexaroo::GameHost::Create(options, error);
        if (!host) {
            state.SkipWithError(error.c_str());
            return;
        }
        host->Boot();
        auto& pilot = host->world().CreateObject("Autopilot").AddComponent<vexaroo::Autopilot>();
        pilot.input = &host->input();
        state.ResumeTiming();

        const int endGame = static_cast<int>(vexaroo::GameState::END_GAME);
        for (long f = 0; f < 60L * 60 * 30 && pilot.results() < levels; ++f) {
            const int before = StateOf(*host);
            const auto t0 = std::chrono::steady_clock::now();
            host->driver().Frame();
            const double us = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count();
            const int after = StateOf(*host);
            if (after == endGame && before != endGame) endFrames.push_back(us);
        }
        state.PauseTiming();
        host.reset();
        std::error_code ec;
        fs::remove_all(dir, ec);
        state.ResumeTiming();
    }
    if (endFrames.empty()) return;
    std::sort(endFrames.begin(), endFrames.end());
    state.counters["levels"] = static_cast<double>(endFrames.size());
    state.counters["end_frame_median_us"] = endFrames[endFrames.size() / 2];
    state.counters["end_frame_max_us"] = endFrames.back();
}

}  // namespace

BENCHMARK(BM_LevelEndFrame)->Arg(10)->Iterations(1)->Unit(benchmark::kMillisecond);
