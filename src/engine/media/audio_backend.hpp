#pragma once
// What plays sounds. A source owns one voice id while the same backend plays for it; the backend maps
// voices to mixer channels. One-shots ride on their source's voice so stopping the source silences them
// too. A voice id means something only to the backend that issued it: each backend has its own serial
// (never reused), so a source can tell that the world's backend was swapped since it took its voice.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/media/audio_clip.hpp"

namespace engine {

using VoiceId = std::uint32_t;
constexpr VoiceId kNoVoice = 0;

class IAudioBackend {
public:
    IAudioBackend();
    IAudioBackend(const IAudioBackend&) = delete;
    IAudioBackend& operator=(const IAudioBackend&) = delete;
    virtual ~IAudioBackend() = default;
    // Unique to this backend object for the life of the process (an address could be reused).
    std::uint64_t serial() const { return serial_; }
    virtual VoiceId CreateVoice() = 0;
    virtual void ReleaseVoice(VoiceId voice) = 0;
    // Replaces whatever the voice's main clip was.
    virtual void Play(VoiceId voice, const AudioClip& clip, float volume, bool loop, float pitch) = 0;
    virtual void OneShot(VoiceId voice, const AudioClip& clip, float volume, float pitch) = 0;
    // Silences the main clip and the voice's one-shots.
    virtual void Stop(VoiceId voice) = 0;
    virtual void SetVolume(VoiceId voice, float volume) = 0;
    virtual void SetPitch(VoiceId voice, float pitch) = 0;
    virtual void SetPaused(VoiceId voice, bool paused) = 0;
    // The listener: a global volume and a global pause (the pause menu).
    virtual void SetMasterVolume(float volume) = 0;
    virtual void SetAllPaused(bool paused) = 0;

private:
    std::uint64_t serial_;
};

enum class AudioEventKind : std::uint8_t { Play, OneShot, Stop, SetVolume, SetPitch, Pause, UnPause, MasterVolume, PauseAll, UnPauseAll };

struct AudioEvent {
    AudioEventKind kind;
    VoiceId voice = kNoVoice;
    std::string clip;  // empty for events that name no clip
    float volume = 0;
    bool loop = false;
    float pitch = 1;
};

// The headless stand-in: plays nothing, writes down every call. Tests and the headless game read it.
class RecordingAudioBackend : public IAudioBackend {
public:
    VoiceId CreateVoice() override { return nextVoice_++; }
    void ReleaseVoice(VoiceId voice) override { voices_.erase(voice); }
    void Play(VoiceId voice, const AudioClip& clip, float volume, bool loop, float pitch) override;
    void OneShot(VoiceId voice, const AudioClip& clip, float volume, float pitch) override;
    void Stop(VoiceId voice) override;
    void SetVolume(VoiceId voice, float volume) override;
    void SetPitch(VoiceId voice, float pitch) override;
    void SetPaused(VoiceId voice, bool paused) override;
    void SetMasterVolume(float volume) override;
    void SetAllPaused(bool paused) override;

    // Oldest first. Bounded: past kMaxEvents the oldest is dropped, so a long headless run stays small
    // (one at a time: dropping half at once moved thousands of events in one frame).
    const std::deque<AudioEvent>& events() const { return events_; }
    void Clear() { events_.clear(); }
    std::size_t Count(AudioEventKind kind, std::string_view clip = {}) const;
    const AudioEvent* Last(AudioEventKind kind) const;

    // What the voice's main clip is doing now (empty string when stopped or unknown).
    const std::string& PlayingClip(VoiceId voice) const;
    bool IsPaused(VoiceId voice) const;
    float masterVolume() const { return masterVolume_; }
    bool allPaused() const { return allPaused_; }

    static constexpr std::size_t kMaxEvents = 8192;

private:
    struct VoiceState {
        std::string clip;
        bool paused = false;
    };
    void Record(AudioEvent e);

    VoiceId nextVoice_ = 1;
    std::deque<AudioEvent> events_;
    std::unordered_map<VoiceId, VoiceState> voices_;
    float masterVolume_ = 1;
    bool allPaused_ = false;
};

}  // namespace engine
