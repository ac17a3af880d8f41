#pragma once
// Seeded, process-wide random source. Integer ranges exclude the upper bound; real ranges include both ends.
#include <cstdint>
#include <random>

#include <glm/vec4.hpp>

namespace engine {

class Random {
public:
    static void InitState(std::uint32_t seed);
    // The seed InitState was last given, or `otherwise` when it never was: for draws that keep their own
    // generator but must repeat under a seeded run.
    static std::uint32_t SeedOr(std::uint32_t otherwise);
    // [minInclusive, maxExclusive); returns minInclusive when the range is empty.
    static int Range(int minInclusive, int maxExclusive);
    // [minInclusive, maxInclusive]
    static float Range(float minInclusive, float maxInclusive);
    // [0, 1]
    static float Value();
    // Colour from ranges of hue, saturation and value (each 0..1), alpha 1.
    static glm::vec4 ColorHSV(float hueMin, float hueMax, float satMin, float satMax, float valMin, float valMax);
    static std::mt19937& Engine();
};

// HSV (0..1 each) to RGB colour with alpha 1.
glm::vec4 HsvToRgb(float h, float s, float v);
// RGB colour to hue, saturation and value (0..1 each).
void RgbToHsv(const glm::vec4& rgb, float& h, float& s, float& v);

}  // namespace engine
