// Makes the video creatives of the local promotion folder (data/promo/videos), painted here frame by
// frame and encoded with FFmpeg:  vexaroo_promo_clip DATA_DIR/promo/videos
// Deep Dive's clip: a fish swimming across deep water, with bubbles rising, three seconds, looping.
#include <cmath>
#include <filesystem>
#include <iostream>
#include <string>

#include "clip_encoder.hpp"

namespace {

using promoclip::Rgb;

constexpr int kWidth = 240, kHeight = 136, kFrames = 24, kFps = 8;

Rgb DeepDive(int frame, int x, int y) {
    const double t = static_cast<double>(frame) / kFrames;  // 0 to 1 over the loop
    // Water: lighter near the surface, in bands (flat areas keep the clip small).
    const double depth = std::floor(4.0 * y / kHeight) / 4;  // four bands, flat inside
    Rgb c{static_cast<std::uint8_t>(10 + 20 * (1 - depth)), static_cast<std::uint8_t>(60 + 70 * (1 - depth)),
          static_cast<std::uint8_t>(120 + 90 * (1 - depth))};
    // The fish swims across once a loop, bobbing; the loop starts with it near the middle.
    const double fx = -40 + std::fmod(t + 0.35, 1.0) * (kWidth + 80), fy = 72 + 8 * std::sin(t * 4 * 3.14159265);
    const double dx = (x - fx) / 26, dy = (y - fy) / 12;
    if (dx * dx + dy * dy < 1) c = {250, 150, 40};
    const double tail = fx - 22 - x;  // the tail: a triangle behind the body
    if (tail > 0 && tail < 17 && std::abs(y - fy) < tail * 0.8) c = {235, 120, 30};
    if (std::hypot(x - (fx + 14), y - (fy - 3)) < 2.8) c = {20, 20, 30};  // the eye
    // Bubbles rise, wrapping round.
    for (int b = 0; b < 4; ++b) {
        const double bx = 40 + 55 * b + 6 * std::sin(t * 6.28 + b);
        const double by = std::fmod(kHeight + 20 - (t * kHeight * 1.5 + b * 37), kHeight + 20.0);
        const double r = std::hypot(x - bx, y - by);
        if (r < 4 && r > 2.4) c = {200, 230, 255};
    }
    return c;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: vexaroo_promo_clip FOLDER (data/promo/videos)\n";
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    std::filesystem::create_directories(folder);
    std::string error;
    const std::string file = (folder / "deep_dive.mp4").string();
    if (promoclip::MakeClip(file, kWidth, kHeight, kFrames, kFps, DeepDive, error, kFrames, 10).empty()) {
        std::cerr << "vexaroo_promo_clip: " << error << "\n";
        return 1;
    }
    std::cout << file << "\n";
    return 0;
}
