/*
 * Decodes image bytes held in memory into four-channel pixels through stb_image. The header is
 * read first, so the size limit applies before a full picture is allocated. A failure returns
 * nothing and leaves its reason in error.
 */
#include "services/promo/promo_picture.hpp"

// stb_image's functions stay private to this file: the window module has its own copy.
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_NO_STDIO
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wunused-but-set-variable"
#include <stb/stb_image.h>
#pragma GCC diagnostic pop

namespace vexaroo {

std::optional<DecodedPicture> DecodePicture(std::string_view bytes, std::string& error) {
    constexpr int kMaxSide = 4096;
    // stb_image takes the length as an int; this bound keeps the cast below from overflowing.
    if (bytes.empty() || bytes.size() > 0x7fffffff) {
        error = "no picture bytes";
        return std::nullopt;
    }
    const auto* data = reinterpret_cast<const stbi_uc*>(bytes.data());
    const int length = static_cast<int>(bytes.size());
    int w = 0, h = 0, channels = 0;
    if (!stbi_info_from_memory(data, length, &w, &h, &channels)) {
        error = std::string("not a picture: ") + stbi_failure_reason();
        return std::nullopt;
    }
    // 4096x4096 still passes and needs 4096 * 4096 * 4 bytes, 64 MiB; a side of 4097 is refused.
    if (w <= 0 || h <= 0 || w > kMaxSide || h > kMaxSide) {
        error = "picture of " + std::to_string(w) + "x" + std::to_string(h) + " pixels is too large";
        return std::nullopt;
    }
    // The final 4 forces four bytes per pixel, while channels receives the file's own count, so
    // the copy below must multiply by 4 and not by channels.
    stbi_uc* pixels = stbi_load_from_memory(data, length, &w, &h, &channels, 4);
    if (!pixels) {
        error = std::string("cannot decode the picture: ") + stbi_failure_reason();
        return std::nullopt;
    }
    DecodedPicture out;
    out.width = w;
    out.height = h;
    out.rgba.assign(pixels, pixels + static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
    stbi_image_free(pixels);
    return out;
}

}  // namespace vexaroo
