// The music: a four-chord loop with a bass line, a square-wave lead and a light drum kit. The tune is
// made up from the track's own seed, so each track has its own melody, tempo and key, and repeats in
// an A A B A form that holds a listener's ear for the length of a level.
#include <array>
#include <cmath>

#include "platform/audio_synth_recipes.hpp"

namespace platform::synth {
namespace {

struct Style {
    float bpm;
    float root;  // MIDI note of the key's tonic, in the lead's octave
    bool minor;
    Wave lead;
};

constexpr std::array<Style, 4> kStyles{{
    {100, 72, false, Wave::Pulse25},  // easy-going lobby
    {140, 69, true, Wave::Square},    // driving race in A minor
    {128, 74, false, Wave::Pulse25},  // bright race in D
    {116, 67, true, Wave::Square},
}};

constexpr std::array<int, 7> kMajor{0, 2, 4, 5, 7, 9, 11};
constexpr std::array<int, 7> kMinor{0, 2, 3, 5, 7, 8, 10};
// Chord roots as scale degrees: I V vi IV, and i VI III VII.
constexpr std::array<int, 4> kMajorChords{0, 4, 5, 3};
constexpr std::array<int, 4> kMinorChords{0, 5, 2, 6};

float Degree(const Style& s, int degree) {
    const auto& scale = s.minor ? kMinor : kMajor;
    int octave = degree >= 0 ? degree / 7 : -((-degree + 6) / 7);
    const int inScale = degree - octave * 7;
    return s.root + static_cast<float>(12 * octave + scale[static_cast<std::size_t>(inScale)]);
}

// One bar of melody as eight eighth-note slots of scale degrees (-100: rest).
using Phrase = std::array<int, 8>;

Phrase MakePhrase(Noise& n, int chordDegree) {
    Phrase p{};
    int current = chordDegree + 2 * n.Pick(3);  // start on a chord tone
    for (int i = 0; i < 8; ++i) {
        if (i % 2 == 1 && n.Next() < -0.4f) {
            p[static_cast<std::size_t>(i)] = -100;
            continue;
        }
        if (i % 4 == 0) {
            // Strong beats land on the chord.
            const int tones[] = {chordDegree, chordDegree + 2, chordDegree + 4, chordDegree + 7};
            current = tones[n.Pick(4)];
        } else {
            current += n.Pick(5) - 2;  // small steps sing better than leaps
        }
        if (current > 9) current -= 7;
        if (current < -2) current += 7;
        p[static_cast<std::size_t>(i)] = current;
    }
    return p;
}

}  // namespace

void Chiptune(Mix& m, Noise& n, float variant) {
    const Style& s = kStyles[static_cast<std::size_t>(variant * static_cast<float>(kStyles.size())) % kStyles.size()];
    const auto& chords = s.minor ? kMinorChords : kMajorChords;
    const float beat = 60.0f / s.bpm;
    const float eighth = beat * 0.5f;
    const float bar = beat * 4;
    const float L = m.seconds();
    const float end = L - 0.05f;

    // Two melodies per chord cycle: A for the verse, B for the bridge.
    std::array<Phrase, 4> verse{}, bridge{};
    for (std::size_t i = 0; i < 4; ++i) verse[i] = MakePhrase(n, chords[i]);
    for (std::size_t i = 0; i < 4; ++i) bridge[i] = MakePhrase(n, chords[i] + (i % 2 ? 0 : 2));

    const int bars = static_cast<int>(end / bar) + 1;
    for (int b = 0; b < bars; ++b) {
        const float t0 = 0.02f + bar * static_cast<float>(b);
        if (t0 >= end) break;
        const std::size_t chord = static_cast<std::size_t>(b % 4);
        const int section = (b / 4) % 4;  // A A B A
        const Phrase& phrase = section == 2 ? bridge[chord] : verse[chord];

        // Bass: root and fifth in eighths, an octave below the chord.
        for (int i = 0; i < 8; ++i) {
            const float t = t0 + eighth * static_cast<float>(i);
            if (t + eighth > end) break;
            const int deg = chords[chord] + (i == 3 || i == 7 ? 4 : 0);
            m.Add(Tone{.start = t, .duration = eighth * 0.9f, .freq = NoteHz(Degree(s, deg) - 24),
                       .wave = Wave::Triangle, .amp = 0.42f, .attack = 0.004f, .release = 0.03f, .decay = 2});
        }
        // Lead.
        for (int i = 0; i < 8; ++i) {
            const int deg = phrase[static_cast<std::size_t>(i)];
            if (deg == -100) continue;
            const float t = t0 + eighth * static_cast<float>(i);
            const bool held = i + 1 < 8 && phrase[static_cast<std::size_t>(i + 1)] == -100;
            const float dur = eighth * (held ? 1.9f : 0.92f);
            if (t + dur > end) break;
            m.Add(Tone{.start = t, .duration = dur, .freq = NoteHz(Degree(s, deg)), .wave = s.lead, .amp = 0.2f,
                       .attack = 0.004f, .release = 0.04f, .decay = 1.5f, .vibratoHz = held ? 6.0f : 0.0f,
                       .vibratoDepth = 0.005f});
        }
        // Drums: kick on one and three, a soft snare on two and four, hats on the off-beats.
        for (int q = 0; q < 4; ++q) {
            const float t = t0 + beat * static_cast<float>(q);
            if (t + beat > end) break;
            if (q % 2 == 0)
                m.Add(Tone{.start = t, .duration = 0.16f, .freq = 140, .freqEnd = 45, .amp = 0.5f, .attack = 0.002f,
                           .release = 0.04f, .decay = 14});
            else
                m.Add(NoiseBurst{.start = t, .duration = 0.12f, .amp = 0.14f, .cutoff = 5000, .highpass = 900,
                                 .release = 0.03f, .decay = 25},
                      n);
            m.Add(NoiseBurst{.start = t + eighth, .duration = 0.04f, .amp = 0.07f, .cutoff = 11000, .highpass = 6000,
                             .release = 0.015f, .decay = 60},
                  n);
        }
    }
    m.Soften(9000);
}

}  // namespace platform::synth
