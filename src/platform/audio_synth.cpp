#include "platform/audio_synth.hpp"

#include <array>
#include <cctype>
#include <string>

#include "engine/core/hash.hpp"
#include "platform/audio_synth_recipes.hpp"

namespace platform {
namespace {

struct RecipeEntry {
    std::string_view keyword;  // found anywhere in the lower-cased clip name
    std::string_view name;
    synth::Recipe recipe;
};

// First match wins, so the more specific words come first ("reward_coins" is a shower, not one coin;
// "water_freeze" is ice, not a splash; "fly_wind" is wind, not a win).
constexpr std::array<RecipeEntry, 35> kRecipes{{
    {"music", "chiptune", synth::Chiptune},
    {"click", "click", synth::Click},
    {"btn", "click", synth::Click},
    {"reward", "coin_shower", synth::CoinShower},
    {"coin", "coin", synth::Coin},
    {"punch_wall", "wall_hit", synth::WallHit},
    {"punch", "punch", synth::Punch},
    {"impact", "thump", synth::Thump},
    {"thud", "thump", synth::Thump},
    {"break", "crash", synth::Crash},
    {"freeze", "ice", synth::IceChime},
    {"ice", "ice", synth::IceChime},
    {"drown", "bubbles", synth::Bubbles},
    {"swim", "splash", synth::Splash},
    {"splash", "splash", synth::Splash},
    {"water", "splash", synth::Splash},
    {"fly", "swoosh", synth::Swoosh},
    {"wind", "swoosh", synth::Swoosh},
    {"swoosh", "swoosh", synth::Swoosh},
    {"rope", "rope", synth::RopeCreak},
    {"climb", "scratch", synth::Scratch},
    {"finish", "stab", synth::Stab},
    {"win", "fanfare", synth::Fanfare},
    {"fanfare", "fanfare", synth::Fanfare},
    {"lose", "falling", synth::FallingTones},
    {"over", "falling", synth::FallingTones},
    {"revive", "rising", synth::RisingHope},
    {"spin", "wheel", synth::WheelTicks},
    {"change", "sparkle", synth::Sparkle},
    {"power", "sparkle", synth::Sparkle},
    {"jump", "chirp", synth::Chirp},
    {"gun", "blaster", synth::Blaster},
    {"shot", "blaster", synth::Blaster},
    {"thunder", "thunder", synth::Thunder},
    {"footstep", "footsteps", synth::Footsteps},
}};

std::string Lower(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

struct Choice {
    std::string_view name = "blip";
    synth::Recipe recipe = synth::Blip;
};

Choice Choose(std::string_view clipName) {
    const std::string lower = Lower(clipName);
    for (const auto& e : kRecipes)
        if (lower.find(e.keyword) != std::string::npos) return {e.name, e.recipe};
    return {};
}

float VariantOf(std::string_view clipName) {
    const std::string lower = Lower(clipName);
    // The lobby and the two race tracks each get a style of their own, whatever their hashes say.
    if (lower.find("music") != std::string::npos) {
        if (lower.find("lobby") != std::string::npos) return 0.1f;
        if (lower.ends_with("_a")) return 0.3f;
        if (lower.ends_with("_b")) return 0.6f;
    }
    const auto h = static_cast<std::uint32_t>(engine::StringToHash(clipName));
    return static_cast<float>(h % 1000u) / 1000.0f;
}

}  // namespace

std::string_view SynthRecipeName(std::string_view clipName) { return Choose(clipName).name; }

std::vector<std::int16_t> SynthesizeClip(std::string_view clipName, float lengthSeconds, int sampleRate) {
    const float length = lengthSeconds > 0 ? lengthSeconds : 0.1f;
    synth::Mix mix(length, sampleRate);
    synth::Noise noise(static_cast<std::uint32_t>(engine::StringToHash(clipName)));
    const Choice choice = Choose(clipName);
    choice.recipe(mix, noise, VariantOf(clipName));
    // Music sits a little under the effects so that hits stay audible over it.
    return mix.Finish(choice.recipe == synth::Chiptune ? 0.6f : 0.75f);
}

}  // namespace platform
