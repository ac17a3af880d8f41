/*
 * Draws numbers from one process-wide generator and converts colours between RGB and HSV. Each
 * draw advances the shared stream, so repeating a run takes the same order of calls as well as the
 * same seed.
 */
#include "engine/core/random.hpp"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {
std::mt19937& Gen() {
    static std::mt19937 gen(12345u);
    return gen;
}
}  // namespace

namespace {
// Kept apart from lastSeed because 0 is itself a valid seed.
bool seeded = false;
std::uint32_t lastSeed = 0;
}  // namespace

void Random::InitState(std::uint32_t seed) {
    seeded = true;
    lastSeed = seed;
    Gen().seed(seed);
}
std::uint32_t Random::SeedOr(std::uint32_t otherwise) { return seeded ? lastSeed : otherwise; }
std::mt19937& Random::Engine() { return Gen(); }

int Random::Range(int minInclusive, int maxExclusive) {
    // Also keeps the distribution's bounds in order, which it requires; no draw is consumed here.
    if (maxExclusive <= minInclusive) return minInclusive;
    std::uniform_int_distribution<int> d(minInclusive, maxExclusive - 1);
    return d(Gen());
}

float Random::Range(float minInclusive, float maxInclusive) {
    if (maxInclusive < minInclusive) std::swap(minInclusive, maxInclusive);
    // Draw on a 2^24 grid over the closed interval so both ends can come up.
    const std::uint32_t r = Gen()() >> 8;
    const float t = static_cast<float>(r) / static_cast<float>((1u << 24) - 1u);
    return minInclusive + (maxInclusive - minInclusive) * t;
}

float Random::Value() { return Range(0.0f, 1.0f); }

glm::vec4 Random::ColorHSV(float hueMin, float hueMax, float satMin, float satMax, float valMin, float valMax) {
    return HsvToRgb(Range(hueMin, hueMax), Range(satMin, satMax), Range(valMin, valMax));
}

glm::vec4 HsvToRgb(float h, float s, float v) {
    h = h - std::floor(h);
    s = std::clamp(s, 0.0f, 1.0f);
    v = std::clamp(v, 0.0f, 1.0f);
    const float c = v * s;
    const float hp = h * 6.0f;
    const float x = c * (1.0f - std::fabs(std::fmod(hp, 2.0f) - 1.0f));
    float r = 0, g = 0, b = 0;
    // Picks the sixth of the hue circle. For h 0.25, s 0.5, v 0.8: hp is 1.5, c 0.4, x 0.2, so
    // case 1 applies, and adding m 0.4 gives (0.6, 0.8, 0.4). The % 6 covers a tiny negative hue
    // that rounds up to 1.
    switch (static_cast<int>(hp) % 6) {
        case 0: r = c; g = x; break;
        case 1: r = x; g = c; break;
        case 2: g = c; b = x; break;
        case 3: g = x; b = c; break;
        case 4: r = x; b = c; break;
        default: r = c; b = x; break;
    }
    const float m = v - c;
    return {r + m, g + m, b + m, 1.0f};
}

void RgbToHsv(const glm::vec4& rgb, float& h, float& s, float& v) {
    const float mx = std::max({rgb.r, rgb.g, rgb.b});
    const float mn = std::min({rgb.r, rgb.g, rgb.b});
    const float d = mx - mn;
    v = mx;
    s = mx > 0 ? d / mx : 0.0f;
    // Greys have no hue; leaving here also avoids dividing by zero below.
    if (d <= 0) { h = 0; return; }
    float hh;
    if (mx == rgb.r) hh = std::fmod((rgb.g - rgb.b) / d, 6.0f);
    else if (mx == rgb.g) hh = (rgb.b - rgb.r) / d + 2.0f;
    else hh = (rgb.r - rgb.g) / d + 4.0f;
    hh /= 6.0f;
    // Reds leaning to blue come out negative: (1, 0, 0.5) gives -0.083, which wraps to 0.917.
    if (hh < 0) hh += 1.0f;
    h = hh;
}

}  // namespace engine
