#pragma once
// Every sound of the game is made here at start-up rather than shipped as a file: a clip's name picks
// a recipe (a click, a coin, a splash, a chiptune...), its length sets how long the sound lasts. The
// same name always gives the same samples.
#include <cstdint>
#include <string_view>
#include <vector>

namespace platform {

constexpr int kSynthSampleRate = 44100;

// Which recipe a clip name gets (for tests and tools; SynthesizeClip applies it).
std::string_view SynthRecipeName(std::string_view clipName);

// Mono 16-bit samples, round(length * rate) of them (at least one), starting and ending in silence.
std::vector<std::int16_t> SynthesizeClip(std::string_view clipName, float lengthSeconds,
                                         int sampleRate = kSynthSampleRate);

}  // namespace platform
