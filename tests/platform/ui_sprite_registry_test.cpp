// Which painter a sprite id gets, and which ability (hence which icon) each hero form shows.
#include <gtest/gtest.h>

#include <string>

#include "platform/ui_hero_icons.hpp"
#include "platform/ui_sprite_registry.hpp"

namespace {

using platform::HeroAbility;
using platform::SpriteCanvas;
using platform::SpriteRegistry;

TEST(SpriteRegistryTest, TheLongestMatchingPrefixPaintsAndHearsTheRest) {
    SpriteRegistry r;
    std::string painted, rest;
    auto painter = [&](const char* who) {
        // `who` is copied because it is a parameter of the outer lambda and is gone once that
        // returns; the two strings are shared by reference so the test can read them after a
        // paint.
        return [&, who](const SpriteCanvas& c) {
            painted = who;
            rest = std::string(c.rest);
        };
    };
    r.Register("ui_", painter("ui"));
    r.Register("ui_btn_", painter("button"));
    r.Register("ui_btn_close", painter("close"));
    ImDrawList list(nullptr);  // these painters draw nothing into it
    const auto paint = [&](std::string_view id) {
        // Emptied first, so a paint that runs no painter can't pass on the name left by the one
        // before.
        painted.clear();
        // No rest is passed in: Paint has to work it out from the id.
        r.Paint(SpriteCanvas{&list, {0, 0}, {10, 10}, {1, 1, 1, 1}, id, {}});
    };

    // Both "ui_" and "ui_btn_" match here and the longer wins. The rest keeps the id's own
    // capitals: "Play", not "play".
    paint("UI_BTN_Play");  // letter case does not matter
    EXPECT_EQ(painted, "button");
    EXPECT_EQ(rest, "Play");
    paint("ui_btn_close");
    EXPECT_EQ(painted, "close");
    paint("ui_panel");
    EXPECT_EQ(painted, "ui");
    EXPECT_EQ(rest, "panel");
    EXPECT_FALSE(r.Knows("bg_meadow"));

    // Three prefixes are registered by now; a fourth call with a known one leaves the size at 3.
    r.Register("ui_btn_", painter("new button"));  // replaces, does not add
    paint("ui_btn_play");
    EXPECT_EQ(painted, "new button");
    EXPECT_EQ(r.size(), 3u);
}

TEST(SpriteRegistryTest, TheBuiltInsKnowTheGamesSpriteFamilies) {
    const SpriteRegistry r = SpriteRegistry::WithBuiltIns();
    for (const char* id : {"hero_Thor", "ui_icon_coin", "coin", "ui_key_lit", "ui_key_empty", "skin_3", "pet_1",
                           "hat_2", "skill_0", "bg_meadow", "ui_bg_shop", "ui_btn_play", "ui_panel", "ui_wheel",
                           "ui_bar_fill", "ui_heart_frame", "ui_force_bar", "ui_dot_on", "ui_tab"})
        EXPECT_TRUE(r.Knows(id)) << id;
    // Without a refusal, a Knows that said yes to everything would pass the loop above.
    EXPECT_FALSE(r.Knows("something_new"));
}

TEST(HeroIconsTest, EachFormShowsTheAbilityThatCarriesItPastATrap) {
    // Besides whole form names, the table holds a numbered variant ("Spider_Man2"), bare ability
    // words in either case ("hammer", "SWIM") and an unknown name, which falls back to Run.
    const std::pair<const char*, HeroAbility> cases[] = {
        {"Human", HeroAbility::Run},          {"Super_Man", HeroAbility::Fly},   {"Iron_Man", HeroAbility::Fly},
        {"Aquaman", HeroAbility::Swim},       {"King_Shark", HeroAbility::Swim}, {"Frozen_Man", HeroAbility::Freeze},
        {"Spider_Man", HeroAbility::Climb},   {"Spider_Man2", HeroAbility::Climb}, {"Bat_Man", HeroAbility::Rope},
        {"Hulk", HeroAbility::Punch},         {"Thor", HeroAbility::Hammer},     {"hammer", HeroAbility::Hammer},
        {"SWIM", HeroAbility::Swim},          {"nobody", HeroAbility::Run},
    };
    for (const auto& [name, ability] : cases) EXPECT_EQ(platform::HeroAbilityOf(name), ability) << name;
    EXPECT_EQ(platform::HeroIconId("Thor"), "hero_Thor");
}

}  // namespace
