// The cost of a frame by kind of moment: the lobby at rest, the win and lose screens standing still, a
// level load, the plain race, the race with debris moving, a runner's ragdoll, the duel. Under callgrind,
// `--toggle-collect='*MeasuredFrames*'` counts the measured frames alone; divide by the benchmark's
// `frames` counter for a frame's instructions.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "content/autopilot.hpp"
#include "content/boss_prefab.hpp"
#include "content/game_host.hpp"
#include "economy/data_level.hpp"
#include "engine/core/world.hpp"
#include "game/data_game.hpp"
#include "track/map_controll.hpp"
#include "engine/physics/physics_world.hpp"
#include "game/game_controller.hpp"
#include "game/game_fsm.hpp"
#include "game/game_manager.hpp"
#include "runners/bot_controll.hpp"
#include "runners/character_controll.hpp"
#include "runners/runner_fsm.hpp"
#include "track/fragment_flight.hpp"

namespace {

using vexaroo::GameState;

std::unique_ptr<vexaroo::GameHost> BootToLobby(int normalLevel) {
    vexaroo::HostOptions options;
    options.memoryPrefs = true;
    options.seed = 11;
    std::string error;
    auto host = vexaroo::GameHost::Create(options, error);
    if (!host) return nullptr;
    host->Boot();
    vexaroo::GameManager& gm = *host->gameManager();
    auto inLobby = [&] {
        return gm.CurrentLevelManager() &&
               gm.GameStateController().GetCurrentState() == static_cast<int>(GameState::LOBBY);
    };
    host->driver().Until(inLobby, 600);
    if (normalLevel != gm.dataLevel().level) {
        gm.dataLevel().level = normalLevel;
        gm.LoadLevel();
        host->driver().Until(inLobby, 600);
    }
    host->driver().Frames(120);  // the lobby's introduction flight and the services settle
    return host;
}

// Kept out of line so a profiler can count these frames alone.
[[gnu::noinline]] void MeasuredFrames(vexaroo::GameHost& host, int count, std::vector<double>& micros) {
    for (int i = 0; i < count; ++i) {
        const auto t0 = std::chrono::steady_clock::now();
        host.driver().Frame();
        micros.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count());
    }
}

void Report(benchmark::State& state, std::vector<double>& micros) {
    if (micros.empty()) return;
    std::sort(micros.begin(), micros.end());
    state.counters["median_frame_us"] = micros[micros.size() / 2];
    state.counters["max_frame_us"] = micros.back();
    state.counters["frames"] = static_cast<double>(micros.size());
}

// Copies of the level's track segments and of its finish wall beside the track, out of the runners'
// way: a level that holds `copies` times as much, all of it at rest.
void MultiplyContent(vexaroo::GameHost& host, int copies) {
    vexaroo::GameController* level = host.gameManager()->CurrentLevelManager();
    if (!level || !level->dataGame || copies <= 1) return;
    const std::vector<engine::PrefabRef>& templates =
        level->numberPlayer == 2 ? level->dataGame->ListMapTrap2 : level->dataGame->ListMapTrap1;
    engine::World& world = host.world();
    for (int k = 1; k < copies; ++k) {
        engine::GameObject& side = world.CreateObject("Copy" + std::to_string(k));
        side.transform().setPosition({60.0f * static_cast<float>(k), 0, 0});
        // Where the level's own segments lie, each taken by one of the templates.
        for (std::size_t i = 0; i < level->map.size() && i < templates.size(); ++i) {
            if (!templates[i] || !*templates[i] || !level->map[i]) continue;
            engine::GameObject& segment = world.Instantiate(*templates[i], &side.transform());
            segment.transform().setLocalPosition(level->map[i]->transform().position());
        }
        engine::GameObject& finish = world.CreateObject("Finish", &side.transform());
        if (level->FinishParent) finish.transform().setLocalPosition(level->FinishParent->position());
        vexaroo::BuildWallEndGame(world, &finish.transform());
    }
    host.driver().Frames(300);  // what was placed settles and falls asleep
}

// The lobby at rest; the argument multiplies what the level holds (1: as designed).
void BM_LobbyAtRest(benchmark::State& state) {
    std::vector<double> micros;
    for (auto _ : state) {
        state.PauseTiming();
        auto host = BootToLobby(1);
        if (host) MultiplyContent(*host, static_cast<int>(state.range(0)));
        state.ResumeTiming();
        if (!host) return state.SkipWithError("the game did not start");
        MeasuredFrames(*host, 600, micros);
    }
    Report(state, micros);
}
BENCHMARK(BM_LobbyAtRest)->Arg(1)->Arg(8)->Iterations(2)->Unit(benchmark::kMillisecond);

// The race starts and ends at once (won or lost), then the end screen stands still.
void EndScreen(benchmark::State& state, vexaroo::LevelResult result) {
    std::vector<double> micros;
    for (auto _ : state) {
        state.PauseTiming();
        auto host = BootToLobby(1);
        if (!host) return state.SkipWithError("the game did not start");
        vexaroo::GameManager& gm = *host->gameManager();
        gm.StartCurrentLevel();
        host->driver().Frames(2);
        vexaroo::GameController& level = *gm.CurrentLevelManager();
        level.result = result;
        level.isEndGame = true;
        if (level.player) level.player->setEnabled(false);
        if (level.bot) level.bot->setEnabled(false);
        if (result == vexaroo::LevelResult::Win) gm.EndCurrentLevel(result);
        else gm.GameStateController().ChangeState(GameState::END_GAME);
        host->driver().Frames(240);  // the screen's own entrance settles
        state.ResumeTiming();
        MeasuredFrames(*host, 600, micros);
    }
    Report(state, micros);
}
void BM_WinScreenStill(benchmark::State& state) { EndScreen(state, vexaroo::LevelResult::Win); }
void BM_LoseScreenStill(benchmark::State& state) { EndScreen(state, vexaroo::LevelResult::Lose); }
BENCHMARK(BM_WinScreenStill)->Iterations(2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoseScreenStill)->Iterations(2)->Unit(benchmark::kMillisecond);

