#include "audio/sound_manager.hpp"

#include <stdexcept>
#include <string>

#include "engine/core/log.hpp"
#include "engine/core/random.hpp"
#include "engine/tween/value_tweens.hpp"
#include "foundation/helper.hpp"
#include "game/trace.hpp"

namespace vexaroo {

const std::array<SoundManager::PlayerSlot, SoundManager::kDedicatedPlayerCount>& SoundManager::DedicatedPlayers() {
    static const std::array<PlayerSlot, kDedicatedPlayerCount> slots{{
        {"Body_impact", &SoundManager::Body_impact, false, false},
        {"Batman_role_loop", &SoundManager::Batman_role_loop, true, true},
        {"Boxing_finish_him", &SoundManager::Boxing_finish_him, true, false},
        {"change_hero", &SoundManager::change_hero, true, false},
        {"coin", &SoundManager::coin, true, false},
        {"drown", &SoundManager::drown, true, false},
        {"gun_shot", &SoundManager::gun_shot, true, true},
        {"ice", &SoundManager::ice, true, false},
        {"item_powerup", &SoundManager::item_powerup, true, false},
        {"jump_fight_boxing", &SoundManager::jump_fight_boxing, true, false},
        {"punch_body", &SoundManager::punch_body, true, false},
        {"punch_wall", &SoundManager::punch_wall, true, false},
        {"spiderman_climb", &SoundManager::spiderman_climb, true, true},
        {"superman_fly", &SoundManager::superman_fly, true, true},
        {"swim", &SoundManager::swim, true, true},
        {"wall_break", &SoundManager::wall_break, true, false},
        {"Thunder_Thor", &SoundManager::Thunder_Thor, true, false},
        {"Win", &SoundManager::Win, false, false},
        {"fail_sting", &SoundManager::fail_sting, false, false},
    }};
    return slots;
}

namespace {

// Both settings off: every operation of the silent manager stops before it reaches a player or a world.
class NothingIsOn final : public SoundSettingsSource {
public:
    bool GetSoundSetting() const override { return false; }
    bool GetMusicSetting() const override { return false; }
};

}  // namespace

SoundManager& SoundManager::Silent() {
    // Never in a world and never destroyed: it has no players, and nothing it does reaches an object.
    static SoundManager* const silent = [] {
        auto* made = new SoundManager;
        made->SetSettingsSource(std::make_shared<NothingIsOn>());
        return made;
    }();
    return *silent;
}

SoundManager& Sound() {
    SoundManager* loaded = SoundManager::Instance();
    return loaded ? *loaded : SoundManager::Silent();
}

SoundManager::Player* SoundManager::FindPlayer(std::string_view fieldName) {
    for (const PlayerSlot& slot : DedicatedPlayers())
        if (slot.name == fieldName) return &(this->*slot.field);
    return nullptr;
}

void SoundManager::ApplyTable(const SoundTable& table) {
    soundData = table.soundData;
    // Every player with a clip of its own takes the table's clip, or none: a clip the table lost must
    // not keep sounding from an earlier table.
    for (const PlayerSlot& slot : DedicatedPlayers()) {
        auto* source = (this->*slot.field).Get();
        if (!source || !slot.clipFromScene) continue;
        source->clip = nullptr;
        for (const auto& [name, clip] : table.playerClips)
            if (name == slot.name) source->clip = clip;
    }
    for (const auto& [name, clip] : table.playerClips) {
        Player* player = FindPlayer(name);
        if (!player || !*player)
            engine::Log::Warning("SoundManager: no dedicated player \"" + name + "\" to take clip " +
                                 (clip ? clip->name : std::string("(none)")));
    }
    if (auto* footsteps = fxSoundFootStep.Get()) {
        footsteps->clip = soundData.AudioFootStep;
        footsteps->loop = true;
    }
}

bool SoundManager::GetSoundSetting() const {
    return settings_ ? settings_->GetSoundSetting() : PrefsSoundSettings::ReadSetting(world(), Helper::SoundSetting);
}

bool SoundManager::GetMusicSetting() const {
    return settings_ ? settings_->GetMusicSetting() : PrefsSoundSettings::ReadSetting(world(), Helper::MusicSetting);
}

void SoundManager::Start() {
    if (isDestroy) return;
    SettingFxSound(GetSoundSetting());
    SettingMusic(GetMusicSetting());
    isPlayFootStep_ = false;
}

// ---- Tracing ----------------------------------------------------------------------------------------

void SoundManager::TracePlay(const engine::AudioClipPtr& clip, TraceKind kind) {
    if (!clip || !Trace::Enabled()) return;  // no JSON built while nobody listens
    const char* kindName = kind == TraceKind::Music ? "music" : kind == TraceKind::Loop ? "loop" : "fx";
    Trace::Event("sound", {{"clip", clip->name}, {"kind", kindName}});
}

// ---- General effects --------------------------------------------------------------------------------

void SoundManager::OneShotOnFx(const engine::AudioClipPtr& clip) {
    auto* fx = fxSound.Get();
    if (!fx || !clip) return;
    fx->PlayOneShot(clip);
    TracePlay(clip, TraceKind::Fx);
}

// Silent with sound off all the same: fxSound is muted then.
void SoundManager::PlaySoundButton() { OneShotOnFx(soundData.AudioClickBtn); }
void SoundManager::PlaySoundOverTime() { OneShotOnFx(soundData.AudioOverTime); }

void SoundManager::PlaySoundSpin() {
    if (GetSoundSetting()) OneShotOnFx(soundData.AudioSpinWheel);
}
void SoundManager::PlaySoundRevive() {
    if (GetSoundSetting()) OneShotOnFx(soundData.AudioRevive);
}
void SoundManager::PlaySoundReward() {
    if (GetSoundSetting()) OneShotOnFx(soundData.AudioReward);
}

void SoundManager::PlaySoundWin() {
    if (!GetSoundSetting()) return;
    if (auto* player = Win.Get()) {
        player->clip = soundData.AudioWin;
        RestartDedicated(Win, TraceKind::Fx);
    }
}

// ---- Music ------------------------------------------------------------------------------------------

void SoundManager::KillFade() {
    fadeBgm_.Kill();  // without completing: a cancelled fade-out must not stop the new track
    fadingIn_ = false;
}

void SoundManager::PlayMusic(const engine::AudioClipPtr& clip) {
    auto* music = bgMusic.Get();
    if (!music) return;
    if (!clip) {
        engine::Log::Error("SoundManager: a music request found no clip in the table");
        return;
    }
    music->loop = true;
    music->clip = clip;
    music->setVolume(0);
    KillFade();
    Player target = bgMusic;
    fadeBgm_ = engine::tween::To(
        *this, [target] { return target ? target->volume() : 0.0f; },
        [target](float v) {
            if (auto* s = target.Get()) s->setVolume(v);
        },
        bgVol_, kFadeSeconds);
    fadingIn_ = true;
    music->Play();
    if (music->isPlaying()) TracePlay(clip, TraceKind::Music);
}

void SoundManager::FadeMusicOutAndStop() {
    if (!bgMusic) return;
    KillFade();
    Player target = bgMusic;
    fadeBgm_ = engine::tween::To(
                   *this, [target] { return target ? target->volume() : 0.0f; },
                   [target](float v) {
                       if (auto* s = target.Get()) s->setVolume(v);
                   },
                   0.0f, kFadeSeconds)
                   .OnComplete([target] {
                       if (auto* s = target.Get()) s->Stop();
                   });
}

void SoundManager::PlayBGM(int index) {
    const auto& tracks = soundData.AudioBgs;
    if (index < 0 || static_cast<std::size_t>(index) >= tracks.size()) {
        engine::Log::Error("SoundManager: no music track " + std::to_string(index) + " (the table has " +
                           std::to_string(tracks.size()) + ")");
        return;
    }
    PlayMusic(tracks[static_cast<std::size_t>(index)]);
}

void SoundManager::StopBGM() {
    KillFade();
    if (auto* music = bgMusic.Get()) music->Stop();
}

int SoundManager::InGameMusicIndex(int displayLevel) { return displayLevel % 2 != 0 ? 2 : 1; }

// ---- Footsteps --------------------------------------------------------------------------------------

void SoundManager::PlayFootStep() {
    if (isPlayFootStep_) return;
    isPlayFootStep_ = true;
    if (!GetSoundSetting()) return;
    if (auto* footsteps = fxSoundFootStep.Get()) {
        footsteps->Play();
        if (footsteps->isPlaying()) TracePlay(footsteps->clip, TraceKind::Loop);
    }
}

void SoundManager::StopFootStep() {
    if (auto* footsteps = fxSoundFootStep.Get()) footsteps->Stop();
    isPlayFootStep_ = false;
}

// ---- Dedicated players ------------------------------------------------------------------------------

void SoundManager::RestartDedicated(const Player& player, TraceKind kind) {
    auto* source = player.Get();
    if (!source) return;
    source->Play();
    if (source->isPlaying()) TracePlay(source->clip, kind);
}

void SoundManager::SwitchLoop(const Player& player, bool isTrue) {
    if (isTrue) {
        RestartDedicated(player, TraceKind::Loop);
    } else if (auto* source = player.Get()) {
        source->Stop();
    }
}

void SoundManager::PlayBodyImpact() {
    if (!GetSoundSetting()) return;
    auto* player = Body_impact.Get();
    const auto& variants = soundData.AudioImpact;
    if (!player || variants.empty()) return;
    player->clip = variants[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(variants.size())))];
    RestartDedicated(Body_impact, TraceKind::Fx);
}

