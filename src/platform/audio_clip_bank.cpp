#include "platform/audio_clip_bank.hpp"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/audio_synth.hpp"

namespace platform {
namespace {

constexpr float kStepsPerOctave = 24;

// Plays the samples faster (higher pitch, shorter) or slower by linear interpolation.
std::vector<std::int16_t> Resample(const std::vector<std::int16_t>& in, float speed) {
    const auto outCount = std::max<std::size_t>(1, static_cast<std::size_t>(static_cast<double>(in.size()) / speed));
    std::vector<std::int16_t> out(outCount);
    for (std::size_t i = 0; i < outCount; ++i) {
        const double pos = static_cast<double>(i) * speed;
        const auto j = static_cast<std::size_t>(pos);
        if (j + 1 >= in.size()) {
            out[i] = in.empty() ? 0 : in.back();
            continue;
        }
        const double f = pos - static_cast<double>(j);
        out[i] = static_cast<std::int16_t>(std::lround(in[j] * (1.0 - f) + in[j + 1] * f));
    }
    return out;
}

}  // namespace

MixerClipBank::~MixerClipBank() {
    for (auto& [name, clip] : clips_)
        for (auto& [step, chunk] : clip.byStep)
            if (chunk->chunk) Mix_FreeChunk(chunk->chunk);  // frees the wrapper only: the bytes are ours
}

int MixerClipBank::PitchStep(float pitch) {
    if (!(pitch > 0)) return 0;
    const float clamped = std::clamp(pitch, 0.25f, 4.0f);
    return static_cast<int>(std::lround(std::log2(clamped) * kStepsPerOctave));
}

std::size_t MixerClipBank::chunkCount() const {
    std::size_t n = 0;
    for (const auto& [name, clip] : clips_) n += clip.byStep.size();
    return n;
}

MixerClipBank::Clip& MixerClipBank::Find(std::string_view name, float lengthSeconds) {
    auto it = clips_.find(name);
    // A clip re-registered with another length is made again, so its end falls where the game expects.
    if (it != clips_.end() && std::fabs(it->second.length - lengthSeconds) < 1e-4f) return it->second;
    if (it != clips_.end()) {
        for (auto& [step, chunk] : it->second.byStep)
            if (chunk->chunk) {
                // Still referenced by a channel? Halt those first.
                for (int ch = 0; ch < Mix_AllocateChannels(-1); ++ch)
                    if (Mix_GetChunk(ch) == chunk->chunk) Mix_HaltChannel(ch);
                Mix_FreeChunk(chunk->chunk);
            }
        clips_.erase(it);
    }
    Clip clip;
    clip.length = lengthSeconds;
    clip.mono = SynthesizeClip(name, lengthSeconds, kSynthSampleRate);
    return clips_.emplace(std::string(name), std::move(clip)).first->second;
}

void MixerClipBank::Preload(std::string_view name, float lengthSeconds) { Get(name, lengthSeconds, 1.0f); }

Mix_Chunk* MixerClipBank::Get(std::string_view name, float lengthSeconds, float pitch) {
    Clip& clip = Find(name, lengthSeconds);
    const int step = PitchStep(pitch);
    auto it = clip.byStep.find(step);
    if (it != clip.byStep.end()) return it->second->chunk;
    std::unique_ptr<Chunk> chunk =
        step == 0 ? Convert(clip.mono) : Convert(Resample(clip.mono, std::exp2(static_cast<float>(step) / kStepsPerOctave)));
    if (!chunk) return nullptr;
    Mix_Chunk* raw = chunk->chunk;
    clip.byStep.emplace(step, std::move(chunk));
    return raw;
}

std::unique_ptr<MixerClipBank::Chunk> MixerClipBank::Convert(const std::vector<std::int16_t>& mono) const {
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, 1, kSynthSampleRate, device_.format,
                          static_cast<Uint8>(device_.channels), device_.frequency) < 0)
        return nullptr;
    auto out = std::make_unique<Chunk>();
    const auto bytes = static_cast<int>(mono.size() * sizeof(std::int16_t));
    out->bytes.resize(static_cast<std::size_t>(bytes) * static_cast<std::size_t>(std::max(1, cvt.len_mult)));
    std::memcpy(out->bytes.data(), mono.data(), static_cast<std::size_t>(bytes));
    int length = bytes;
    if (cvt.needed) {
        cvt.buf = out->bytes.data();
        cvt.len = bytes;
        if (SDL_ConvertAudio(&cvt) < 0) return nullptr;
        length = cvt.len_cvt;
    }
    out->bytes.resize(static_cast<std::size_t>(length));
    out->chunk = Mix_QuickLoad_RAW(out->bytes.data(), static_cast<Uint32>(out->bytes.size()));
    if (!out->chunk) return nullptr;
    return out;
}

}  // namespace platform
