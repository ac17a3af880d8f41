// The shop's skin icons: each wears its skin's suit colour from the game's table, and no two skins of the
// shipped table look alike (some share nearly the same red).
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <string>
#include <vector>

#include "economy/data_shop.hpp"
#include "platform/renderer_icons.hpp"
#include "platform/ui_sprite_registry.hpp"

namespace {

using vexaroo::platform::IconStrip;
using vexaroo::platform::RasteriseSprites;

constexpr int kSide = 64;

struct SkinIcons {
    std::vector<std::array<float, 3>> colours;
    std::vector<IconStrip> icons;
};

SkinIcons PaintShippedSkins() {
    SkinIcons out;
    const vexaroo::EconomyDataLoad data = vexaroo::LoadEconomyData(VX_DATA_DIR);
    EXPECT_TRUE(data.errors.empty());
    if (!data.skins) return out;
    for (const auto& [skin, colour] : data.skins->dictColorSkin) {
        const auto n = static_cast<std::size_t>(skin);
        if (out.colours.size() <= n) out.colours.resize(n + 1, {-1, -1, -1});
        out.colours[n] = {colour.r, colour.g, colour.b};
    }
    platform::SpriteRegistry registry = platform::SpriteRegistry::WithBuiltIns();
    platform::RegisterSkinColours(registry, out.colours);
    for (std::size_t n = 0; n < out.colours.size(); ++n) {
        const std::string id = "icon_skin_" + std::to_string(n);
        out.icons.push_back(RasteriseSprites(registry, kSide, {{id, 0}}));
    }
    return out;
}

TEST(SkinIconsTest, EverySkinWearsItsTableColourAndNoTwoLookAlike) {
    const SkinIcons s = PaintShippedSkins();
    ASSERT_GE(s.icons.size(), 10u) << "the shipped table colours the skins";
    for (std::size_t n = 0; n < s.icons.size(); ++n) {
        if (s.colours[n][0] < 0) continue;
        // The left arm, between the stripes a striped suit has there.
        const std::uint8_t* arm = s.icons[n].At(kSide * 26 / 100, kSide * 47 / 100);
        for (int c = 0; c < 3; ++c)
            EXPECT_NEAR(arm[c], s.colours[n][static_cast<std::size_t>(c)] * 255, 3) << "skin " << n << " channel " << c;
    }
    // Two icons differ where at least this share of their pixels differ clearly (a glance, not a squint).
    constexpr double kLeastShare = 0.04;
    for (std::size_t a = 0; a < s.icons.size(); ++a)
        for (std::size_t b = a + 1; b < s.icons.size(); ++b) {
            int differing = 0;
            for (int y = 0; y < kSide; ++y)
                for (int x = 0; x < kSide; ++x) {
                    const std::uint8_t* p = s.icons[a].At(x, y);
                    const std::uint8_t* q = s.icons[b].At(x, y);
                    int d = 0;
                    for (int c = 0; c < 4; ++c) d += std::abs(p[c] - q[c]);
                    differing += d > 60;
                }
            EXPECT_GT(differing, kLeastShare * kSide * kSide) << "skins " << a << " and " << b;
        }
}

}  // namespace
