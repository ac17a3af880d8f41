#pragma once
// Short promotion clips made by our own code with FFmpeg's MPEG-4 encoder in an MP4 file: the tests
// make theirs on the spot, and tools/promo_clip made the creatives of data/promo/videos.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace promoclip {

struct Rgb {
    std::uint8_t r, g, b;
};

// The colour of pixel (x, y), rows top first, of frame `frame`.
using Painter = std::function<Rgb(int frame, int x, int y)>;

// The clip's bytes, also left in `file` (empty when encoding failed; `error` says why). Frames at `fps`
// a second; `keyEvery` frames a key frame (1: every frame decodes alone); `quantiser` 2 (finest) to 31.
std::string MakeClip(const std::string& file, int width, int height, int frames, int fps, const Painter& paint,
                     std::string& error, int keyEvery = 1, int quantiser = 4);
// Each frame one flat colour, so a test can tell the frames apart after decoding.
std::string MakeClip(const std::string& file, int width, int height, const std::vector<Rgb>& frames, int fps,
                     std::string& error);

}  // namespace promoclip
