#pragma once
// Where the sound manager reads the player's two audio settings. Read on every call, so a change on
// the settings screen counts from the next sound on.
#include <string_view>

namespace engine {
class World;
}

namespace vexaroo {

class SoundSettingsSource {
public:
    virtual ~SoundSettingsSource() = default;
    virtual bool GetSoundSetting() const = 0;
    virtual bool GetMusicSetting() const = 0;
};

// Reads the stored preferences of the world's store ("SoundSetting", "MusicSetting"): only the stored
// value 1 is on, and a player who never touched a toggle hears everything (default 1). Reads through
// the world each time because the world may swap its store (a damaged file falls back to memory).
class PrefsSoundSettings final : public SoundSettingsSource {
public:
    explicit PrefsSoundSettings(engine::World& world) : world_(&world) {}
    bool GetSoundSetting() const override;
    bool GetMusicSetting() const override;

    static bool ReadSetting(engine::World& world, std::string_view key);

private:
    engine::World* world_;
};

}  // namespace vexaroo
