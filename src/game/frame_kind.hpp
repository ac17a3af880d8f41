#pragma once
// What kind of moment a frame was, so a designer can see what each part of a level costs: the lobby, a
// level being built, the race (with debris or without), the duel, the end screens. The sim and the
// benchmarks sort their frame costs by it.
#include <array>
#include <cstdint>
#include <vector>

namespace vexaroo {

class GameManager;

enum class FrameKind : int { Lobby, LevelLoad, Race, RaceDebris, Duel, Screens, Count };
const char* FrameKindName(FrameKind kind);

// The counters a frame is judged by, read before it runs.
struct FrameMarks {
    int scenesBuilt = 0;
    int levelsReady = 0;
};
FrameMarks MarkFrame(const GameManager& gm);
// The kind of the frame that ran since `before` was taken.
FrameKind ClassifyFrame(const GameManager& gm, const FrameMarks& before);

// Frame costs by kind, in fixed buckets 1 % wide from 0.1 us to 100 ms (the last holding the rest), so
// that recording allocates nothing and a long run costs a few kilobytes.
class FrameCostTable {
public:
    FrameCostTable();
    void Add(FrameKind kind, double micros);
    std::int64_t Count(FrameKind kind) const { return counts_[Index(kind)]; }
    // The cost below which the given share (0..1) of the kind's frames fall, in microseconds.
    double Quantile(FrameKind kind, double share) const;
    double Max(FrameKind kind) const { return max_[Index(kind)]; }
    // One line a kind that had frames: median, p99 and max.
    void Print() const;

private:
    static constexpr int kBuckets = 1400;  // 0.1 us * 1.01^1400 is past 100 ms
    static std::size_t Index(FrameKind k) { return static_cast<std::size_t>(k); }
    std::array<std::vector<std::int64_t>, static_cast<std::size_t>(FrameKind::Count)> buckets_;
    std::array<std::int64_t, static_cast<std::size_t>(FrameKind::Count)> counts_{};
    std::array<double, static_cast<std::size_t>(FrameKind::Count)> max_{};
};

}  // namespace vexaroo
