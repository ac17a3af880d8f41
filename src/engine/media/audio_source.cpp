#include "engine/media/audio_source.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/object.hpp"
#include "engine/core/world.hpp"

namespace engine {

IAudioBackend& AudioSource::backend() {
    IAudioBackend& b = world().audio();
    if (voice_ != kNoVoice && b.serial() != voiceBackend_) MoveTo(b);
    return b;
}

// The old backend is gone (or no longer plays for this world), and our id would name nothing there, or
// worse another source's voice. What it was sounding has not reached the listener through the new one, so
// the main clip starts over; a finished or stopped clip and fired one-shots stay silent.
void AudioSource::MoveTo(IAudioBackend& b) {
    voice_ = kNoVoice;
    voiceBusy_ = false;
    time_ = 0;
    if (state_ == State::Stopped || !clip) {
        state_ = State::Stopped;
        return;
    }
    voice_ = b.CreateVoice();
    voiceBackend_ = b.serial();
    b.Play(voice_, *clip, effectiveVolume(), loop, pitch_);
    voiceBusy_ = true;
    if (state_ == State::Paused) b.SetPaused(voice_, true);
}

VoiceId AudioSource::EnsureVoice() {
    IAudioBackend& b = backend();
    if (voice_ == kNoVoice) {
        voice_ = b.CreateVoice();
        voiceBackend_ = b.serial();
    }
    return voice_;
}

void AudioSource::setVolume(float v) {
    v = std::clamp(v, 0.0f, 1.0f);
    if (v == volume_) return;
    volume_ = v;
    IAudioBackend& b = backend();  // first: a move onto a new backend may change the voice
    if (voiceBusy_ && !mute_) b.SetVolume(voice_, effectiveVolume());
}

void AudioSource::setMute(bool m) {
    if (m == mute_) return;
    mute_ = m;
    IAudioBackend& b = backend();
    if (voiceBusy_) b.SetVolume(voice_, effectiveVolume());
}

void AudioSource::setPitch(float p) {
    p = std::clamp(p, 0.01f, 3.0f);
    if (p == pitch_) return;
    pitch_ = p;
    IAudioBackend& b = backend();
    if (voiceBusy_) b.SetPitch(voice_, pitch_);
}

void AudioSource::Play() {
    if (!clip || !isActiveAndEnabled()) return;
    backend().Play(EnsureVoice(), *clip, effectiveVolume(), loop, pitch_);
    state_ = State::Playing;
    voiceBusy_ = true;
    time_ = 0;
}

void AudioSource::Stop() {
    IAudioBackend& b = backend();
    if (voiceBusy_) b.Stop(voice_);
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
    // Only the backend that issued the voice may release it; a swapped-out one took its voices along.
    IAudioBackend& b = world().audio();
    if (voice_ != kNoVoice && b.serial() == voiceBackend_) b.ReleaseVoice(voice_);
    voice_ = kNoVoice;
}

void AudioSource::Update() {
    if (voice_ != kNoVoice) backend();  // a swapped backend hears our music from this frame on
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
