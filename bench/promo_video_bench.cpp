// Cost of one video frame of a promotion slot in the window: decoding the next frame of a clip and
// converting it to RGBA (what PromoVideoFrames does when a frame falls due), looping at the end. The
// shipped clip (240 x 136) and one made here at the largest size a slot shows (640 x 360, the size a
// larger source is scaled to).
#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "../apps/promo_clip/clip_encoder.hpp"
#include "platform/video_clip.hpp"

namespace {

std::string ShippedClip() {
    std::ifstream in(std::string(VX_DATA_DIR) + "/promo/videos/deep_dive.mp4", std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

std::string LargeClip() {
    const std::string file = (std::filesystem::temp_directory_path() / "vexaroo_bench_clip.mp4").string();
    std::string error;
    // Moving stripes: every block changes from frame to frame, as in a busy trailer.
    std::string bytes = promoclip::MakeClip(
        file, 640, 360, 48, 24,
        [](int frame, int x, int y) {
            const auto v = static_cast<std::uint8_t>(128 + 100 * std::sin((x + y + frame * 9) * 0.05));
            return promoclip::Rgb{v, static_cast<std::uint8_t>(255 - v), static_cast<std::uint8_t>(x % 256)};
        },
        error, 12);
    std::filesystem::remove(file);
    return bytes;
}

void DecodeFrames(benchmark::State& state, const std::string& bytes) {
    std::string error;
    auto clip = platform::VideoClip::Open(bytes, error);
    if (!clip) {
        state.SkipWithError(error.c_str());
        return;
    }
    for (auto _ : state) {
        if (!clip->NextFrame(error) && !clip->Rewind(error)) {
            state.SkipWithError(error.c_str());
            return;
        }
        benchmark::DoNotOptimize(clip->rgba().data());
    }
}

void BM_PromoVideoFrameShipped(benchmark::State& state) { DecodeFrames(state, ShippedClip()); }
void BM_PromoVideoFrame640x360(benchmark::State& state) { DecodeFrames(state, LargeClip()); }

}  // namespace

BENCHMARK(BM_PromoVideoFrameShipped)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PromoVideoFrame640x360)->Unit(benchmark::kMicrosecond);
