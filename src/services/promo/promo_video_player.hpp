#pragma once
// The slot's video player: pointed at an address (a cached file or the server's stream), it prepares
// by fetching the bytes, and reports itself prepared; then it plays. Headless it only changes state; a
// window hands `bytes()` to a decoder that puts each frame into the runtime picture `outputPicture`.
#include <functional>
#include <memory>
#include <string>

#include "engine/core/component.hpp"

namespace vexaroo {

class PromoVideoPlayer : public engine::Component {
public:
    std::string url;
    bool playOnAwake = false;
    std::string outputPicture;  // the runtime picture id frames go to
    std::function<void()> prepareCompleted;

    void Prepare();
    void Play() { playing_ = prepared_; }
    void Stop() { playing_ = false; }
    bool isPrepared() const { return prepared_; }
    bool isPlaying() const { return playing_; }
    const std::string& bytes() const { return bytes_; }

    // Pluggable frame decoding (the window's FFmpeg decoder): called once prepared with the bytes.
    using Decoder = std::function<void(PromoVideoPlayer&)>;
    static void SetDecoder(Decoder decoder);
    static const Decoder& decoder();

private:
    std::string bytes_;
    bool prepared_ = false;
    bool playing_ = false;
    int request_ = 0;
};

}  // namespace vexaroo
