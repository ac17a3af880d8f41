#include "platform/audio_mixer_backend.hpp"

#include <SDL.h>
#include <SDL_mixer.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cmath>
#include <fstream>

#include <nlohmann/json.hpp>

#include "platform/audio_clip_bank.hpp"

namespace platform {

MixerAudioBackend::MixerAudioBackend() = default;

MixerAudioBackend::~MixerAudioBackend() {
    if (open_) {
        // Channels read the bank's memory: silence them before it goes.
        Mix_HaltChannel(-1);
        bank_.reset();
        Mix_CloseAudio();
    }
}

namespace {

// Sound libraries (ALSA above all) print their probing failures on standard error, several lines on a
// machine without a sound card; the caller says once, in plain words, what the failure means. The
// standard error stream is pointed at /dev/null while the device is probed.
class QuietStderr {
public:
    QuietStderr() {
        std::fflush(stderr);
        saved_ = ::dup(STDERR_FILENO);
        const int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
        if (saved_ >= 0 && null >= 0) ::dup2(null, STDERR_FILENO);
        if (null >= 0) ::close(null);
    }
    ~QuietStderr() {
        std::fflush(stderr);
        if (saved_ < 0) return;
        ::dup2(saved_, STDERR_FILENO);
        ::close(saved_);
    }
    QuietStderr(const QuietStderr&) = delete;
    QuietStderr& operator=(const QuietStderr&) = delete;

private:
    int saved_ = -1;
};

}  // namespace

bool MixerAudioBackend::Open() {
    if (open_) return true;
    const QuietStderr quiet;
    // SDL's audio stays up once started, for the rest of the process: shutting it down joins its device
    // watcher thread, which sleeps a tenth of a second between looks (the window's close waited on it).
    static bool sdlAudioStarted = false;
    if (!sdlAudioStarted) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            error_ = SDL_GetError();
            return false;
        }
        sdlAudioStarted = true;
    }
    // No format changes allowed: SDL converts for the hardware, and the bank can then make every chunk
    // in one known format.
    if (Mix_OpenAudioDevice(44100, AUDIO_S16SYS, 1, 1024, nullptr, 0) != 0) {
        error_ = Mix_GetError();
        return false;
    }
    MixerDeviceFormat device;
    Uint16 format = 0;
    Mix_QuerySpec(&device.frequency, &format, &device.channels);
    device.format = format;
    bank_ = std::make_unique<MixerClipBank>(device);
    open_ = true;
    Grow(16);
    // Voices created before the device opened get their channels now.
    for (auto& [id, v] : voices_)
        if (v.channel < 0) v.channel = ClaimChannel(id, true);
    return true;
}

int MixerAudioBackend::PreloadClipTable(const std::string& path) {
    std::ifstream in(path);
    if (!in) return -1;
    const nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
    if (doc.is_discarded() || !doc.contains("clips") || !doc["clips"].is_array()) return -1;
    int made = 0;
    for (const auto& c : doc["clips"]) {
        if (!c.is_object() || !c.contains("name") || !c["name"].is_string() || !c.contains("length") ||
            !c["length"].is_number())
            continue;
        Preload(c["name"].get<std::string>(), c["length"].get<float>());
        ++made;
    }
    return made;
}

void MixerAudioBackend::Preload(std::string_view clipName, float lengthSeconds) {
    if (bank_) bank_->Preload(clipName, lengthSeconds);
}

std::size_t MixerAudioBackend::clipCount() { return bank_ ? bank_->clipCount() : 0; }

void MixerAudioBackend::WaitForPreloads() {
    if (bank_) bank_->WaitForPreloads();
}

void MixerAudioBackend::Update() {
    if (waiting_ == 0 || !open_) return;
    for (auto& [id, v] : voices_) {
        // A short clip is made on the spot (as any play of one would); a long one waits for the thread.
        if (!v.waiting) continue;
        if (v.clipLength >= MixerClipBank::kLongClipSeconds && !bank_->Ready(v.clip, v.clipLength)) continue;
        v.waiting = false;
        --waiting_;
        Mix_Chunk* chunk = bank_->Get(v.clip, v.clipLength, v.pitch);
        if (!chunk || v.channel < 0) {
            v.clip.clear();
            continue;
        }
        StartMain(v, chunk);
        if (v.paused || allPaused_) Mix_Pause(v.channel);
    }
}

void MixerAudioBackend::StartMain(Voice& v, Mix_Chunk* chunk) {
    Mix_Volume(v.channel, MixVolume(v.volume));
    if (Mix_PlayChannel(v.channel, chunk, v.loop ? -1 : 0) < 0) v.clip.clear();
}

