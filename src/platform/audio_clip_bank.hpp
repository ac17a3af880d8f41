#pragma once
// The synthesized clips, converted to the mixer's device format and wrapped as mixer chunks. The bank
// owns the sample memory; a chunk stays valid until the bank goes, so the caller must halt the mixer's
// channels before destroying it.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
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
    explicit MixerClipBank(MixerDeviceFormat device) : device_(device) {}
    ~MixerClipBank();
    MixerClipBank(const MixerClipBank&) = delete;
    MixerClipBank& operator=(const MixerClipBank&) = delete;

    // Makes the clip now (a long tune takes a moment: do it at start, not in a frame).
    void Preload(std::string_view name, float lengthSeconds);
    // The chunk for this clip at this pitch, made on first use. Pitches are rounded to quarter tones
    // (nobody hears the difference on a sound effect, and it keeps the number of copies small).
    // Null only when the device format cannot be converted to.
    Mix_Chunk* Get(std::string_view name, float lengthSeconds, float pitch);

    std::size_t clipCount() const { return clips_.size(); }
    std::size_t chunkCount() const;
    // Pitch steps above (positive) or below 1; 0 is the clip as made.
    static int PitchStep(float pitch);

private:
    struct Chunk {
        std::vector<std::uint8_t> bytes;
        Mix_Chunk* chunk = nullptr;
    };
    struct Clip {
        float length = 0;
        std::vector<std::int16_t> mono;  // as synthesized, kept for the pitched copies
        std::unordered_map<int, std::unique_ptr<Chunk>> byStep;
    };

    Clip& Find(std::string_view name, float lengthSeconds);
    std::unique_ptr<Chunk> Convert(const std::vector<std::int16_t>& mono) const;

    // Looked up by the clip's name on every play: a transparent hash finds it without copying the name.
    struct NameHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };

    MixerDeviceFormat device_;
    std::unordered_map<std::string, Clip, NameHash, std::equal_to<>> clips_;
};

}  // namespace platform
