#pragma once
// The game's logic runs on a fixed tick whatever the display's rate: rules count frames (the boss's
// punch rhythm), so a frame must always mean 1/60 s. Each drawn frame hands its real duration to the
// accumulator, which answers how many whole ticks to step now (none on a fast screen's in-between
// frames, several after a slow one); the remainder waits for the next frame.
namespace vexaroo::platform {

inline constexpr float kLogicTick = 1.0f / 60.0f;

class FixedTick {
public:
    // Adds a drawn frame's real seconds; returns the ticks to step now.
    int Advance(double frameSeconds) {
        pending_ += frameSeconds;
        int ticks = 0;
        // A hair of slack: sixty frames of exactly 1/60 s make sixty ticks despite rounding.
        while (pending_ >= kLogicTick - 1e-6) {
            pending_ -= kLogicTick;
            ++ticks;
        }
        if (pending_ < 0) pending_ = 0;
        return ticks;
    }
    // Time that passed while the game was not running (in the background) is not owed to it.
    void Drop() { pending_ = 0; }

private:
    double pending_ = 0;
};

}  // namespace vexaroo::platform