MixerAudioBackend::Voice* MixerAudioBackend::Find(engine::VoiceId voice) {
    auto it = voices_.find(voice);
    return it == voices_.end() ? nullptr : &it->second;
}
const MixerAudioBackend::Voice* MixerAudioBackend::Find(engine::VoiceId voice) const {
    auto it = voices_.find(voice);
    return it == voices_.end() ? nullptr : &it->second;
}

void MixerAudioBackend::Grow(int extra) {
    const int n = static_cast<int>(channels_.size()) + extra;
    Mix_AllocateChannels(n);
    channels_.resize(static_cast<std::size_t>(n));
}

int MixerAudioBackend::ClaimChannel(engine::VoiceId owner, bool main) {
    if (!open_) return -1;
    for (int attempt = 0; attempt < 2; ++attempt) {
        for (std::size_t ch = 0; ch < channels_.size(); ++ch) {
            Channel& c = channels_[ch];
            const bool free = main ? (c.owner == engine::kNoVoice || (!c.main && !Mix_Playing(static_cast<int>(ch))))
                                   : (!c.main && (c.owner == engine::kNoVoice || !Mix_Playing(static_cast<int>(ch))));
            if (!free) continue;
            if (main && c.owner != engine::kNoVoice) Mix_HaltChannel(static_cast<int>(ch));
            c.owner = owner;
            c.main = main;
            return static_cast<int>(ch);
        }
        Grow(std::max<int>(8, static_cast<int>(channels_.size()) / 2));
    }
    return -1;
}

engine::VoiceId MixerAudioBackend::CreateVoice() {
    const engine::VoiceId id = nextVoice_++;
    Voice& v = voices_[id];
    v.channel = ClaimChannel(id, true);
    return id;
}

void MixerAudioBackend::ReleaseVoice(engine::VoiceId voice) {
    Voice* v = Find(voice);
    if (!v) return;
    Stop(voice);
    if (v->channel >= 0) channels_[static_cast<std::size_t>(v->channel)] = Channel{};
    voices_.erase(voice);
}

// Each clip is made to peak near full scale, and the mixer sums its channels before it clips: the duel's
// punches over the music, or the win fanfare over the crowd, overflowed. Every channel plays at this
// share of its volume, so a few loud clips at once stay under full scale.
constexpr float kHeadroom = 0.5f;

int MixerAudioBackend::MixVolume(float volume) const {
    const float v = std::clamp(volume, 0.0f, 1.0f) * std::clamp(master_, 0.0f, 1.0f) * kHeadroom;
    return static_cast<int>(std::lround(v * MIX_MAX_VOLUME));
}

void MixerAudioBackend::PruneOneShots(engine::VoiceId id, Voice& v) {
    std::erase_if(v.oneShots, [&](const OneShotRef& r) {
        const Channel& c = channels_[static_cast<std::size_t>(r.channel)];
        return c.owner != id || c.main || !Mix_Playing(r.channel);
    });
}

void MixerAudioBackend::ApplyVolumes(const Voice& v) {
    if (v.channel >= 0) Mix_Volume(v.channel, MixVolume(v.volume));
    for (const OneShotRef& r : v.oneShots) Mix_Volume(r.channel, MixVolume(v.volume * r.scale));
}

void MixerAudioBackend::ApplyPause(engine::VoiceId id, const Voice& v) {
    const bool paused = v.paused || allPaused_;
    auto apply = [&](int ch) {
        if (ch < 0 || channels_[static_cast<std::size_t>(ch)].owner != id) return;
        if (paused)
            Mix_Pause(ch);
        else
            Mix_Resume(ch);
    };
    apply(v.channel);
    for (const OneShotRef& r : v.oneShots) apply(r.channel);
}

void MixerAudioBackend::Play(engine::VoiceId voice, const engine::AudioClip& clip, float volume, bool loop,
                             float pitch) {
    Voice* v = Find(voice);
    if (!v) return;
    v->volume = volume;
    v->pitch = pitch;
    v->paused = false;  // playing a paused source starts it afresh
    v->clip.clear();
    if (v->waiting) {
        v->waiting = false;
        --waiting_;
    }
    v->clip = clip.name;
    v->clipLength = clip.length;
    v->loop = loop;
    if (!open_ || v->channel < 0) {
        // Before the device is open (the window opens it after its first frame) the clip waits for it;
        // without a device it waits for ever, silently.
        v->waiting = true;
        ++waiting_;
        return;
    }
    Mix_Chunk* chunk = bank_->Get(clip.name, clip.length, pitch);
    if (!chunk) {
        if (bank_->Ready(clip.name, clip.length)) {
            v->clip.clear();  // made, but the device cannot play it
            return;
        }
        // The bank's thread is still making it: whatever the channel played stops now, as it would.
        Mix_HaltChannel(v->channel);
        v->waiting = true;
        ++waiting_;
        return;
    }
    StartMain(*v, chunk);
    if (allPaused_ && !v->clip.empty()) Mix_Pause(v->channel);
}

