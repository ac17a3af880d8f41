#pragma once
// A video held in memory, decoded frame after frame into RGBA pixels with FFmpeg: libavformat reads the
// container from the bytes, libavcodec decodes the video stream, libswscale converts each frame and
// scales it down to at most kMaxSide pixels a side. The bytes come from a server, so anything FFmpeg
// refuses (or a picture larger than 4096 pixels a side) is an error with a reason, never a crash.
//
// Only the window module (and the tests) link FFmpeg: a headless run never maps it.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace platform {

class VideoClip {
public:
    static constexpr int kMaxSide = 640;    // the largest side of the frames handed out
    static constexpr int kMaxSource = 4096;  // a larger source picture is refused

    // The clip with its first frame decoded; null with a reason when the bytes hold no playable video.
    static std::unique_ptr<VideoClip> Open(std::string bytes, std::string& error);
    ~VideoClip();
    VideoClip(const VideoClip&) = delete;
    VideoClip& operator=(const VideoClip&) = delete;

    int width() const;
    int height() const;
    // The frame decoded last: its pixels (width x height, rows top first) and its time from the start.
    const std::vector<std::uint8_t>& rgba() const;
    double frameSeconds() const;

    // Decodes the next frame; false at the clip's end (error left empty) or on a fault (error set). The
    // last good frame stays in rgba() either way.
    bool NextFrame(std::string& error);
    // Back to the first frame, decoded (for looping); false with a reason when that fails.
    bool Rewind(std::string& error);

private:
    struct Impl;
    explicit VideoClip(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

}  // namespace platform
