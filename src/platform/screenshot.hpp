#pragma once
// Screenshots: which frames to save (from "--screenshot FRAME:FILE"), reading the framebuffer back and
// writing it as a PNG.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vexaroo::platform {

struct ScreenshotRequest {
    std::int64_t frame = 0;  // the world's frame count after which the picture is taken
    std::string file;
};

// "FRAME:FILE" with FRAME a whole number >= 0 and FILE not empty; nullopt for anything else.
std::optional<ScreenshotRequest> ParseScreenshotRequest(std::string_view text);

struct RgbaImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;  // rows top to bottom, 4 bytes a pixel
    // Pixel (x, y) counted from the top-left corner.
    const std::uint8_t* At(int x, int y) const {
        return pixels.data() + (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                                static_cast<std::size_t>(x)) * 4;
    }
};

// The current read framebuffer (the back buffer before the swap), turned top side up. Needs a
// current OpenGL context.
RgbaImage ReadFramebuffer(int width, int height);

// False when the file cannot be written.
bool SavePng(const std::string& file, const RgbaImage& image);

}  // namespace vexaroo::platform