// From the load request to the lobby of the next level: every frame in between, summed.
void BM_LevelLoad(benchmark::State& state) {
    std::vector<double> micros;
    for (auto _ : state) {
        state.PauseTiming();
        auto host = BootToLobby(1);
        if (!host) return state.SkipWithError("the game did not start");
        vexaroo::GameManager& gm = *host->gameManager();
        gm.dataLevel().level = 3;
        state.ResumeTiming();
        gm.LoadLevel();
        std::vector<double> frames;
        while (gm.IsLevelLoading() || !gm.CurrentLevelManager()) MeasuredFrames(*host, 1, frames);
        MeasuredFrames(*host, 1, frames);  // the race controller's first frame builds the track
        double sum = 0;
        for (double f : frames) sum += f;
        micros.push_back(sum);
    }
    Report(state, micros);
}
BENCHMARK(BM_LevelLoad)->Iterations(5)->Unit(benchmark::kMillisecond);

// A level played by the autopilot from the play tap to its end; measured are the frames of one kind,
// judged by the state the frame begins in.
enum class RaceMoment { Plain, Debris, Duel };

bool IsMoment(vexaroo::GameHost& host, RaceMoment moment) {
    vexaroo::GameController* level = host.gameManager()->CurrentLevelManager();
    if (!level) return false;
    const vexaroo::CharacterControll* player = level->player;
    const bool duel = player && player->characterFSM &&
                      (player->characterFSM->GetCurrentState() == static_cast<int>(vexaroo::characterState::Boxing) ||
                       player->characterFSM->GetCurrentState() == static_cast<int>(vexaroo::characterState::Win));
    if (moment == RaceMoment::Duel) return duel;
    if (level->isEndGame) return false;
    // Wall fragments fly off the physics (track/fragment_flight.hpp): in the air they are debris too.
    const bool awake =
        host.world().physics().awakeBodyCount() > 0 || vexaroo::FragmentFlight::MovingEverywhere() > 0;
    return !duel && (moment == RaceMoment::Debris ? awake : !awake);
}

void PlayMoments(benchmark::State& state, int normalLevel, RaceMoment moment) {
    std::vector<double> micros;
    for (auto _ : state) {
        state.PauseTiming();
        auto host = BootToLobby(normalLevel);
        if (!host) return state.SkipWithError("the game did not start");
        vexaroo::GameManager& gm = *host->gameManager();
        auto& pilot = host->world().CreateObject("Autopilot").AddComponent<vexaroo::Autopilot>();
        pilot.input = &host->input();
        auto racing = [&] {
            return gm.GameStateController().GetCurrentState() == static_cast<int>(GameState::IN_GAME);
        };
        host->driver().Until(racing, 600);
        state.ResumeTiming();
        for (int f = 0; f < 60 * 120 && racing(); ++f) {
            if (IsMoment(*host, moment)) MeasuredFrames(*host, 1, micros);
            else host->driver().Frame();
        }
    }
    Report(state, micros);
}

// The two-runner level's race frames with nothing awake in the physics: the frame most of a race is.
void BM_PlainRaceFrames(benchmark::State& state) { PlayMoments(state, 3, RaceMoment::Plain); }
// The same level's frames with something knocked over still moving (wall fragments, enemies, a ragdoll).
void BM_RaceDebrisFrames(benchmark::State& state) { PlayMoments(state, 3, RaceMoment::Debris); }
// The one-runner level's boxing duel at its end.
void BM_DuelFrames(benchmark::State& state) { PlayMoments(state, 1, RaceMoment::Duel); }
// A runner dying in the race (the player, in the two-runner level): the frames its ragdoll moves in.
void BM_RagdollFrames(benchmark::State& state) {
    std::vector<double> micros;
    for (auto _ : state) {
        state.PauseTiming();
        auto host = BootToLobby(3);
        if (!host) return state.SkipWithError("the game did not start");
        vexaroo::GameManager& gm = *host->gameManager();
        gm.StartCurrentLevel();
        host->driver().Frames(90);  // running
        vexaroo::CharacterControll* player = gm.CurrentLevelManager() ? gm.CurrentLevelManager()->player : nullptr;
        if (!player || !player->characterFSM) return state.SkipWithError("no runner");
        player->characterFSM->ChageState(vexaroo::characterState::Die);
        state.ResumeTiming();
        for (int f = 0; f < 60 * 3 && (f == 0 || host->world().physics().awakeBodyCount() > 0); ++f)
            MeasuredFrames(*host, 1, micros);
    }
    Report(state, micros);
}
BENCHMARK(BM_PlainRaceFrames)->Iterations(2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RagdollFrames)->Iterations(2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RaceDebrisFrames)->Iterations(2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DuelFrames)->Iterations(2)->Unit(benchmark::kMillisecond);

}  // namespace
