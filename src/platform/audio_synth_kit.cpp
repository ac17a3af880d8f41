/*
 * Renders synthesized notes and filtered noise into one mono float buffer, then turns it into
 * 16-bit samples. Each Add runs oscillator or noise through the envelope and sums it onto what is
 * already there, so sounds may overlap and come in any time order. Soften filters only what has
 * been mixed so far, and Finish fades the buffer in place before scaling it, so they belong after
 * the last Add, with Finish called once at the end.
 */
#include "platform/audio_synth_kit.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace platform::synth {
namespace {

constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;

// Smooths the jump of a hard-edged wave over one sample so high notes do not alias into whistles.
float PolyBlep(float t, float dt) {
    // t is the phase in [0, 1) and dt the phase step per sample; only the samples beside the wrap
    // are corrected. A saw at phase 0 gives -1 - (-1) = 0, the middle of its jump.
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0f;
    }
    if (t > 1.0f - dt) {
        t = (t - 1.0f) / dt;
        return t * t + t + t + 1.0f;
    }
    return 0.0f;
}

float Oscillator(Wave wave, float phase, float dt) {
    switch (wave) {
        case Wave::Sine: return std::sin(kTwoPi * phase);
        case Wave::Triangle: return 4.0f * std::fabs(phase - 0.5f) - 1.0f;
        case Wave::Saw: return 2.0f * phase - 1.0f - PolyBlep(phase, dt);
        case Wave::Square:
        case Wave::Pulse25: {
            const float duty = wave == Wave::Square ? 0.5f : 0.25f;
            float v = phase < duty ? 1.0f : -1.0f;
            v += PolyBlep(phase, dt);
            // Moves the falling edge at duty to phase 0 so the same correction fits, subtracted
            // because this edge goes down. With duty 0.25, phase 0.1 becomes -0.15 and wraps to
            // 0.85.
            float shifted = phase - duty;
            if (shifted < 0) shifted += 1.0f;
            v -= PolyBlep(shifted, dt);
            return v * 0.7f;  // squares sound louder than sines at the same peak
        }
    }
    return 0.0f;
}

// Raised-cosine edges: no corner in the envelope, so no click.
float Envelope(float t, float duration, float attack, float release, float decay) {
    if (t < 0 || t >= duration) return 0.0f;
    float e = 1.0f;
    // Attack and release multiply, so a note shorter than both together still has no step.
    if (attack > 0 && t < attack) e *= 0.5f - 0.5f * std::cos(std::numbers::pi_v<float> * t / attack);
    const float tail = duration - t;
    if (release > 0 && tail < release) e *= 0.5f - 0.5f * std::cos(std::numbers::pi_v<float> * tail / release);
    if (decay > 0 && t > attack) e *= std::exp(-decay * (t - attack));
    return e;
}

float OnePoleCoefficient(float cutoffHz, float rate) {
    // Sweeps and wobble can push the cutoff anywhere; the clamp holds it below half the sample
    // rate and the coefficient between 0 and 1.
    const float c = std::clamp(cutoffHz, 10.0f, rate * 0.45f);
    return 1.0f - std::exp(-kTwoPi * c / rate);
}

}  // namespace

float NoteHz(float midi) { return 440.0f * std::exp2((midi - 69.0f) / 12.0f); }

Mix::Mix(float seconds, int sampleRate)
    : rate_(sampleRate),
      seconds_(seconds),
      buf_(static_cast<std::size_t>(std::max(1L, std::lround(static_cast<double>(seconds) * sampleRate))), 0.0f) {}

void Mix::Add(const Tone& t) {
    const float rate = static_cast<float>(rate_);
    const long first = std::max(0L, std::lround(t.start * rate));
    // A note running past the buffer is cut there without its release; the fade in Finish covers
    // that edge.
    const long last = std::min(static_cast<long>(buf_.size()), std::lround((t.start + t.duration) * rate));
    // Log of the frequency ratio per second: 140 to 45 Hz over 0.16 s gives about -7.09, and
    // exp(-7.09 * 0.16) is 45/140.
    const float glide = (t.freqEnd > 0 && t.duration > 0) ? std::log(t.freqEnd / t.freq) / t.duration : 0.0f;
    float phase = 0;
    for (long i = first; i < last; ++i) {
        const float local = static_cast<float>(i - first) / rate;
        float f = t.freq * (glide != 0 ? std::exp(glide * local) : 1.0f);
        if (t.vibratoHz > 0) f *= 1.0f + t.vibratoDepth * std::sin(kTwoPi * t.vibratoHz * local);
        const float dt = f / rate;
        buf_[static_cast<std::size_t>(i)] +=
            t.amp * Envelope(local, t.duration, t.attack, t.release, t.decay) * Oscillator(t.wave, phase, dt);
        // Phase is accumulated, not computed from time, so a changing pitch never makes the wave
        // jump.
        phase += dt;
        phase -= std::floor(phase);
    }
}