void SoundManager::PlayFailSting(std::string_view kind) {
    if (!GetSoundSetting()) return;
    auto* player = fail_sting.Get();
    if (!player) return;
    for (const auto& [name, clip] : soundData.AudioFail)
        if (name == kind && clip) {
            player->clip = clip;
            RestartDedicated(fail_sting, TraceKind::Fx);
            return;
        }
}

#define VX_DEDICATED_ONE_SHOT(Operation, field) \
    void SoundManager::Operation() {            \
        if (GetSoundSetting()) RestartDedicated(field, TraceKind::Fx); \
    }
VX_DEDICATED_ONE_SHOT(PlayBoxing_finish_him, Boxing_finish_him)
VX_DEDICATED_ONE_SHOT(PlayChangeHero, change_hero)
VX_DEDICATED_ONE_SHOT(PlayCoin, coin)
VX_DEDICATED_ONE_SHOT(PlayDown, drown)
VX_DEDICATED_ONE_SHOT(PlayIce, ice)
VX_DEDICATED_ONE_SHOT(PlayItem_powerup, item_powerup)
VX_DEDICATED_ONE_SHOT(PlayJump_to_Boxing, jump_fight_boxing)
VX_DEDICATED_ONE_SHOT(PlayPunchBody, punch_body)
VX_DEDICATED_ONE_SHOT(PlayPunchWall, punch_wall)
VX_DEDICATED_ONE_SHOT(PlayWallBreak, wall_break)
VX_DEDICATED_ONE_SHOT(PlayThunder_Thor, Thunder_Thor)
#undef VX_DEDICATED_ONE_SHOT

