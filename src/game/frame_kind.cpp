/*
 * Sorts frames by what the game was doing and keeps a cost histogram for each kind. MarkFrame is
 * taken before a frame runs, and ClassifyFrame compares those counters with the current ones
 * afterwards. The resulting kind indexes the table that Add fills and that Quantile and Print
 * read.
 */
#include "game/frame_kind.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/world.hpp"
#include "engine/physics/physics_world.hpp"
#include "game/game_controller.hpp"
#include "game/game_fsm.hpp"
#include "game/game_manager.hpp"
#include "runners/character_controll.hpp"
#include "runners/runner_fsm.hpp"
#include "track/fragment_flight.hpp"

namespace vexaroo {

const char* FrameKindName(FrameKind kind) {
    switch (kind) {
        case FrameKind::Lobby: return "lobby";
        case FrameKind::LevelLoad: return "level load";
        case FrameKind::Race: return "race";
        case FrameKind::RaceDebris: return "race with debris";
        case FrameKind::Duel: return "duel";
        case FrameKind::Screens: return "screens";
        case FrameKind::Count: break;
    }
    return "?";
}

FrameMarks MarkFrame(const GameManager& gm) {
    return {gm.world().scenesBuilt(), gm.levelsReady()};
}

FrameKind ClassifyFrame(const GameManager& gm, const FrameMarks& before) {
    const FrameMarks now = MarkFrame(gm);
    // Tested before the game state, so a frame that built a scene or readied a level counts as a
    // load even if it ended in the lobby or in play.
    if (now.scenesBuilt != before.scenesBuilt || now.levelsReady != before.levelsReady || gm.IsLevelLoading())
        return FrameKind::LevelLoad;
    switch (static_cast<GameState>(gm.GameStateController().GetCurrentState())) {
        case GameState::IN_GAME: break;
        case GameState::LOBBY: return FrameKind::Lobby;
        default: return FrameKind::Screens;
    }
    const GameController* level = gm.CurrentLevelManager();
    const CharacterControll* player = level ? level->player : nullptr;
    // Only the player's state marks a duel; without a level, a player or its state machine the
    // frame counts as race.
    if (player && player->characterFSM) {
        const auto state = static_cast<characterState>(player->characterFSM->GetCurrentState());
        if (state == characterState::Boxing || state == characterState::Win) return FrameKind::Duel;
    }
    // Wall fragments fly off the physics (track/fragment_flight.hpp): in the air they are debris too.
    const bool debris = gm.world().physics().awakeBodyCount() > 0 || FragmentFlight::MovingEverywhere() > 0;
    return debris ? FrameKind::RaceDebris : FrameKind::Race;
}

FrameCostTable::FrameCostTable() {
    for (auto& b : buckets_) b.assign(kBuckets, 0);
}

void FrameCostTable::Add(FrameKind kind, double micros) {
    const std::size_t k = Index(kind);
    // The bucket is the number of 1 % steps above 0.1 us: 1 us gives ln(10) / ln(1.01) = 231.4, so
    // bucket 231. Costs of 0.1 us or less go to bucket 0, which also keeps zero away from the
    // logarithm.
    const double step = micros > 0.1 ? std::log(micros / 0.1) / std::log(1.01) : 0.0;
    const auto bucket = static_cast<std::size_t>(std::clamp(step, 0.0, double(kBuckets - 1)));
    ++buckets_[k][bucket];
    ++counts_[k];
    max_[k] = std::max(max_[k], micros);
}

double FrameCostTable::Quantile(FrameKind kind, double share) const {
    const std::size_t k = Index(kind);
    if (counts_[k] == 0) return 0.0;
    // Zero-based rank of the wanted frame in rising cost: with 100 frames and a share of 0.99 it
    // is 98, so the scan stops at the bucket holding the 99th cheapest.
    const auto want = static_cast<std::int64_t>(share * static_cast<double>(counts_[k] - 1));
    std::int64_t seen = 0;
    for (int i = 0; i < kBuckets; ++i) {
        seen += buckets_[k][static_cast<std::size_t>(i)];
        // Reports the bucket's upper edge, about 1.006 us for bucket 231, but never more than the
        // largest cost recorded.
        if (seen > want) return std::min(0.1 * std::pow(1.01, i + 1), max_[k]);
    }
    return max_[k];
}

void FrameCostTable::Print() const {
    std::printf("frame cost by kind (us):      frames   median      p99      max\n");
    for (int i = 0; i < static_cast<int>(FrameKind::Count); ++i) {
        const auto kind = static_cast<FrameKind>(i);
        if (Count(kind) == 0) continue;
        std::printf("  %-24s %10lld %8.1f %8.1f %8.1f\n", FrameKindName(kind), static_cast<long long>(Count(kind)),
                    Quantile(kind, 0.5), Quantile(kind, 0.99), Max(kind));
    }
}

}  // namespace vexaroo
