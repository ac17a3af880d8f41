#pragma once
// Sound through SDL2_mixer. Each voice owns one mixer channel for its main clip (a music player is just
// a voice that plays a long looping clip); one-shots borrow free channels and stay tied to their voice,
// so stopping or pausing the voice reaches them too. Clips are synthesized (see audio_synth.hpp), at
// start for the clip table (on the bank's thread: audio_clip_bank.hpp) and on first play for anything else.
// A long clip (a music track) played before the thread has made it starts once it has, and a main clip
// played before the device is open starts once it is: Update, once a frame, starts them (from their
// beginning). One-shots before the device is open are dropped.
//
// Pitch: a chunk cannot be played faster, so a pitched play uses a resampled copy of the clip, and
// SetPitch applies from the voice's next play. Fades are the caller's, through SetVolume.
// When the device cannot open, every call is a silent no-op and the game runs on.
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/media/audio_backend.hpp"

struct Mix_Chunk;

namespace platform {

class MixerClipBank;

class MixerAudioBackend : public engine::IAudioBackend {
public:
    MixerAudioBackend();
    ~MixerAudioBackend() override;
    MixerAudioBackend(const MixerAudioBackend&) = delete;
    MixerAudioBackend& operator=(const MixerAudioBackend&) = delete;

    // Starts SDL's audio and opens the default device at 44.1 kHz, 16-bit mono (every clip is mono:
    // SDL spreads it over the speakers, and the clips are held once, in the format they are made in).
    bool Open();
    bool isOpen() const { return open_; }
    const std::string& error() const { return error_; }

    // Queues every clip of the designer's table (data/sounds.json: {"clips": [{"name", "length"}]}) for
    // the bank's thread. Returns how many clips it queued, or -1 when the file cannot be read.
    int PreloadClipTable(const std::string& path);
    void Preload(std::string_view clipName, float lengthSeconds);
    // Once a frame: starts the main clips that waited for the bank's thread.
    void Update();
    // Blocks until the bank's thread has made every queued clip (tests, tools).
    void WaitForPreloads();

    // IAudioBackend.
    engine::VoiceId CreateVoice() override;
    void ReleaseVoice(engine::VoiceId voice) override;
    void Play(engine::VoiceId voice, const engine::AudioClip& clip, float volume, bool loop, float pitch) override;
    void OneShot(engine::VoiceId voice, const engine::AudioClip& clip, float volume, float pitch) override;
    void Stop(engine::VoiceId voice) override;
    void SetVolume(engine::VoiceId voice, float volume) override;
    void SetPitch(engine::VoiceId voice, float pitch) override;
    void SetPaused(engine::VoiceId voice, bool paused) override;
    void SetMasterVolume(float volume) override;
    void SetAllPaused(bool paused) override;

    // What is sounding (paused sounds count as playing, as they will go on).
    bool IsPlaying(engine::VoiceId voice) const;
    int OneShotsPlaying(engine::VoiceId voice) const;
    // The name of the voice's main clip while it plays, empty otherwise.
    std::string_view PlayingClip(engine::VoiceId voice) const;
    bool IsPaused(engine::VoiceId voice) const;
    // Its main clip waits for the bank's thread (it counts as playing meanwhile).
    bool IsWaiting(engine::VoiceId voice) const;
    int channelCount() const { return static_cast<int>(channels_.size()); }
    std::size_t clipCount();

private:
    struct OneShotRef {
        int channel;
        float scale;
    };
    struct Voice {
        int channel = -1;  // the main clip's
        std::string clip;
        float clipLength = 0;
        bool loop = false;
        bool waiting = false;  // the main clip starts when the bank has made it (Update)
        float volume = 1;
        float pitch = 1;
        bool paused = false;
        std::vector<OneShotRef> oneShots;
    };
    struct Channel {
        engine::VoiceId owner = engine::kNoVoice;
        bool main = false;
    };

    Voice* Find(engine::VoiceId voice);
    const Voice* Find(engine::VoiceId voice) const;
    int ClaimChannel(engine::VoiceId owner, bool main);
    void Grow(int extra);
    void PruneOneShots(engine::VoiceId id, Voice& v);
    void ApplyVolumes(const Voice& v);
    void ApplyPause(engine::VoiceId id, const Voice& v);
    int MixVolume(float volume) const;
    void StartMain(Voice& v, Mix_Chunk* chunk);

    bool open_ = false;
    std::string error_;
    std::unique_ptr<MixerClipBank> bank_;
    std::unordered_map<engine::VoiceId, Voice> voices_;
    std::vector<Channel> channels_;
    engine::VoiceId nextVoice_ = 1;
    int waiting_ = 0;  // voices whose main clip waits for the bank
    float master_ = 1;
    bool allPaused_ = false;
};

}  // namespace platform
