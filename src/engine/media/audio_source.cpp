#include "engine/media/audio_source.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/object.hpp"
#include "engine/core/world.hpp"

namespace engine {

IAudioBackend& AudioSource::backend() const { return world().audio(); }

VoiceId AudioSource::EnsureVoice() {
    if (voice_ == kNoVoice) voice_ = backend().CreateVoice();
    return voice_;
}

void AudioSource::setVolume(float v) {
    v = std::clamp(v, 0.0f, 1.0f);
    if (v == volume_) return;
    volume_ = v;
    if (voiceBusy_ && !mute_) backend().SetVolume(voice_, effectiveVolume());
}

void AudioSource::setMute(bool m) {
    if (m == mute_) return;
    mute_ = m;
    if (voiceBusy_) backend().SetVolume(voice_, effectiveVolume());
}

void AudioSource::setPitch(float p) {
    p = std::clamp(p, 0.01f, 3.0f);
    if (p == pitch_) return;
    pitch_ = p;
    if (voiceBusy_) backend().SetPitch(voice_, pitch_);
}

void AudioSource::Play() {
    if (!clip || !isActiveAndEnabled()) return;
    backend().Play(EnsureVoice(), *clip, effectiveVolume(), loop, pitch_);
    state_ = State::Playing;
    voiceBusy_ = true;
    time_ = 0;
}

void AudioSource::Stop() {
    if (voiceBusy_) backend().Stop(voice_);
    voiceBusy_ = false;
    state_ = State::Stopped;
    time_ = 0;
}

void AudioSource::Pause() {
    if (state_ != State::Playing) return;
    state_ = State::Paused;
    backend().SetPaused(voice_, true);
}

void AudioSource::UnPause() {
    if (state_ != State::Paused) return;
    state_ = State::Playing;
    backend().SetPaused(voice_, false);
}

void AudioSource::PlayOneShot(const AudioClipPtr& oneShot, float volumeScale) {
    if (!oneShot || !isActiveAndEnabled()) return;
    backend().OneShot(EnsureVoice(), *oneShot, effectiveVolume() * std::max(0.0f, volumeScale), pitch_);
    voiceBusy_ = true;
}

void AudioSource::OnEnable() {
    if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::OnDestroy() {
    if (voice_ != kNoVoice) backend().ReleaseVoice(voice_);
    voice_ = kNoVoice;
}

void AudioSource::Update() {
    if (state_ != State::Playing || !clip) return;
    time_ += world().time().unscaledDeltaTime() * pitch_;
    if (loop) {
        if (clip->length > 0 && time_ >= clip->length) time_ = std::fmod(time_, clip->length);
        return;
    }
    if (time_ >= clip->length) {
        // The backend ends the clip on its own; only our bookkeeping changes.
        state_ = State::Stopped;
        time_ = 0;
    }
}

}  // namespace engine
