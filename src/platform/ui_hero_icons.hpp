#pragma once
// Hero form icons. A form is shown by what it can do, so a player reads at a glance which pickup gets
// past the next trap: wings fly, a wave swims, a snowflake freezes, a hook climbs, a rope swings, a fist
// punches, a hammer strikes; the plain runner has a running figure. Each ability also has a badge
// colour, but the glyphs differ in shape, not only in colour.
//
// Sprite ids: "hero_" followed by a form name ("hero_Super_Man", any letter case) or an ability name
// ("hero_fly", "hero_swim", "hero_freeze", "hero_climb", "hero_rope", "hero_punch", "hero_hammer",
// "hero_run").
#include <string>
#include <string_view>

namespace platform {

enum class HeroAbility { Run, Fly, Swim, Freeze, Climb, Rope, Punch, Hammer };

inline constexpr std::string_view kHeroIconPrefix = "hero_";

// The ability a form name (or an ability word) stands for; Run for anything unknown.
HeroAbility HeroAbilityOf(std::string_view formOrAbility);
// The sprite id of a form's icon.
std::string HeroIconId(std::string_view formName);

}  // namespace platform
