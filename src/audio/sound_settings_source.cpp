/*
 * Turns a stored integer into a toggle for both settings: a missing key counts as on, a stored 0,
 * 2 or -1 as off.
 */
#include "audio/sound_settings_source.hpp"

#include "engine/core/world.hpp"
#include "engine/prefs/pref_store.hpp"
#include "foundation/helper.hpp"

namespace vexaroo {

bool PrefsSoundSettings::ReadSetting(engine::World& world, std::string_view key) {
    return world.prefs().GetInt(key, 1) == 1;
}

bool PrefsSoundSettings::GetSoundSetting() const { return ReadSetting(*world_, Helper::SoundSetting); }
bool PrefsSoundSettings::GetMusicSetting() const { return ReadSetting(*world_, Helper::MusicSetting); }

}  // namespace vexaroo