void SoundManager::PlayBatman_Rope_loop(bool isTrue) {
    if (GetSoundSetting()) SwitchLoop(Batman_role_loop, isTrue);
}
void SoundManager::PlaySpiderMan_Climb(bool isTrue) {
    if (GetSoundSetting()) SwitchLoop(spiderman_climb, isTrue);
}
void SoundManager::PlaySuperman_Fly(bool isTrue) {
    if (GetSoundSetting()) SwitchLoop(superman_fly, isTrue);
}
void SoundManager::PlaySwim(bool isTrue) {
    if (GetSoundSetting()) SwitchLoop(swim, isTrue);
}
void SoundManager::PlayGun_Shot(bool isTrue) {
    if (isTrue && !GetSoundSetting()) return;
    SwitchLoop(gun_shot, isTrue);
}

void SoundManager::SetSoundWhenStartNewLevel() {
    PlayBatman_Rope_loop(false);
    PlaySpiderMan_Climb(false);
    PlaySuperman_Fly(false);
    PlaySwim(false);
    PlayGun_Shot(false);
}

// ---- By value ---------------------------------------------------------------------------------------

void SoundManager::PlayFxSound(GameSound sound) {
    switch (sound) {
        case GameSound::BGM:
        case GameSound::BGM_BONUS:
        case GameSound::BGM_BONUS_2: {
            const auto& tracks = soundData.AudioBgs;
            if (tracks.empty()) {
                engine::Log::Error("SoundManager: no music track to draw from");
                return;
            }
            PlayMusic(tracks[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(tracks.size())))]);
            return;
        }
        case GameSound::Footstep: PlayFootStep(); return;
        case GameSound::Spin: PlaySoundSpin(); return;
        case GameSound::Lobby: PlayMusic(soundData.AudioLobby); return;
    }
    throw std::out_of_range("argument-out-of-range: GameSound " + std::to_string(static_cast<int>(sound)));
}

void SoundManager::StopSound(GameSound sound) {
    switch (sound) {
        case GameSound::BGM:
        case GameSound::Lobby: FadeMusicOutAndStop(); return;
        case GameSound::Footstep: StopFootStep(); return;
        case GameSound::Spin:
            if (auto* fx = fxSound.Get()) fx->Stop();
            return;
        case GameSound::BGM_BONUS:
        case GameSound::BGM_BONUS_2: break;
    }
    throw std::out_of_range("argument-out-of-range: StopSound(GameSound " + std::to_string(static_cast<int>(sound)) +
                            ")");
}

// ---- Settings ---------------------------------------------------------------------------------------

void SoundManager::SettingFxSound(bool isOn) {
    for (const Player* player : {&fxSound, &fxSoundFootStep}) {
        if (auto* source = player->Get()) {
            source->setVolume(isOn ? 1.0f : 0.0f);
            source->setMute(!isOn);
        }
    }
}

void SoundManager::SettingMusic(bool isOn) {
    bgVol_ = isOn ? 1.0f : 0.0f;
    // A fade-in still aiming at the old volume would undo the switch; the track takes the new volume now.
    if (fadingIn_) KillFade();
    if (auto* music = bgMusic.Get()) {
        music->setVolume(bgVol_);
        music->setMute(!isOn);
    }
}

}  // namespace vexaroo
