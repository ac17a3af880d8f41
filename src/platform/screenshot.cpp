#include "platform/screenshot.hpp"

#include <charconv>
#include <cstring>

#include <epoxy/gl.h>

// The one place the PNG writer's code is compiled, kept private to this file so it cannot clash with
// the copy in Debian's libstb that other libraries may pull in.
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

namespace vexaroo::platform {

std::optional<ScreenshotRequest> ParseScreenshotRequest(std::string_view text) {
    const auto colon = text.find(':');
    if (colon == std::string_view::npos || colon == 0 || colon + 1 >= text.size()) return std::nullopt;
    std::int64_t frame = 0;
    const char* begin = text.data();
    const char* end = text.data() + colon;
    const auto [ptr, ec] = std::from_chars(begin, end, frame);
    if (ec != std::errc{} || ptr != end || frame < 0) return std::nullopt;
    return ScreenshotRequest{frame, std::string(text.substr(colon + 1))};
}

RgbaImage ReadFramebuffer(int width, int height) {
    RgbaImage image;
    image.width = width;
    image.height = height;
    image.pixels.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, image.pixels.data());
    // OpenGL's rows run bottom to top; pictures run top to bottom.
    const std::size_t row = static_cast<std::size_t>(width) * 4;
    std::vector<std::uint8_t> swap(row);
    for (int y = 0; y < height / 2; ++y) {
        std::uint8_t* a = image.pixels.data() + static_cast<std::size_t>(y) * row;
        std::uint8_t* b = image.pixels.data() + static_cast<std::size_t>(height - 1 - y) * row;
        std::memcpy(swap.data(), a, row);
        std::memcpy(a, b, row);
        std::memcpy(b, swap.data(), row);
    }
    // The window is opaque whatever alpha the scene left behind.
    for (std::size_t i = 3; i < image.pixels.size(); i += 4) image.pixels[i] = 255;
    return image;
}

bool SavePng(const std::string& file, const RgbaImage& image) {
    if (image.width <= 0 || image.height <= 0) return false;
    return stbi_write_png(file.c_str(), image.width, image.height, 4, image.pixels.data(), image.width * 4) != 0;
}

}  // namespace vexaroo::platform
