// Sound effects. Times are fractions of the clip's length where the sound should stretch with it, and
// fixed seconds where it is a hit that must stay snappy however long the designer made the clip.
#include <algorithm>
#include <cmath>

#include "platform/audio_synth_recipes.hpp"

namespace platform::synth {
namespace {

// The lower bound is applied first, so hi would win if the bounds ever crossed.
float Clamp(float v, float lo, float hi) { return std::min(std::max(v, lo), hi); }

}  // namespace

// The variant v comes from VariantOf and lies from 0 up to just under 1; the recipes that use it
// scale it into their own units.
void Click(Mix& m, Noise& n, float v) {
    // Half the clip, held between 30 and 90 ms so it stays a click: a 0.1 s clip gives 0.05 s, and
    // from 0.18 s up it is 0.09 s.
    const float d = Clamp(m.seconds() * 0.5f, 0.03f, 0.09f);
    // The variant moves only the starting pitch, from 1700 to almost 2000 Hz; the drop lands on
    // 1100 Hz each time.
    m.Add(Tone{.start = 0.002f, .duration = d, .freq = 1700 + 300 * v, .freqEnd = 1100, .amp = 0.6f,
               .attack = 0.002f, .release = 0.02f, .decay = 40});
    m.Add(NoiseBurst{.start = 0.002f, .duration = 0.012f, .amp = 0.15f, .cutoff = 7000, .release = 0.006f}, n);
}

void Coin(Mix& m, Noise&, float v) {
    const float L = m.seconds();
    // The first note is a short grace note, a quarter of the clip but at most 90 ms, which leaves
    // the rest of a long clip to the second.
    const float first = Clamp(L * 0.25f, 0.04f, 0.09f);
    const float base = 83 + 2 * v;  // around B5
    // It ends at first + 0.013, so it overlaps the next note by 13 ms and no gap is heard between
    // the two.
    m.Add(Tone{.start = 0.003f, .duration = first + 0.01f, .freq = NoteHz(base), .wave = Wave::Square, .amp = 0.35f,
               .attack = 0.003f, .release = 0.01f});
    // Five semitones up, and timed to end 5 ms before the clip does, whatever its length.
    m.Add(Tone{.start = first, .duration = L - first - 0.005f, .freq = NoteHz(base + 5), .wave = Wave::Square,
               .amp = 0.35f, .attack = 0.003f, .release = 0.06f, .decay = 6});
    // Softening is called on the mix, not on one sound, so it comes after the last Add here and in
    // the other recipes that use it.
    m.Soften(6000);
}

void CoinShower(Mix& m, Noise& n, float) {
    const float L = m.seconds();
    // Nine coins a second and never fewer than three: a 2 s clip gets 18.
    const int count = std::max(3, static_cast<int>(L * 9));
    for (int i = 0; i < count; ++i) {
        // The 0.25 s held back leaves room for the last coin, whose second note ends 0.22 s after
        // its start. With 2 s and 18 coins, the last starts near 1.66 s and is over by 1.89 s.
        const float t = 0.01f + (L - 0.25f) * static_cast<float>(i) / static_cast<float>(count);
        // The i % 5 part climbs 84, 86, 88, 90, 92 and starts over, while the draw keeps one climb
        // from matching the next. The noise is seeded from the clip name, so adding or moving a
        // draw changes the sounds drawn after it.
        const float note = 84 + static_cast<float>(i % 5) * 2 + static_cast<float>(n.Pick(3));
        m.Add(Tone{.start = t, .duration = 0.07f, .freq = NoteHz(note), .wave = Wave::Square, .amp = 0.22f,
                   .attack = 0.002f, .release = 0.02f});
        // The same five-semitone leap as in Coin, starting 10 ms before the first note ends.
        m.Add(Tone{.start = t + 0.06f, .duration = 0.16f, .freq = NoteHz(note + 5), .wave = Wave::Square,
                   .amp = 0.2f, .attack = 0.002f, .release = 0.05f, .decay = 12});
    }
    m.Soften(6000);
}

// Punch and WallHit also build on this, passing a v of their own, so a change here alters all
// three sounds.
void Thump(Mix& m, Noise& n, float v) {
    const float L = m.seconds();
    // The variant moves the weight and the thud of the blow, so a row of impacts does not repeat itself.
    m.Add(Tone{.start = 0.002f, .duration = L - 0.01f, .freq = 90 + 130 * v, .freqEnd = 40 + 20 * v, .amp = 0.9f,
               .attack = 0.004f, .release = 0.05f, .decay = 7 + 14 * v});
    // A higher v makes the blow louder and brighter: v = 0 gives amp 0.3 and cutoff 800, v = 0.5
    // gives 0.5 and 2400. The length stops growing at 0.2 s, reached by clips of a third of a
    // second.
    m.Add(NoiseBurst{.start = 0.002f, .duration = std::min(0.2f, L * 0.6f), .amp = 0.3f + 0.4f * v,
                     .cutoff = 800 + 3200 * v, .cutoffEnd = 300, .release = 0.04f, .decay = 22},
          n);
}

void Punch(Mix& m, Noise& n, float v) {
    // Keeps the thud in a narrow middle band: v becomes 0.3 to 0.5, so its tone starts between 129
    // and 155 Hz.
    Thump(m, n, 0.3f + 0.2f * v);
    // The glove's slap on top of the body's thud.
    m.Add(NoiseBurst{.start = 0.002f, .duration = 0.04f, .amp = 0.6f, .cutoff = 9000, .highpass = 2000,
                     .attack = 0.001f, .release = 0.02f, .decay = 50},
          n);
}

void WallHit(Mix& m, Noise& n, float v) {
    // Only the lower half of the range is used, so the thud's tone starts no higher than 155 Hz
    // and the wall stays heavy.
    Thump(m, n, v * 0.5f);
    m.Add(NoiseBurst{.start = 0.004f, .duration = std::min(0.25f, m.seconds() * 0.7f), .amp = 0.45f, .cutoff = 5000,
                     .cutoffEnd = 1200, .highpass = 600, .release = 0.05f, .decay = 16},
          n);
}

void Crash(Mix& m, Noise& n, float) {
    const float L = m.seconds();
    // Fixed at 0.3 s, as the blow must stay short; only the noise below stretches with the clip.
    m.Add(Tone{.start = 0.002f, .duration = 0.3f, .freq = 110, .freqEnd = 40, .amp = 0.7f, .release = 0.05f, .decay = 9});
    m.Add(NoiseBurst{.start = 0.002f, .duration = L - 0.01f, .amp = 0.6f, .cutoff = 6000, .cutoffEnd = 700,
                     .release = 0.1f, .decay = 5},
          n);
    // Debris: bricks landing after the blow.
    for (int i = 0; i < 7; ++i) {
        // The max keeps the range at least 50 ms wide when the clip is too short for L - 0.3. In a
        // 1 s clip, bricks start between 0.12 and 0.82 s and the last is over by 0.87 s.
        const float t = 0.12f + n.Range(0, std::max(0.05f, L - 0.3f));
        m.Add(NoiseBurst{.start = t, .duration = 0.05f, .amp = 0.25f, .cutoff = n.Range(1500, 4000), .release = 0.03f,
                         .decay = 40},
              n);
    }
}

void Splash(Mix& m, Noise& n, float v) {
    const float L = m.seconds();
    // A looping swim clip is a sequence of strokes; a single splash is one burst.
    const float stroke = 0.55f + 0.1f * v;
    // Whole strokes only: 2 s at 0.55 s a stroke gives 3. A clip shorter than one stroke still
    // gets one.
    const int strokes = std::max(1, static_cast<int>(L / stroke));
    // The strokes are spread again to fill the clip exactly, 0.667 s apart for 3 in 2 s, so a
    // looped clip keeps its rhythm across the seam.
    const float gap = L / static_cast<float>(strokes);
    for (int i = 0; i < strokes; ++i) {
        const float t = 0.005f + gap * static_cast<float>(i);
        m.Add(NoiseBurst{.start = t, .duration = gap * 0.9f, .amp = 0.6f, .cutoff = 3500, .cutoffEnd = 600,
                         .highpass = 250, .attack = 0.02f, .release = 0.08f, .decay = 7},
              n);
        // Three droplets a stroke, in its first half, each sliding upwards. Braced initializers
        // run left to right, so start, freq and freqEnd are drawn in that order; reordering the
        // draws changes the sound.
        for (int d = 0; d < 3; ++d)
            m.Add(Tone{.start = t + n.Range(0.05f, gap * 0.5f), .duration = 0.05f, .freq = n.Range(600, 1100),
                       .freqEnd = n.Range(1300, 1900), .amp = 0.12f, .attack = 0.004f, .release = 0.02f});
    }
}

void Bubbles(Mix& m, Noise& n, float) {
    const float L = m.seconds();
    // Fourteen bubbles a second, at least four: a 1 s clip gets 14.
    const int count = std::max(4, static_cast<int>(L * 14));
    for (int i = 0; i < count; ++i) {
        // Start times are random, not in order of i, so bubbles can overlap. In a 1 s clip they
        // start by 0.89 s and end by 0.96 s.
        const float t = 0.01f + n.Range(0, std::max(0.02f, L - 0.12f));
        // The bubbles sink lower as the runner goes under.
        const float base = 900.0f - 500.0f * (t / L);
        // Each bubble slides up although the row sinks: halfway through, base is 650, so it starts
        // between 520 and 780 Hz and ends at 1235 Hz.
        m.Add(Tone{.start = t, .duration = 0.07f, .freq = base * n.Range(0.8f, 1.2f), .freqEnd = base * 1.9f,
                   .amp = 0.35f, .attack = 0.005f, .release = 0.03f});
    }
    m.Add(NoiseBurst{.start = 0.005f, .duration = L * 0.5f, .amp = 0.3f, .cutoff = 1200, .cutoffEnd = 300,
                     .attack = 0.01f, .release = 0.1f, .decay = 4},
          n);
}

void IceChime(Mix& m, Noise& n, float) {
    const float L = m.seconds();
    const float notes[] = {96, 100, 103, 108};  // C7 E7 G7 C8: bright and glassy
    for (int i = 0; i < 4; ++i) {
        // The notes enter one by one: in a 1 s clip at 5, 85, 165 and 245 ms. Below 0.8 s the
        // spacing shrinks to a tenth of the clip.
        const float t = 0.005f + static_cast<float>(i) * std::min(0.08f, L * 0.1f);
        // Every note lasts until 5 ms before the end, so the four pile up into a ringing chord.
        m.Add(Tone{.start = t, .duration = L - t - 0.005f, .freq = NoteHz(notes[i]), .amp = 0.3f, .attack = 0.003f,
                   .release = 0.15f, .decay = 3.5f, .vibratoHz = 7, .vibratoDepth = 0.004f});
        // An inharmonic partial: what makes a chime sound like glass rather than a flute.
        m.Add(Tone{.start = t, .duration = (L - t) * 0.5f, .freq = NoteHz(notes[i]) * 2.76f, .amp = 0.1f,
                   .attack = 0.002f, .release = 0.05f, .decay = 9});
    }
    m.Add(NoiseBurst{.start = 0.005f, .duration = L * 0.6f, .amp = 0.12f, .cutoff = 9000, .highpass = 4000,
                     .attack = 0.05f, .release = 0.2f, .decay = 3},
          n);
}

void Swoosh(Mix& m, Noise& n, float v) {
    const float L = m.seconds();
    // The wobble rate is tied to the length, giving two swells per clip: 0.5 Hz at 4 s, 2 Hz at 1
    // s. This divides by L, which SynthesizeClip keeps above zero by using 0.1 s for lengths of
    // zero or less.
    m.Add(NoiseBurst{.start = 0.005f, .duration = L - 0.01f, .amp = 0.7f, .cutoff = 900 + 300 * v, .highpass = 150,
                     .attack = L * 0.2f, .release = L * 0.2f, .wobbleHz = 2.0f / L, .wobbleDepth = 0.7f},
          n);
    // Two gusts passing the ears.
    for (int i = 0; i < 2; ++i)
        m.Add(NoiseBurst{.start = L * (0.1f + 0.45f * static_cast<float>(i)), .duration = L * 0.35f, .amp = 0.35f,
                         .cutoff = 600, .cutoffEnd = 3000, .highpass = 400, .attack = L * 0.12f, .release = L * 0.15f},
              n);
}

void RopeCreak(Mix& m, Noise& n, float) {
    const float L = m.seconds();
    // The rope groans at each end of the swing.
    const int swings = std::max(1, static_cast<int>(L / 1.0f));
    // Swings are stretched to fill the clip: 2.5 s holds two of 1.25 s each.
    const float period = L / static_cast<float>(swings);
    for (int s = 0; s < swings; ++s) {
        const float t = 0.01f + period * static_cast<float>(s);
        m.Add(Tone{.start = t, .duration = period * 0.35f, .freq = 95, .freqEnd = 140, .wave = Wave::Saw, .amp = 0.3f,
                   .attack = 0.03f, .release = 0.06f, .vibratoHz = 31, .vibratoDepth = 0.08f});
        // The swish begins at 0.3 of the period, just before the groan ends at 0.35, and stops at
        // 0.9, leaving a short rest before the next swing.
        m.Add(NoiseBurst{.start = t + period * 0.3f, .duration = period * 0.6f, .amp = 0.4f, .cutoff = 700,
                         .cutoffEnd = 1800, .highpass = 200, .attack = period * 0.2f, .release = period * 0.25f},
              n);
    }
    m.Soften(3500);
}

void Scratch(Mix& m, Noise& n, float) {
    const float L = m.seconds();
    const float step = 0.3f;
    const int steps = std::max(1, static_cast<int>(L / step));
    // About 0.3 s a step, stretched to fit: a 1 s clip has 3 steps, 0.333 s apart.
    const float gap = L / static_cast<float>(steps);
    for (int i = 0; i < steps; ++i) {
        const float t = 0.005f + gap * static_cast<float>(i);
        // Odd steps are brighter than even ones, so the scratches alternate like two hands.
        m.Add(NoiseBurst{.start = t, .duration = gap * 0.5f, .amp = 0.5f, .cutoff = i % 2 ? 5000.0f : 3500.0f,
                         .highpass = 1500, .attack = 0.01f, .release = 0.04f, .decay = 10},
              n);
        m.Add(Tone{.start = t, .duration = 0.06f, .freq = 220, .freqEnd = 160, .wave = Wave::Triangle, .amp = 0.25f,
                   .attack = 0.004f, .release = 0.03f});
    }
}

void Fanfare(Mix& m, Noise&, float) {
    const float L = m.seconds();
    const float notes[] = {72, 76, 79, 84};  // C major, climbing
    // The climb takes 0.14 s a note from 1.4 s up; shorter clips use a tenth of their length, so
    // the last note always has time to ring.
    const float step = std::min(0.14f, L * 0.1f);
    for (int i = 0; i < 4; ++i) {
        const float t = 0.005f + step * static_cast<float>(i);
        // The first three notes run a fifth of a step into the next one. The fourth lasts until 10
        // ms before the end: in a 2 s clip it starts at 0.425 s and holds 1.565 s.
        const float dur = i == 3 ? L - t - 0.01f : step * 1.2f;
        m.Add(Tone{.start = t, .duration = dur, .freq = NoteHz(notes[i]), .wave = Wave::Pulse25, .amp = 0.3f,
                   .attack = 0.005f, .release = i == 3 ? 0.4f : 0.03f, .decay = i == 3 ? 0.8f : 0.0f,
                   .vibratoHz = i == 3 ? 5.5f : 0.0f, .vibratoDepth = 0.006f});
    }
    // The held chord under the last note.
    const float hold = 0.005f + step * 3;
    // The first three notes of the climb an octave lower, starting together with the fourth.
    for (float note : {60.0f, 64.0f, 67.0f})
        m.Add(Tone{.start = hold, .duration = L - hold - 0.01f, .freq = NoteHz(note), .wave = Wave::Triangle,
                   .amp = 0.22f, .attack = 0.02f, .release = 0.4f, .decay = 0.7f});
    m.Soften(7000);
}

void FallingTones(Mix& m, Noise&, float v) {
    const float L = m.seconds();
    const float notes[] = {67, 64, 60, 55};
    // Dividing by 4.5 rather than 4 gives the last note more time: at 1.8 s the notes start 0.4 s
    // apart and the fourth holds 0.585 s instead of 0.42 s.
    const float step = L / 4.5f;
    for (int i = 0; i < 4; ++i) {
        const float t = 0.005f + step * static_cast<float>(i);
        const float dur = i == 3 ? L - t - 0.01f : step * 1.05f;
        // Each note sags by 0.6 of a semitone, and v lifts the whole phrase by up to two. Release
        // is kept to 40% of the note so that short clips still have a body to each tone.
        m.Add(Tone{.start = t, .duration = dur, .freq = NoteHz(notes[i] + 2 * v), .freqEnd = NoteHz(notes[i] - 0.6f + 2 * v),
                   .wave = Wave::Triangle, .amp = 0.5f, .attack = 0.01f, .release = std::min(0.2f, dur * 0.4f),
                   .vibratoHz = 5, .vibratoDepth = 0.01f});
    }
}

void RisingHope(Mix& m, Noise& n, float) {
    const float L = m.seconds();
    m.Add(Tone{.start = 0.005f, .duration = L - 0.01f, .freq = 300, .freqEnd = 900, .amp = 0.45f, .attack = 0.05f,
               .release = 0.3f, .vibratoHz = 6, .vibratoDepth = 0.02f});
    // Six twinkles from 0.3 to 0.8 of the clip, over the rising glide; only their pitch is drawn
    // at random.
    for (int i = 0; i < 6; ++i)
        m.Add(Tone{.start = L * (0.3f + 0.1f * static_cast<float>(i)), .duration = 0.12f,
                   .freq = NoteHz(84 + static_cast<float>(n.Pick(8))), .amp = 0.15f, .attack = 0.003f,
                   .release = 0.05f, .decay = 15});
}

void WheelTicks(Mix& m, Noise& n, float) {
    const float L = m.seconds();
    // The pointer clicks past the pegs, quickly at first, then slowing to a stop.
    float t = 0.005f;
    float gap = 0.05f;
    // Stopping 50 ms before the end leaves room for the last 30 ms tick. The loop ends because gap
    // starts positive and only grows.
    while (t < L - 0.05f) {
        m.Add(Tone{.start = t, .duration = 0.03f, .freq = 2400, .freqEnd = 1500, .wave = Wave::Triangle, .amp = 0.4f,
                   .attack = 0.001f, .release = 0.01f, .decay = 60});
        m.Add(NoiseBurst{.start = t, .duration = 0.01f, .amp = 0.15f, .cutoff = 8000, .release = 0.005f}, n);
        t += gap;
        // The growth depends on length, so a long spin slows more gently: 4% a tick at 2 s (50,
        // 52, 54 ms), 2% at 4 s.
        gap *= 1.0f + 1.6f / (L * 20.0f);
    }
}

void Sparkle(Mix& m, Noise& n, float v) {
    const float L = m.seconds();
    const float scale[] = {0, 4, 7, 12, 16, 19, 24};
    // Must not exceed the number of entries in scale, which the loop indexes with i.
    const int count = 7;
    // The run takes the first 60% of the clip and the rest lets it ring: at 1 s the notes are 86
    // ms apart and the last starts at 0.52 s.
    const float step = (L * 0.6f) / static_cast<float>(count);
    for (int i = 0; i < count; ++i)
        m.Add(Tone{.start = 0.005f + step * static_cast<float>(i), .duration = std::min(0.25f, L * 0.4f),
                   .freq = NoteHz(67 + 5 * v + scale[i]), .wave = Wave::Saw, .amp = 0.22f, .attack = 0.003f,
                   .release = 0.06f, .decay = 8});
    m.Add(NoiseBurst{.start = 0.005f, .duration = L - 0.01f, .amp = 0.15f, .cutoff = 800, .cutoffEnd = 8000,
                     .highpass = 500, .attack = L * 0.3f, .release = L * 0.3f},
          n);
    m.Soften(5000);
}

void Chirp(Mix& m, Noise& n, float) {
    const float L = m.seconds();
    // Capped at 0.3 s, so the leap is over before the landing at 0.6 of the clip: in a 1 s clip it
    // ends at 0.305 s.
    m.Add(Tone{.start = 0.005f, .duration = std::min(0.3f, L * 0.5f), .freq = 280, .freqEnd = 950, .wave = Wave::Square,
               .amp = 0.35f, .attack = 0.005f, .release = 0.05f});
    // The landing on the ring's canvas.
    m.Add(Tone{.start = L * 0.6f, .duration = L * 0.38f, .freq = 120, .freqEnd = 55, .amp = 0.6f, .attack = 0.003f,
               .release = 0.05f, .decay = 12});
    m.Add(NoiseBurst{.start = L * 0.6f, .duration = 0.1f, .amp = 0.3f, .cutoff = 1200, .release = 0.04f, .decay = 25}, n);
    m.Soften(5000);
}

void Blaster(Mix& m, Noise& n, float) {
    const float L = m.seconds();
    const float gap = 0.25f;
    const int shots = std::max(1, static_cast<int>(L / gap));
    // Four shots a second, stretched to fill the clip: 1.1 s holds 4, 0.275 s apart. Each tone
    // lasts 0.8 of that, so the shots stay separate.
    const float step = L / static_cast<float>(shots);
    for (int i = 0; i < shots; ++i) {
        const float t = 0.005f + step * static_cast<float>(i);
        m.Add(Tone{.start = t, .duration = step * 0.8f, .freq = 1300, .freqEnd = 180, .wave = Wave::Square, .amp = 0.3f,
                   .attack = 0.002f, .release = 0.04f, .decay = 6});
        m.Add(NoiseBurst{.start = t, .duration = 0.05f, .amp = 0.25f, .cutoff = 3000, .release = 0.02f, .decay = 30}, n);
    }
    m.Soften(5000);
}

void Thunder(Mix& m, Noise& n, float) {
    const float L = m.seconds();
    m.Add(NoiseBurst{.start = 0.005f, .duration = 0.25f, .amp = 0.7f, .cutoff = 9000, .cutoffEnd = 2000,
                     .release = 0.05f, .decay = 14},
          n);
    // The rumble starts while the crack is still sounding and lasts until 10 ms before the end, so
    // only this part grows with the clip.
    m.Add(NoiseBurst{.start = 0.05f, .duration = L - 0.06f, .amp = 0.9f, .cutoff = 350, .cutoffEnd = 120,
                     .attack = 0.05f, .release = L * 0.3f, .decay = 1.2f, .wobbleHz = 3.5f, .wobbleDepth = 0.6f},
          n);
    m.Add(Tone{.start = 0.02f, .duration = L * 0.7f, .freq = 60, .freqEnd = 35, .amp = 0.4f, .attack = 0.02f,
               .release = 0.2f, .decay = 2});
}

void Stab(Mix& m, Noise& n, float) {
    const float L = m.seconds();
    // Two brassy hits and a ringing gong: the call to finish the boss.
    for (int i = 0; i < 2; ++i) {
        // The second hit comes 0.22 s after the first, or sooner in clips under about 1.47 s, and
        // is three semitones higher.
        const float t = 0.005f + static_cast<float>(i) * std::min(0.22f, L * 0.15f);
        for (float note : {45.0f, 52.0f, 57.0f})
            m.Add(Tone{.start = t, .duration = 0.2f, .freq = NoteHz(note + 3.0f * static_cast<float>(i)),
                       .wave = Wave::Saw, .amp = 0.22f, .attack = 0.008f, .release = 0.06f, .decay = 4});
    }
    const float g = std::min(0.5f, L * 0.3f);
    m.Add(Tone{.start = g, .duration = L - g - 0.01f, .freq = 110, .amp = 0.4f, .attack = 0.004f, .release = 0.3f,
               .decay = 1.8f, .vibratoHz = 4, .vibratoDepth = 0.01f});
    // A multiple of 2.41 falls between whole harmonics, which makes the tone ring like metal, as
    // the partial in IceChime does for glass.
    m.Add(Tone{.start = g, .duration = (L - g) * 0.7f, .freq = 110 * 2.41f, .amp = 0.2f, .attack = 0.004f,
               .release = 0.2f, .decay = 3});
    m.Add(NoiseBurst{.start = g, .duration = 0.2f, .amp = 0.2f, .cutoff = 4000, .release = 0.05f, .decay = 20}, n);
    m.Soften(4500);
}

void Footsteps(Mix& m, Noise& n, float) {
    const float L = m.seconds();
    for (int i = 0; i < 2; ++i) {
        // The steps sit half a clip apart, so a looped clip walks evenly: at 0.6 s they fall at
        // 0.005 and 0.305 s, and the next pass begins at 0.605 s.
        const float t = 0.005f + L * 0.5f * static_cast<float>(i);
        // The second foot is slightly duller than the first, so the pair does not sound like one
        // sample repeated.
        m.Add(NoiseBurst{.start = t, .duration = std::min(0.12f, L * 0.3f), .amp = 0.5f,
                         .cutoff = i ? 900.0f : 1100.0f, .release = 0.03f, .decay = 30},
              n);
        m.Add(Tone{.start = t, .duration = 0.08f, .freq = 90, .freqEnd = 60, .amp = 0.35f, .release = 0.03f, .decay = 25});
    }
}

// The fallback for clip names that match no keyword.
void Blip(Mix& m, Noise&, float v) {
    const float L = m.seconds();
    // The variant spreads the first note over almost an octave, which helps tell unmatched clips
    // apart.
    const float base = 64 + 12 * v;
    m.Add(Tone{.start = 0.005f, .duration = L * 0.45f, .freq = NoteHz(base), .wave = Wave::Triangle, .amp = 0.45f,
               .attack = 0.005f, .release = 0.04f});
    // A fifth above the first note and starting shortly before it ends, so the two join.
    m.Add(Tone{.start = L * 0.4f, .duration = L * 0.58f, .freq = NoteHz(base + 7), .wave = Wave::Triangle, .amp = 0.45f,
               .attack = 0.005f, .release = 0.08f, .decay = 3});
}

}  // namespace platform::synth
