#pragma once
// The one audio object of the game, in the master scene. Every other part asks it for sounds by
// operation; it applies the player's two settings.
//
// Settings rules, per operation (the setting is read on every call):
//  - the general effects player and the footstep player follow the sound setting through their volume
//    and mute, so the button click and the time-out sound "play" but are silent with sound off;
//  - the dedicated players are never muted: their operations check the setting instead;
//  - of the looping hero sounds, four ignore both start and stop while sound is off (a loop started
//    before the switch keeps going until sound is on again), while the gun fire and the footsteps only
//    need sound on to start: their stop always happens, because leaving the enemy trap or the run must
//    never leave a loop behind.
//
// Music fades follow the scaled game clock, as every timed thing of the game unless said otherwise: a
// paused game holds its fade where it is. The running fade is kept in fadeBgm_ so that the next music
// request cancels it (and the stop it would have done).
#include <array>
#include <memory>
#include <string_view>
#include <utility>

#include "audio/game_sound.hpp"
#include "audio/sound_data.hpp"
#include "audio/sound_settings_source.hpp"
#include "engine/core/handle.hpp"
#include "engine/media/audio_source.hpp"
#include "engine/tween/tween_handle.hpp"
#include "foundation/singleton.hpp"

namespace vexaroo {

class SoundManager : public Singleton<SoundManager> {
public:
    // A sound manager that plays nothing: what Sound() answers when no sound manager is loaded, and the
    // bot's sounds (the bot is heard through none of them).
    static SoundManager& Silent();

    using Player = engine::Handle<engine::AudioSource>;

    // ---- Designer-set ----------------------------------------------------------------------------------
    SoundData soundData;
    Player bgMusic;
    Player fxSound;
    Player fxSoundFootStep;
    Player Body_impact;
    Player Batman_role_loop;
    Player Boxing_finish_him;
    Player change_hero;
    Player coin;
    Player drown;
    Player gun_shot;
    Player ice;
    Player item_powerup;
    Player jump_fight_boxing;
    Player punch_body;
    Player punch_wall;
    Player spiderman_climb;
    Player superman_fly;
    Player swim;
    Player wall_break;
    Player Thunder_Thor;
    Player Win;
    Player fail_sting;  // the failure stings (soundData.AudioFail), its clip set when played

    // The dedicated players by field name, in declaration order; `looping` marks the hero loops.
    struct PlayerSlot {
        std::string_view name;
        Player SoundManager::*field;
        bool clipFromScene;  // false for Body_impact, Win and fail_sting: their clip is chosen when they play
        bool looping;
    };
    static constexpr std::size_t kDedicatedPlayerCount = 19;
    static const std::array<PlayerSlot, kDedicatedPlayerCount>& DedicatedPlayers();
    Player* FindPlayer(std::string_view fieldName);

    // Puts the designer's table in place: soundData, the dedicated players' clips, the footstep clip.
    void ApplyTable(const SoundTable& table);

    // Null reads the stored preferences of this object's world.
    void SetSettingsSource(std::shared_ptr<const SoundSettingsSource> source) { settings_ = std::move(source); }
    bool GetSoundSetting() const;
    bool GetMusicSetting() const;

    // ---- Effects on the general player -----------------------------------------------------------------
    void PlaySoundButton();
    void PlaySoundSpin();
    void PlaySoundRevive();
    void PlaySoundReward();
    void PlaySoundOverTime();
    void PlaySoundWin();

    // ---- Music -----------------------------------------------------------------------------------------
    // Track of soundData.AudioBgs (0 lobby, 1 or 2 in the race); an index with no track is logged.
    void PlayBGM(int index);
    void StopBGM();
    // The race track for a display level: 2 on odd levels, 1 on even ones.
    static int InGameMusicIndex(int displayLevel);

    // ---- Footsteps -------------------------------------------------------------------------------------
    void PlayFootStep();
    void StopFootStep();

    // ---- Dedicated one-shots (each call restarts its player) -------------------------------------------
    void PlayBodyImpact();
    void PlayBoxing_finish_him();
    void PlayChangeHero();
    void PlayCoin();
    void PlayDown();
    void PlayIce();
    void PlayItem_powerup();
    void PlayJump_to_Boxing();
    void PlayPunchBody();
    void PlayPunchWall();
    void PlayWallBreak();
    void PlayThunder_Thor();
    // The sting of a kind of failure (a trap kind's enum name or a hazard's tag); nothing for a kind the
    // table leaves out.
    void PlayFailSting(std::string_view kind);

    // ---- Hero loops: true (re)starts, false stops ------------------------------------------------------
    void PlayBatman_Rope_loop(bool isTrue);
    void PlaySpiderMan_Climb(bool isTrue);
    void PlaySuperman_Fly(bool isTrue);
    void PlaySwim(bool isTrue);
    void PlayGun_Shot(bool isTrue);
    // A new level, a revival or a lost duel: no hero loop may carry over.
    void SetSoundWhenStartNewLevel();

    // ---- By value --------------------------------------------------------------------------------------
    // Throws std::out_of_range for a value that names no member.
    void PlayFxSound(GameSound sound);
    // Throws std::out_of_range for the bonus tracks (nothing stops them by value) and unknown values.
    void StopSound(GameSound sound);

    // ---- Settings --------------------------------------------------------------------------------------
    void SettingFxSound(bool isOn);
    void SettingMusic(bool isOn);

    float bgVol() const { return bgVol_; }
    bool isPlayFootStep() const { return isPlayFootStep_; }
    static constexpr float kFadeSeconds = 1.0f;

protected:
    void Start() override;

private:
    enum class TraceKind { Music, Fx, Loop };
    void PlayMusic(const engine::AudioClipPtr& clip);
    void FadeMusicOutAndStop();
    void KillFade();
    void RestartDedicated(const Player& player, TraceKind kind);
    void SwitchLoop(const Player& player, bool isTrue);
    void OneShotOnFx(const engine::AudioClipPtr& clip);
    static void TracePlay(const engine::AudioClipPtr& clip, TraceKind kind);

    std::shared_ptr<const SoundSettingsSource> settings_;
    engine::TweenHandle fadeBgm_;
    bool fadingIn_ = false;
    float bgVol_ = 1;
    bool isPlayFootStep_ = false;
};

// The one door to the game's sounds: the loaded sound manager, or the silent one when none is loaded
// (a runner on its own in a test scene, a tool run without audio), so no caller has to check.
SoundManager& Sound();

}  // namespace vexaroo
