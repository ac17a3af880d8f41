/*
 * Turns clip names into mixer chunks in two stages: synthesis to mono samples, then a converted
 * chunk for each pitch step asked for. Preload queues jobs, Work makes them on a detached thread
 * and leaves the samples in the shared made table, and TakeMade moves them into clips_, from which
 * Get serves. The shared queue, making, made and stopping are used under the mutex, and changed
 * wakes whoever waits on them. clips_ has no lock, so the public calls belong on one thread.
 */
#include "platform/audio_clip_bank.hpp"

#include <SDL.h>
#include <SDL_mixer.h>
#include <malloc.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/audio_synth.hpp"

namespace platform {
namespace {

constexpr float kStepsPerOctave = 24;

// Plays the samples faster (higher pitch, shorter) or slower by linear interpolation.
std::vector<std::int16_t> Resample(const std::vector<std::int16_t>& in, float speed) {
    // 1000 samples at speed 2 give 500. The floor of one keeps the result from being empty.
    const auto outCount = std::max<std::size_t>(1, static_cast<std::size_t>(static_cast<double>(in.size()) / speed));
    std::vector<std::int16_t> out(outCount);
    for (std::size_t i = 0; i < outCount; ++i) {
        const double pos = static_cast<double>(i) * speed;
        const auto j = static_cast<std::size_t>(pos);
        // The last sample has no right-hand neighbour to blend with, so it is repeated: 4 samples
        // at speed 0.5 give 8, and i = 7 falls at 3.5, past the last pair.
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
    {
        // Set under the mutex, so the thread cannot miss it between testing its wait condition and
        // going to sleep. The thread is not joined; its own shared_ptr keeps Shared alive until it
        // leaves.
        std::lock_guard lock(shared_->mutex);
        shared_->stopping = true;
        shared_->queue.clear();
    }
    shared_->changed.notify_all();
    for (auto& [name, clip] : clips_)
        for (auto& [step, chunk] : clip.byStep)
            if (chunk->chunk) Mix_FreeChunk(chunk->chunk);  // frees the wrapper only: the bytes are ours
}

// Rounds to the nearest of 24 steps an octave: pitch 1.5 is 0.585 octaves, or 14.04 steps, so 14.
// The clamp bounds steps to -48..48. Zero, negative and NaN pitches all fail the test and count as
// unpitched.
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

static bool SameLength(float a, float b) { return std::fabs(a - b) < 1e-4f; }

void MixerClipBank::Preload(std::string_view name, float lengthSeconds) {
    if (auto it = clips_.find(name); it != clips_.end() && SameLength(it->second.length, lengthSeconds)) return;
    Shared& sh = *shared_;
    {
        std::lock_guard lock(sh.mutex);
        Job job{std::string(name), lengthSeconds};
        // Short clips go before the long ones, each kind in the order asked for.
        if (lengthSeconds < kLongClipSeconds) {
            // With a short A and a long M queued, a short B goes in before M, giving A, B, M.
            auto at = std::find_if(sh.queue.begin(), sh.queue.end(), [](const Job& j) { return j.length >= kLongClipSeconds; });
            sh.queue.insert(at, std::move(job));
        } else {
            sh.queue.push_back(std::move(job));
        }
    }
    sh.changed.notify_all();
    if (!started_) {
        started_ = true;
        // The lambda holds its own shared_ptr and never touches the bank, which may be destroyed
        // while the thread still runs.
        std::thread([shared = shared_] { Work(shared); }).detach();
    }
}

void MixerClipBank::Work(const std::shared_ptr<Shared>& shared) {
    Shared& sh = *shared;
    std::unique_lock lock(sh.mutex);
    while (!sh.stopping) {
        if (sh.queue.empty()) {
            // The synthesizer's working buffers (a music track's are tens of megabytes) went back to
            // this thread's malloc arena, which keeps them: hand them back to the system.
            lock.unlock();
            malloc_trim(0);
            lock.lock();
            // The lock was free during the trim, so a job or the stop may have arrived meanwhile.
            if (!sh.queue.empty() || sh.stopping) continue;
            sh.changed.wait(lock, [&] { return sh.stopping || !sh.queue.empty(); });
            continue;
        }
        Job job = std::move(sh.queue.front());
        sh.queue.pop_front();
        // Set under the same lock as the pop, so Find sees a pending clip either in the queue or
        // here, never in neither.
        sh.making = job.name;
        lock.unlock();
        std::vector<std::int16_t> mono = SynthesizeClip(job.name, job.length, kSynthSampleRate);
        lock.lock();
        // Clearing making and storing the samples share one lock hold: a waiter that sees the name
        // gone can already find the clip in made.
        sh.making.clear();
        if (!sh.stopping) {
            sh.made[job.name] = Made{job.length, std::move(mono)};
            sh.madeWaiting = true;
        }
        sh.changed.notify_all();
    }
}

void MixerClipBank::TakeMade() {
    // The atomic flag spares the lock on the usual call, when nothing new has been made.
    if (!shared_->madeWaiting) return;
    std::unordered_map<std::string, Made> made;
    {
        std::lock_guard lock(shared_->mutex);
        // Swapping keeps the lock short; Adopt, which may halt channels and free chunks, runs
        // after it is released.
        made.swap(shared_->made);
        shared_->madeWaiting = false;
    }
    for (auto& [name, m] : made) Adopt(name, m.length, std::move(m.mono));
}

void MixerClipBank::WaitForPreloads() {
    Shared& sh = *shared_;
    std::unique_lock lock(sh.mutex);
    // Finished clips may still sit in made afterwards; the next TakeMade brings them into clips_.
    sh.changed.wait(lock, [&] { return sh.queue.empty() && sh.making.empty(); });
}

std::size_t MixerClipBank::clipCount() {
    TakeMade();
    return clips_.size();
}

MixerClipBank::Clip& MixerClipBank::Adopt(std::string_view name, float lengthSeconds, std::vector<std::int16_t> mono) {
    auto it = clips_.find(name);
    // A clip re-registered with another length is made again, so its end falls where the game expects.
    if (it != clips_.end()) {
        for (auto& [step, chunk] : it->second.byStep)
            if (chunk->chunk) {
                // Still referenced by a channel? Halt those first.
                for (int ch = 0; ch < Mix_AllocateChannels(-1); ++ch)
                    if (Mix_GetChunk(ch) == chunk->chunk) Mix_HaltChannel(ch);
                Mix_FreeChunk(chunk->chunk);
            }
        // Erasing releases the sample memory, so it must follow the halting and freeing above.
        // Chunk pointers handed out earlier for this clip end here.
        clips_.erase(it);
    }
    Clip clip;
    clip.length = lengthSeconds;
    clip.mono = std::move(mono);
    // References to unordered_map elements survive a rehash, so this one holds until the clip
    // itself is erased.
    return clips_.emplace(std::string(name), std::move(clip)).first->second;
}

MixerClipBank::Clip* MixerClipBank::Find(std::string_view name, float lengthSeconds) {
    TakeMade();
    auto it = clips_.find(name);
    if (it != clips_.end() && SameLength(it->second.length, lengthSeconds)) return &it->second;
    // Not made yet. Queued (or on the thread now) with this length: a long clip stays the thread's; a
    // short one is taken out of the queue and made here, or waited for when the thread is on it.
    bool makeHere = true;
    {
        Shared& sh = *shared_;
        std::unique_lock lock(sh.mutex);
        auto queued = std::find_if(sh.queue.begin(), sh.queue.end(), [&](const Job& j) {
            return j.name == name && SameLength(j.length, lengthSeconds);
        });
        const bool onThread = sh.making == name;
        if ((queued != sh.queue.end() || onThread) && lengthSeconds >= kLongClipSeconds) return nullptr;
        if (queued != sh.queue.end()) {
            // Taken off the queue so that the thread does not make the same clip a second time.
            sh.queue.erase(queued);
        } else if (onThread) {
            // The wait lets go of the mutex, which the thread needs to store its result.
            sh.changed.wait(lock, [&] { return sh.making != name; });
            makeHere = false;
        }
    }
    // onThread matched the name alone, so the thread's clip may have another length; in that case
    // the clip is made here after all.
    if (!makeHere) {
        TakeMade();
        it = clips_.find(name);
        if (it != clips_.end() && SameLength(it->second.length, lengthSeconds)) return &it->second;
    }
    return &Adopt(name, lengthSeconds, SynthesizeClip(name, lengthSeconds, kSynthSampleRate));
}

bool MixerClipBank::Ready(std::string_view name, float lengthSeconds) {
    TakeMade();
    auto it = clips_.find(name);
    return it != clips_.end() && SameLength(it->second.length, lengthSeconds);
}

Mix_Chunk* MixerClipBank::Get(std::string_view name, float lengthSeconds, float pitch) {
    Clip* clip = Find(name, lengthSeconds);
    if (!clip) return nullptr;
    const int step = PitchStep(pitch);
    auto it = clip->byStep.find(step);
    if (it != clip->byStep.end()) return it->second->chunk;
    // Only step 0 may share samples, as clip->mono lives on in the clip. Resample returns a
    // temporary, so a pitched chunk needs its own copy; step 12 plays at 2^(12/24), about 1.41
    // times the speed.
    std::unique_ptr<Chunk> chunk =
        step == 0 ? Convert(clip->mono, true)
                  : Convert(Resample(clip->mono, std::exp2(static_cast<float>(step) / kStepsPerOctave)), false);
    // A failure is not stored, so the next call tries the conversion again.
    if (!chunk) return nullptr;
    Mix_Chunk* raw = chunk->chunk;
    clip->byStep.emplace(step, std::move(chunk));
    return raw;
}

std::unique_ptr<MixerClipBank::Chunk> MixerClipBank::Convert(const std::vector<std::int16_t>& mono,
                                                             bool shareSamples) const {
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, 1, kSynthSampleRate, device_.format,
                          static_cast<Uint8>(device_.channels), device_.frequency) < 0)
        return nullptr;
    auto out = std::make_unique<Chunk>();
    const auto bytes = static_cast<int>(mono.size() * sizeof(std::int16_t));
    if (!cvt.needed && shareSamples) {
        // The device plays the samples as they are: the chunk reads the clip's own buffer, which lives
        // as long as the chunk (both go with the clip).
        out->chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(const_cast<std::int16_t*>(mono.data())),
                                       static_cast<Uint32>(bytes));
        if (!out->chunk) return nullptr;
        return out;
    }
    // SDL converts in place and may need room for len_mult times the input: 2000 bytes with a
    // len_mult of 2 take a 4000-byte buffer.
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
    // The chunk keeps this pointer without copying, so it is taken only after the last resize,
    // which could have moved the bytes.
    out->chunk = Mix_QuickLoad_RAW(out->bytes.data(), static_cast<Uint32>(out->bytes.size()));
    if (!out->chunk) return nullptr;
    return out;
}

}  // namespace platform
