#pragma once
// The recipes behind SynthesizeClip. Each fills the whole mix (its length is the clip's) and may use
// `variant` (0..1, from the clip name) to tell apart clips that share a recipe.
#include "platform/audio_synth_kit.hpp"

namespace platform::synth {

using Recipe = void (*)(Mix& mix, Noise& noise, float variant);

void Click(Mix& m, Noise& n, float v);
void Coin(Mix& m, Noise& n, float v);
void CoinShower(Mix& m, Noise& n, float v);
void Thump(Mix& m, Noise& n, float v);
void Punch(Mix& m, Noise& n, float v);
void WallHit(Mix& m, Noise& n, float v);
void Crash(Mix& m, Noise& n, float v);
void Splash(Mix& m, Noise& n, float v);
void Bubbles(Mix& m, Noise& n, float v);
void IceChime(Mix& m, Noise& n, float v);
void Swoosh(Mix& m, Noise& n, float v);
void RopeCreak(Mix& m, Noise& n, float v);
void Scratch(Mix& m, Noise& n, float v);
void Fanfare(Mix& m, Noise& n, float v);
void FallingTones(Mix& m, Noise& n, float v);
void RisingHope(Mix& m, Noise& n, float v);
void WheelTicks(Mix& m, Noise& n, float v);
void Sparkle(Mix& m, Noise& n, float v);
void Chirp(Mix& m, Noise& n, float v);
void Blaster(Mix& m, Noise& n, float v);
void Thunder(Mix& m, Noise& n, float v);
void Stab(Mix& m, Noise& n, float v);
void Footsteps(Mix& m, Noise& n, float v);
void Blip(Mix& m, Noise& n, float v);
// A looping chiptune tune over a bass line; tempo and key follow `variant`.
void Chiptune(Mix& m, Noise& n, float v);

}  // namespace platform::synth
