#pragma once
// A sound emitter on an object. Its playback clock is real (unscaled) time: sound keeps its pitch when
// the game slows down or pauses, so a clip ends after length / pitch real seconds whatever timeScale is.
// The pause menu pauses sound explicitly (Pause(), or the backend's SetAllPaused).
// Disabling the component, deactivating its object or destroying it stops everything it plays.
// When the world's backend is swapped (the window puts the real mixer in after the game has started),
// the source takes a voice from the new backend at its next call or frame and restarts its main clip
// there if it was playing or paused; one-shots already sent are not repeated.
#include "engine/core/component.hpp"
#include "engine/media/audio_backend.hpp"
#include "engine/media/audio_clip.hpp"

namespace engine {

class AudioSource : public Component {
public:
    AudioClipPtr clip;
    bool loop = false;
    bool playOnAwake = true;  // plays each time the source becomes enabled and active

    float volume() const { return volume_; }
    void setVolume(float v);  // clamped to [0, 1]
    bool mute() const { return mute_; }
    void setMute(bool m);
    float pitch() const { return pitch_; }
    void setPitch(float p);  // clamped to [0.01, 3]

    void Play();  // restarts the clip from the beginning; ignored while inactive or without a clip
    void Stop();
    void Pause();
    void UnPause();
    void PlayOneShot(const AudioClipPtr& oneShot, float volumeScale = 1.0f);

    // True while the main clip plays; false once stopped, paused, or a non-looping clip has ended.
    bool isPlaying() const { return state_ == State::Playing; }
    bool isPaused() const { return state_ == State::Paused; }
    float time() const { return time_; }  // seconds into the main clip
    VoiceId voice() const { return voice_; }

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;

private:
    enum class State : std::uint8_t { Stopped, Playing, Paused };
    // The world's backend, with this source's voice moved onto it first if it came from another one.
    IAudioBackend& backend();
    void MoveTo(IAudioBackend& b);
    VoiceId EnsureVoice();
    float effectiveVolume() const { return mute_ ? 0.0f : volume_; }

    float volume_ = 1;
    float pitch_ = 1;
    bool mute_ = false;
    State state_ = State::Stopped;
    bool voiceBusy_ = false;  // something (main clip or one-shot) may sound on the voice
    float time_ = 0;
    VoiceId voice_ = kNoVoice;
    std::uint64_t voiceBackend_ = 0;  // serial of the backend that issued voice_
};

}  // namespace engine
