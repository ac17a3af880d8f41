#pragma once
// Pictures made while the game runs (a downloaded image, a video's current frame), by sprite id: an
// Image whose sprite names one shows it. RGBA, 8 bits a channel, rows top first. Each change bumps the
// picture's revision, so a drawer knows when to upload it again.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct RuntimePicture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
    std::uint64_t revision = 0;
};

class RuntimePictures {
public:
    static void Put(const std::string& id, int width, int height, std::vector<std::uint8_t> rgba);
    // The same, copied into the picture's own storage: the frames of a video allocate nothing once the
    // first is in.
    static void Copy(const std::string& id, int width, int height, std::span<const std::uint8_t> rgba);
    static const RuntimePicture* Find(std::string_view id);
    static void Remove(std::string_view id);
    static std::size_t Count();  // pictures held
    static void Clear();
};

}  // namespace engine
