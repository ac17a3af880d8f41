#pragma once
// A short slow-down when the player's runner fails: the game clock dips to `lowScale` at once, stays
// there `holdSeconds`, then eases back to full speed over `easeSeconds` and lets go. Its own timing runs
// on the unscaled (real) clock, since the scaled one is what it slows, so it always ends, and ends on
// time, whatever else holds the clock meanwhile (a pause, an advert's cover: those keep the game at 0
// under it, the clock taking the slowest request).
//
// What it costs the player: over its 0.5 s of real time the game moves on about 0.27 s, so the lose
// screen, 1.5 s of game time after the death, comes about a quarter of a second later.
#include "engine/core/component.hpp"

namespace vexaroo {

class SlowMotion : public engine::Component {
public:
    // ---- Designer-set -------------------------------------------------------------------------------
    float lowScale = 0.3f;
    float holdSeconds = 0.15f;  // real seconds at lowScale
    float easeSeconds = 0.35f;  // real seconds back to full speed
    // Off, a failure plays no slow-down. The balance simulation turns it off: nobody watches there,
    // and its results must not hang on how game time and real time line up after a failure (adverts
    // and the autopilot's taps run on real time, much of the game on game time).
    bool on = true;

    // Starts the dip, or starts it again from the bottom when one is under way.
    void Play();
    bool playing() const { return playing_; }
    // The scale this slow-down asks for after `realSeconds` of it (1 once it is over).
    float ScaleAt(float realSeconds) const;

protected:
    void Update() override;
    void OnDisable() override;

private:
    void Stop();
    bool playing_ = false;
    float elapsed_ = 0;  // real seconds since Play
};

}  // namespace vexaroo
