/*
 * Keeps two parallel arrays of font pointers, regular and bold, with one slot per baked size, and
 * chooses a slot by text height. Load must have run before Pick is useful, since the slots start
 * out null.
 */
#include "platform/ui_fonts.hpp"

#include <imgui.h>

#include <filesystem>

namespace platform {

void UiFonts::Load(ImFontAtlas& atlas, const std::string& regularPath, const std::string& boldPath) {
    std::error_code ec;
    const bool haveRegular = std::filesystem::exists(regularPath, ec);
    const bool haveBold = std::filesystem::exists(boldPath, ec);
    fromFiles_ = haveRegular;
    ImFontConfig config;
    config.OversampleH = 2;
    config.OversampleV = 1;
    for (std::size_t i = 0; i < kBakedSizes.size(); ++i) {
        const float px = kBakedSizes[i];
        regular_[i] = haveRegular ? atlas.AddFontFromFileTTF(regularPath.c_str(), px, &config) : nullptr;
        bold_[i] = haveBold ? atlas.AddFontFromFileTTF(boldPath.c_str(), px, &config) : nullptr;
    }
    if (!regular_[0]) {
        ImFont* fallback = atlas.AddFontDefault();
        regular_.fill(fallback);
    }
    // Runs after the fallback above, so a missing bold face borrows whatever the regular slot of
    // that size ended up with.
    for (std::size_t i = 0; i < kBakedSizes.size(); ++i)
        if (!bold_[i]) bold_[i] = regular_[i];
}

ImFont* UiFonts::Pick(bool bold, float pixels) const {
    const auto& set = bold ? bold_ : regular_;
    // The smallest bake at least as large as the text: scaling down stays crisp, scaling up blurs.
    for (std::size_t i = 0; i < kBakedSizes.size(); ++i)
        if (pixels <= kBakedSizes[i] * 1.1f) return set[i];
    // Text of 20 px is past 18 * 1.1 = 19.8 and takes the 36 bake; above 79.2 px the largest is
    // stretched.
    return set.back();
}

}  // namespace platform
