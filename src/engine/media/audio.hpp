#pragma once
// STUB: replaced by the media module.
namespace engine {
class IAudioBackend {
public:
    virtual ~IAudioBackend() = default;
};
class RecordingAudioBackend : public IAudioBackend {};
}  // namespace engine