void MixerAudioBackend::OneShot(engine::VoiceId voice, const engine::AudioClip& clip, float volume, float pitch) {
    Voice* v = Find(voice);
    if (!v || !open_) return;
    PruneOneShots(voice, *v);
    Mix_Chunk* chunk = bank_->Get(clip.name, clip.length, pitch * v->pitch);
    if (!chunk) return;
    const int ch = ClaimChannel(voice, false);
    if (ch < 0) return;
    Mix_Volume(ch, MixVolume(v->volume * volume));
    if (Mix_PlayChannel(ch, chunk, 0) < 0) {
        channels_[static_cast<std::size_t>(ch)] = Channel{};
        return;
    }
    v->oneShots.push_back({ch, volume});
    if (v->paused || allPaused_) Mix_Pause(ch);
}

void MixerAudioBackend::Stop(engine::VoiceId voice) {
    Voice* v = Find(voice);
    if (!v) return;
    v->clip.clear();
    v->paused = false;
    if (v->waiting) {
        v->waiting = false;
        --waiting_;
    }
    if (!open_) return;
    if (v->channel >= 0) Mix_HaltChannel(v->channel);
    for (const OneShotRef& r : v->oneShots) {
        Channel& c = channels_[static_cast<std::size_t>(r.channel)];
        if (c.owner != voice || c.main) continue;  // the channel went to someone else meanwhile
        Mix_HaltChannel(r.channel);
        c = Channel{};
    }
    v->oneShots.clear();
}

void MixerAudioBackend::SetVolume(engine::VoiceId voice, float volume) {
    Voice* v = Find(voice);
    if (!v) return;
    v->volume = volume;
    if (!open_) return;
    PruneOneShots(voice, *v);
    ApplyVolumes(*v);
}

void MixerAudioBackend::SetPitch(engine::VoiceId voice, float pitch) {
    if (Voice* v = Find(voice)) v->pitch = pitch;
}

void MixerAudioBackend::SetPaused(engine::VoiceId voice, bool paused) {
    Voice* v = Find(voice);
    if (!v) return;
    v->paused = paused;
    if (!open_) return;
    PruneOneShots(voice, *v);
    ApplyPause(voice, *v);
}

void MixerAudioBackend::SetMasterVolume(float volume) {
    master_ = volume;
    if (!open_) return;
    for (auto& [id, v] : voices_) {
        PruneOneShots(id, v);
        ApplyVolumes(v);
    }
}

void MixerAudioBackend::SetAllPaused(bool paused) {
    allPaused_ = paused;
    if (!open_) return;
    for (auto& [id, v] : voices_) {
        PruneOneShots(id, v);
        ApplyPause(id, v);
    }
}

bool MixerAudioBackend::IsPlaying(engine::VoiceId voice) const {
    const Voice* v = Find(voice);
    // A main clip waiting for the bank counts: it starts as soon as it is made.
    return v && open_ && v->channel >= 0 && !v->clip.empty() && (v->waiting || Mix_Playing(v->channel));
}

int MixerAudioBackend::OneShotsPlaying(engine::VoiceId voice) const {
    const Voice* v = Find(voice);
    if (!v || !open_) return 0;
    int n = 0;
    for (const OneShotRef& r : v->oneShots) {
        const Channel& c = channels_[static_cast<std::size_t>(r.channel)];
        if (c.owner == voice && !c.main && Mix_Playing(r.channel)) ++n;
    }
    return n;
}

std::string_view MixerAudioBackend::PlayingClip(engine::VoiceId voice) const {
    const Voice* v = Find(voice);
    return IsPlaying(voice) ? std::string_view(v->clip) : std::string_view();
}

bool MixerAudioBackend::IsPaused(engine::VoiceId voice) const {
    const Voice* v = Find(voice);
    return v && (v->paused || allPaused_);
}

bool MixerAudioBackend::IsWaiting(engine::VoiceId voice) const {
    const Voice* v = Find(voice);
    return v && v->waiting;
}

}  // namespace platform
