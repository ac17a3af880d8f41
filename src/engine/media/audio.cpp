/*
 * Numbers the audio backends, stores clips by name, and implements a backend that makes no sound
 * but logs playback calls. Calls that change a voice's main clip, its pause flag or the global
 * settings update that state and also append an event through Record. Count and Last search the
 * log, while PlayingClip and IsPaused read the voice state, which outlives events dropped from the
 * log.
 */
#include "engine/media/audio.hpp"

#include <algorithm>
#include <atomic>

namespace engine {

IAudioBackend::IAudioBackend() {
    // One counter serves all backends. It starts at 1, so a source's initial serial of 0 matches
    // none; relaxed order is enough because only uniqueness matters.
    static std::atomic<std::uint64_t> next{1};
    serial_ = next.fetch_add(1, std::memory_order_relaxed);
}

// ---- ClipLibrary ----------------------------------------------------------------------------------

AudioClipPtr ClipLibrary::Add(std::string name, float lengthSeconds) {
    // Copies the name, since the next line moves it into the map key.
    AudioClipPtr clip = MakeClip(name, lengthSeconds);
    clips_[std::move(name)] = clip;
    return clip;
}

AudioClipPtr ClipLibrary::Find(std::string_view name) const {
    auto it = clips_.find(std::string(name));
    return it == clips_.end() ? nullptr : it->second;
}

// ---- RecordingAudioBackend ------------------------------------------------------------------------

void RecordingAudioBackend::Record(AudioEvent e) {
    // Making room first caps the log: with 8192 events stored, the next one pushes out the oldest.
    if (events_.size() >= kMaxEvents) events_.pop_front();
    events_.push_back(std::move(e));
}

void RecordingAudioBackend::Play(VoiceId voice, const AudioClip& clip, float volume, bool loop, float pitch) {
    // Creates the state on a voice's first Play.
    VoiceState& v = voices_[voice];
    v.clip = clip.name;
    v.paused = false;
    Record({AudioEventKind::Play, voice, clip.name, volume, loop, pitch});
}

void RecordingAudioBackend::OneShot(VoiceId voice, const AudioClip& clip, float volume, float pitch) {
    // The voice state is left alone, so PlayingClip still names the main clip.
    Record({AudioEventKind::OneShot, voice, clip.name, volume, false, pitch});
}

void RecordingAudioBackend::Stop(VoiceId voice) {
    auto it = voices_.find(voice);
    std::string clip;
    if (it != voices_.end()) {
        // The name moves into the Stop event; the entry itself stays until ReleaseVoice. An
        // unknown voice still logs a Stop, with an empty clip.
        clip = std::move(it->second.clip);
        it->second.clip.clear();
        it->second.paused = false;
    }
    Record({AudioEventKind::Stop, voice, std::move(clip), 0, false, 1});
}

void RecordingAudioBackend::SetVolume(VoiceId voice, float volume) {
    Record({AudioEventKind::SetVolume, voice, PlayingClip(voice), volume, false, 1});
}

void RecordingAudioBackend::SetPitch(VoiceId voice, float pitch) {
    Record({AudioEventKind::SetPitch, voice, PlayingClip(voice), 0, false, pitch});
}

void RecordingAudioBackend::SetPaused(VoiceId voice, bool paused) {
    auto it = voices_.find(voice);
    if (it != voices_.end()) it->second.paused = paused;
    Record({paused ? AudioEventKind::Pause : AudioEventKind::UnPause, voice, PlayingClip(voice), 0, false, 1});
}

void RecordingAudioBackend::SetMasterVolume(float volume) {
    masterVolume_ = volume;
    Record({AudioEventKind::MasterVolume, kNoVoice, {}, volume, false, 1});
}

void RecordingAudioBackend::SetAllPaused(bool paused) {
    allPaused_ = paused;
    Record({paused ? AudioEventKind::PauseAll : AudioEventKind::UnPauseAll, kNoVoice, {}, 0, false, 1});
}

std::size_t RecordingAudioBackend::Count(AudioEventKind kind, std::string_view clip) const {
    return static_cast<std::size_t>(std::count_if(events_.begin(), events_.end(), [&](const AudioEvent& e) {
        // An empty clip filter matches every event of the kind.
        return e.kind == kind && (clip.empty() || e.clip == clip);
    }));
}

// The pointer refers into the log: appending keeps it valid, but dropping that event or calling
// Clear does not.
const AudioEvent* RecordingAudioBackend::Last(AudioEventKind kind) const {
    for (auto it = events_.rbegin(); it != events_.rend(); ++it)
        if (it->kind == kind) return &*it;
    return nullptr;
}

const std::string& RecordingAudioBackend::PlayingClip(VoiceId voice) const {
    // Static, because the caller receives a reference.
    static const std::string kNone;
    auto it = voices_.find(voice);
    return it == voices_.end() ? kNone : it->second.clip;
}

bool RecordingAudioBackend::IsPaused(VoiceId voice) const {
    auto it = voices_.find(voice);
    return it != voices_.end() && it->second.paused;
}

}  // namespace engine
