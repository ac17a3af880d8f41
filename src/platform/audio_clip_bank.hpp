#pragma once
// The synthesized clips, converted to the mixer's device format and wrapped as mixer chunks. The bank
// owns the sample memory; a chunk stays valid until the bank goes, so the caller must halt the mixer's
// channels before destroying it.
//
// The clip table is synthesized on a thread of the bank's own, short clips first, then the long ones
// (the music, several seconds of work) in table order, so the window's first frame never waits on it.
// A short clip asked for before the thread made it is made at once (or waited for, if the thread is on
// it); a long one is not ready until the thread has made it (Ready, TryGet), and the caller starts it late.
// When the device's format is the synthesizer's (mono 16-bit at 44.1 kHz, as the backend opens it), a
// clip's chunk plays its synthesized samples in place: one copy of each clip, not two.
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <unordered_map>
#include <vector>

struct Mix_Chunk;

namespace platform {

struct MixerDeviceFormat {
    int frequency = 44100;
    std::uint16_t format = 0;  // an SDL audio format (AUDIO_S16SYS...)
    int channels = 2;
};

class MixerClipBank {
public:
    // Clips at least this long are the thread's alone: nobody waits for one in a frame.
    static constexpr float kLongClipSeconds = 8.0f;

    explicit MixerClipBank(MixerDeviceFormat device) : device_(device) {}
    ~MixerClipBank();  // the thread stops after the clip it is making, which it drops
    MixerClipBank(const MixerClipBank&) = delete;
    MixerClipBank& operator=(const MixerClipBank&) = delete;

    // Queues the clip for the bank's thread (started by the first call).
    void Preload(std::string_view name, float lengthSeconds);
    // The chunk for this clip at this pitch, made on first use. Pitches are rounded to quarter tones
    // (nobody hears the difference on a sound effect, and it keeps the number of copies small).
    // Null when the device format cannot be converted to, and for a long queued clip not made yet.
    Mix_Chunk* Get(std::string_view name, float lengthSeconds, float pitch);
    // Whether Get would return at once without synthesizing (queued clips the thread has made, clips
    // made before). Never waits.
    bool Ready(std::string_view name, float lengthSeconds);
    // Blocks until the thread has made everything queued (tests, tools).
    void WaitForPreloads();

    std::size_t clipCount();  // clips made, by either side
    std::size_t chunkCount() const;
    // Pitch steps above (positive) or below 1; 0 is the clip as made.
    static int PitchStep(float pitch);

private:
    struct Chunk {
        std::vector<std::uint8_t> bytes;  // empty when the chunk plays the clip's own samples
        Mix_Chunk* chunk = nullptr;
    };
    struct Clip {
        float length = 0;
        std::vector<std::int16_t> mono;  // as synthesized, kept for the pitched copies
        std::unordered_map<int, std::unique_ptr<Chunk>> byStep;
    };
    struct Job {
        std::string name;
        float length = 0;
    };
    struct Made {
        float length = 0;
        std::vector<std::int16_t> mono;
    };

    // Null for a long queued clip the thread has not made yet.
    Clip* Find(std::string_view name, float lengthSeconds);
    Clip& Adopt(std::string_view name, float lengthSeconds, std::vector<std::int16_t> mono);
    // shareSamples: the chunk may play `mono` in place (it outlives the chunk).
    std::unique_ptr<Chunk> Convert(const std::vector<std::int16_t>& mono, bool shareSamples) const;
    void TakeMade();  // moves what the thread made into clips_ (main side)

    // What the thread and the main side share, under mutex. The thread holds it too: a bank that goes
    // does not wait for the clip being made (a music track takes a while), the thread drops it.
    struct Shared {
        std::mutex mutex;
        std::condition_variable changed;
        std::deque<Job> queue;
        std::string making;  // the clip the thread is on, empty when none
        std::unordered_map<std::string, Made> made;
        bool stopping = false;
        std::atomic<bool> madeWaiting{false};  // made holds something: the main side takes it
    };
    static void Work(const std::shared_ptr<Shared>& shared);

    std::shared_ptr<Shared> shared_ = std::make_shared<Shared>();
    bool started_ = false;

    // Looked up by the clip's name on every play: a transparent hash finds it without copying the name.
    struct NameHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };

    MixerDeviceFormat device_;
    std::unordered_map<std::string, Clip, NameHash, std::equal_to<>> clips_;
};

}  // namespace platform
