#pragma once
// The UI's typefaces: DejaVu Sans, regular and bold, each baked at a few sizes so that text drawn at
// any size is scaled from a nearby bake (a small label from a huge bake looks thin and grainy).
// Without the font files ImGui's built-in font stands in, so text still shows.
#include <array>
#include <string>

struct ImFont;
struct ImFontAtlas;

namespace platform {

class UiFonts {
public:
    static constexpr const char* kRegularPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    static constexpr const char* kBoldPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
    static constexpr std::array<float, 3> kBakedSizes{18, 36, 72};

    // Adds the fonts to the atlas (before the renderer builds its font texture).
    void Load(ImFontAtlas& atlas, const std::string& regularPath = kRegularPath,
              const std::string& boldPath = kBoldPath);
    // The bake to draw text of this pixel size with.
    ImFont* Pick(bool bold, float pixels) const;
    bool fromFiles() const { return fromFiles_; }

private:
    std::array<ImFont*, kBakedSizes.size()> regular_{};
    std::array<ImFont*, kBakedSizes.size()> bold_{};
    bool fromFiles_ = false;
};

}  // namespace platform
