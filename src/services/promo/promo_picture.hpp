#pragma once
// Decodes a creative's image bytes (PNG, JPEG, GIF's first frame, BMP...) into RGBA pixels.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vexaroo {

struct DecodedPicture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
};

// Empty with a reason when the bytes are no picture (or one larger than 4096 pixels a side).
std::optional<DecodedPicture> DecodePicture(std::string_view bytes, std::string& error);

}  // namespace vexaroo