// Draws one noise value per sample written, so changing a burst's length or order alters later
// sounds sharing the same Noise.
void Mix::Add(const NoiseBurst& b, Noise& noise) {
    const float rate = static_cast<float>(rate_);
    const long first = std::max(0L, std::lround(b.start * rate));
    const long last = std::min(static_cast<long>(buf_.size()), std::lround((b.start + b.duration) * rate));
    const float sweep = (b.cutoffEnd > 0 && b.duration > 0) ? std::log(b.cutoffEnd / b.cutoff) / b.duration : 0.0f;
    const float hpA = b.highpass > 0 ? OnePoleCoefficient(b.highpass, rate) : 0.0f;
    float low = 0, low2 = 0, hpState = 0;
    for (long i = first; i < last; ++i) {
        const float local = static_cast<float>(i - first) / rate;
        float cutoff = b.cutoff * (sweep != 0 ? std::exp(sweep * local) : 1.0f);
        if (b.wobbleHz > 0) cutoff *= 1.0f + b.wobbleDepth * std::sin(kTwoPi * b.wobbleHz * local);
        const float a = OnePoleCoefficient(cutoff, rate);
        // Two poles: a rounder, less hissy noise.
        low += a * (noise.Next() - low);
        low2 += a * (low - low2);
        float v = low2;
        if (hpA > 0) {
            // hpState follows the low frequencies; subtracting it leaves the high ones.
            hpState += hpA * (v - hpState);
            v -= hpState;
        }
        buf_[static_cast<std::size_t>(i)] += b.amp * 2.0f * Envelope(local, b.duration, b.attack, b.release, b.decay) * v;
    }
}

void Mix::Soften(float cutoffHz) {
    const float a = OnePoleCoefficient(cutoffHz, static_cast<float>(rate_));
    float s = 0;
    for (float& v : buf_) {
        s += a * (v - s);
        v = s;
    }
}

std::vector<std::int16_t> Mix::Finish(float peak) {
    // A few milliseconds of fade at each end, whatever the recipe did, so even a loop's seam is quiet.
    const std::size_t n = buf_.size();
    // The quarter cap keeps the two fades apart in short clips: 1000 samples at 44100 Hz fade over
    // 250 at each end, not 264 and 882.
    const std::size_t fadeIn = std::min<std::size_t>(n / 4, static_cast<std::size_t>(rate_ * 0.006f));
    const std::size_t fadeOut = std::min<std::size_t>(n / 4, static_cast<std::size_t>(rate_ * 0.02f));
    for (std::size_t i = 0; i < fadeIn; ++i)
        buf_[i] *= 0.5f - 0.5f * std::cos(std::numbers::pi_v<float> * static_cast<float>(i) / static_cast<float>(fadeIn));
    for (std::size_t i = 0; i < fadeOut; ++i)
        buf_[n - 1 - i] *= 0.5f - 0.5f * std::cos(std::numbers::pi_v<float> * static_cast<float>(i) / static_cast<float>(fadeOut));

    float maxAbs = 0;
    for (float v : buf_) maxAbs = std::max(maxAbs, std::fabs(v));
    // Measured after the fades; a silent mix gets gain 0 instead of a division by zero.
    const float gain = maxAbs > 1e-6f ? peak / maxAbs : 0.0f;
    std::vector<std::int16_t> out(n);
    for (std::size_t i = 0; i < n; ++i)
        out[i] = static_cast<std::int16_t>(std::lround(std::clamp(buf_[i] * gain, -1.0f, 1.0f) * 32767.0f));
    return out;
}

}  // namespace platform::synth
