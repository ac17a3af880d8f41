#pragma once
// Tiny test clips made on the spot with FFmpeg's own MPEG-4 encoder in an MP4 file: each frame one
// flat colour, so a test can tell the frames apart after decoding.
#include <cstdint>
#include <string>
#include <vector>

namespace videotest {

struct Rgb {
    std::uint8_t r, g, b;
};

// The clip's bytes (empty when encoding failed; `error` says why). Frames at `fps` a second.
std::string MakeClip(const std::string& scratchFile, int width, int height, const std::vector<Rgb>& frames,
                     int fps, std::string& error);

}  // namespace videotest
