#pragma once
// Building blocks for the clip synthesizer: notes, noise bursts and the finishing pass, all mixed
// additively into one mono float buffer. Every note carries its own attack and release so that no
// sound starts or stops on a step (a step is an audible click).
#include <cstdint>
#include <span>
#include <vector>

namespace platform::synth {

enum class Wave : std::uint8_t { Sine, Triangle, Square, Pulse25, Saw };

// A small, seedable noise source: the same clip name always gives the same sound.
class Noise {
public:
    explicit Noise(std::uint32_t seed) : state_(seed ? seed : 0x9E3779B9u) {}
    // Uniform in [-1, 1].
    float Next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return static_cast<float>(state_) / 2147483648.0f - 1.0f;
    }
    // Uniform in [lo, hi].
    float Range(float lo, float hi) { return lo + (Next() * 0.5f + 0.5f) * (hi - lo); }
    int Pick(int count) {
        const int i = static_cast<int>((Next() * 0.5f + 0.5f) * static_cast<float>(count));
        return i >= count ? count - 1 : (i < 0 ? 0 : i);
    }

private:
    std::uint32_t state_;
};

struct Tone {
    float start = 0;        // seconds
    float duration = 0.1f;  // seconds, release included
    float freq = 440;       // Hz at the start
    float freqEnd = 0;      // Hz at the end (0: steady); the glide is exponential
    Wave wave = Wave::Sine;
    float amp = 0.5f;
    float attack = 0.005f;  // seconds
    float release = 0.03f;  // seconds at the end
    float decay = 0;        // exponential decay rate per second after the attack (0: none)
    float vibratoHz = 0;
    float vibratoDepth = 0;  // fraction of the frequency
};

struct NoiseBurst {
    float start = 0;
    float duration = 0.1f;
    float amp = 0.5f;
    float cutoff = 4000;     // one-pole low-pass cutoff at the start (Hz)
    float cutoffEnd = 0;     // at the end (0: steady)
    float highpass = 0;      // one-pole high-pass cutoff (0: none)
    float attack = 0.002f;
    float release = 0.02f;
    float decay = 0;
    float wobbleHz = 0;      // slow swell of the cutoff (wind)
    float wobbleDepth = 0;   // fraction of the cutoff
};

class Mix {
public:
    Mix(float seconds, int sampleRate);
    int rate() const { return rate_; }
    float seconds() const { return seconds_; }
    std::vector<float>& samples() { return buf_; }

    void Add(const Tone& t);
    void Add(const NoiseBurst& b, Noise& noise);
    // Gentle low-pass over everything: takes the fizz off square waves.
    void Soften(float cutoffHz);

    // Fades the clip's edges, scales its peak to `peak` and converts to 16-bit.
    std::vector<std::int16_t> Finish(float peak);

private:
    int rate_;
    float seconds_;
    std::vector<float> buf_;
};

// Equal-tempered frequency of a MIDI note number (69 = A4 = 440 Hz).
float NoteHz(float midi);

}  // namespace platform::synth
