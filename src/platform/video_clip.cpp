/*
 * Plays a video out of a byte string: FFmpeg pulls the bytes through Read and Seek, and Next turns
 * packets into frames until Convert has written one into the rgba buffer. Open builds the whole
 * chain in order and decodes the first frame, so a clip that exists has a picture to show.
 * NextFrame and Rewind both go through the same Next, sharing the decoder state and the endOfInput
 * flag. Output size and buffer are fixed in Open and hold for the clip's life.
 */
#include "platform/video_clip.hpp"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/error.h>
#include <libavutil/log.h>
#include <libavutil/mem.h>
#include <libswscale/swscale.h>
}

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace platform {
namespace {

std::string AvError(int code) {
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof text);
    return text;
}

}  // namespace

// Owns every FFmpeg object of one clip. Its address must not change once Open has run, because the
// reader context holds a pointer to it; moving the unique_ptr leaves it in place.
struct VideoClip::Impl {
    std::string bytes;
    std::int64_t position = 0;  // the reader's place in bytes
    AVIOContext* io = nullptr;
    AVFormatContext* format = nullptr;
    AVCodecContext* codec = nullptr;
    AVFrame* frame = nullptr;
    AVPacket* packet = nullptr;
    SwsContext* scaler = nullptr;
    int stream = -1;
    double timeBase = 0;           // seconds per timestamp unit of the stream
    std::int64_t startStamp = 0;   // the stream's first timestamp: frame times count from it
    bool endOfInput = false;       // every packet has been read; the decoder is draining
    int width = 0;
    int height = 0;
    double seconds = 0;
    std::vector<std::uint8_t> rgba;

    // Also runs on a half-built clip when Open returns early; the FFmpeg free calls accept null.
    // The format goes before io, since it reads through io.
    ~Impl() {
        sws_freeContext(scaler);
        av_frame_free(&frame);
        av_packet_free(&packet);
        avcodec_free_context(&codec);
        if (format) avformat_close_input(&format);  // a custom reader: it stays ours to free
        if (io) {
            // avio_context_free leaves the buffer alone. It is freed through io because FFmpeg may
            // have replaced the one allocated in Open.
            av_freep(&io->buffer);
            avio_context_free(&io);
        }
    }

    static int Read(void* opaque, std::uint8_t* buffer, int size) {
        auto* self = static_cast<Impl*>(opaque);
        const std::int64_t left = static_cast<std::int64_t>(self->bytes.size()) - self->position;
        // The end must be reported as AVERROR_EOF; FFmpeg does not take 0 as the end of a custom
        // reader.
        if (left <= 0 || size <= 0) return AVERROR_EOF;
        const int n = static_cast<int>(std::min<std::int64_t>(left, size));
        std::memcpy(buffer, self->bytes.data() + self->position, static_cast<std::size_t>(n));
        self->position += n;
        return n;
    }

    static std::int64_t Seek(void* opaque, std::int64_t offset, int whence) {
        auto* self = static_cast<Impl*>(opaque);
        const auto size = static_cast<std::int64_t>(self->bytes.size());
        // A question about the total size, not a move: position stays.
        if (whence & AVSEEK_SIZE) return size;
        std::int64_t target = -1;
        switch (whence & ~AVSEEK_FORCE) {
            case SEEK_SET: target = offset; break;
            case SEEK_CUR: target = self->position + offset; break;
            case SEEK_END: target = size + offset; break;
            default: break;
        }
        // The very end is a valid place, where the next Read reports the end. An unknown whence
        // left target at -1 and is refused here too.
        if (target < 0 || target > size) return AVERROR(EINVAL);
        self->position = target;
        return target;
    }

    bool Convert(std::string& error) {
        // Checked for each frame, as a stream can change its picture size midway. The output keeps
        // the size set in Open, so such a frame is scaled to it and rgba still fits.
        if (frame->width <= 0 || frame->height <= 0 || frame->width > kMaxSource || frame->height > kMaxSource) {
            error = "a frame of " + std::to_string(frame->width) + "x" + std::to_string(frame->height) + " pixels";
            return false;
        }
        // Reuses the scaler while size and format stay the same and replaces it when they change,
        // so the old pointer must be overwritten with the result.
        scaler = sws_getCachedContext(scaler, frame->width, frame->height, static_cast<AVPixelFormat>(frame->format),
                                      width, height, AV_PIX_FMT_RGBA, SWS_BILINEAR, nullptr, nullptr, nullptr);
        if (!scaler) {
            error = "no conversion from the frame's pixel format";
            return false;
        }
        // RGBA is packed into a single plane, four bytes a pixel, so the other planes stay empty.
        std::uint8_t* planes[4] = {rgba.data(), nullptr, nullptr, nullptr};
        int strides[4] = {width * 4, 0, 0, 0};
        sws_scale(scaler, frame->data, frame->linesize, 0, frame->height, planes, strides);
        const std::int64_t stamp = frame->best_effort_timestamp;
        // A frame without a time follows the one before it by a 25th of a second.
        seconds = stamp == AV_NOPTS_VALUE ? seconds + 0.04 : static_cast<double>(stamp - startStamp) * timeBase;
        av_frame_unref(frame);
        return true;
    }

    // Asks the decoder for a frame first and feeds it a packet only when it wants more input,
    // since one packet may yield no frame or several. At the clip's end it returns false without
    // touching error, so callers must pass an empty string to tell the end from a fault.
    bool Next(std::string& error) {
        for (;;) {
            int rc = avcodec_receive_frame(codec, frame);
            if (rc == 0) return Convert(error);
            if (rc == AVERROR_EOF) return false;  // the end
            if (rc != AVERROR(EAGAIN)) {
                error = "cannot decode: " + AvError(rc);
                return false;
            }
            if (endOfInput) return false;
            rc = av_read_frame(format, packet);
            if (rc == AVERROR_EOF) {
                endOfInput = true;
                avcodec_send_packet(codec, nullptr);  // drain the frames the decoder still holds
                continue;
            }
            if (rc < 0) {
                error = "cannot read the clip: " + AvError(rc);
                return false;
            }
            // Packets of other streams, such as sound, are dropped.
            if (packet->stream_index != stream) {
                av_packet_unref(packet);
                continue;
            }
            rc = avcodec_send_packet(codec, packet);
            av_packet_unref(packet);
            if (rc < 0 && rc != AVERROR(EAGAIN)) {
                error = "cannot decode: " + AvError(rc);
                return false;
            }
        }
    }
};

VideoClip::VideoClip(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
// Defined here, where Impl is a complete type, as unique_ptr needs that to delete it.
VideoClip::~VideoClip() = default;

int VideoClip::width() const { return impl_->width; }
int VideoClip::height() const { return impl_->height; }
const std::vector<std::uint8_t>& VideoClip::rgba() const { return impl_->rgba; }
double VideoClip::frameSeconds() const { return impl_->seconds; }

std::unique_ptr<VideoClip> VideoClip::Open(std::string bytes, std::string& error) {
    if (bytes.empty()) {
        error = "no video bytes";
        return nullptr;
    }
    // FFmpeg's own lines would repeat for every bad packet; the caller reports the one reason we return.
    static const bool quiet = [] {
        // The level holds for the whole process; the static initialiser sets it just once.
        av_log_set_level(AV_LOG_QUIET);
        return true;
    }();
    (void)quiet;
    auto impl = std::make_unique<Impl>();
    Impl& c = *impl;
    c.bytes = std::move(bytes);
    constexpr int kReadBuffer = 32 * 1024;
    auto* buffer = static_cast<std::uint8_t*>(av_malloc(kReadBuffer));
    if (!buffer) {
        error = "out of memory";
        return nullptr;
    }
    c.io = avio_alloc_context(buffer, kReadBuffer, 0, &c, &Impl::Read, nullptr, &Impl::Seek);
    if (!c.io) {
        // No context owns the buffer yet, so Impl's destructor would not free it.
        av_free(buffer);
        error = "out of memory";
        return nullptr;
    }
    c.format = avformat_alloc_context();
    if (!c.format) {
        error = "out of memory";
        return nullptr;
    }
    c.format->pb = c.io;
    c.format->flags |= AVFMT_FLAG_CUSTOM_IO;
    if (int rc = avformat_open_input(&c.format, nullptr, nullptr, nullptr); rc < 0) {
        error = "not a video: " + AvError(rc);  // the format context is freed on failure
        return nullptr;
    }
    if (int rc = avformat_find_stream_info(c.format, nullptr); rc < 0) {
        error = "unreadable streams: " + AvError(rc);
        return nullptr;
    }
    const AVCodec* decoder = nullptr;
    c.stream = av_find_best_stream(c.format, AVMEDIA_TYPE_VIDEO, -1, -1, &decoder, 0);
    if (c.stream < 0 || !decoder) {
        error = "no video stream that can be decoded";
        return nullptr;
    }
    const AVStream* stream = c.format->streams[c.stream];
    c.codec = avcodec_alloc_context3(decoder);
    c.frame = av_frame_alloc();
    c.packet = av_packet_alloc();
    if (!c.codec || !c.frame || !c.packet) {
        error = "out of memory";
        return nullptr;
    }
    if (int rc = avcodec_parameters_to_context(c.codec, stream->codecpar); rc < 0) {
        error = "bad stream parameters: " + AvError(rc);
        return nullptr;
    }
    c.codec->thread_count = 1;  // a small picture on the main thread: no decoder threads to manage
    if (int rc = avcodec_open2(c.codec, decoder, nullptr); rc < 0) {
        error = "cannot open the decoder: " + AvError(rc);
        return nullptr;
    }
    const int w = c.codec->width, h = c.codec->height;
    if (w <= 0 || h <= 0 || w > kMaxSource || h > kMaxSource) {
        error = "a video of " + std::to_string(w) + "x" + std::to_string(h) + " pixels";
        return nullptr;
    }
    // Shrinks, never enlarges: 1920x1080 gives a scale of 1/3 and 640x360. The floor of 1 keeps
    // very thin pictures alive: 4096x2 would otherwise round to a height of 0.
    const double scale = std::min(1.0, static_cast<double>(kMaxSide) / std::max(w, h));
    c.width = std::max(1, static_cast<int>(std::lround(w * scale)));
    c.height = std::max(1, static_cast<int>(std::lround(h * scale)));
    c.rgba.assign(static_cast<std::size_t>(c.width) * static_cast<std::size_t>(c.height) * 4, 0);
    c.timeBase = av_q2d(stream->time_base);
    // A stream whose first stamp is 900 thus has its first frame at 0 seconds.
    c.startStamp = stream->start_time == AV_NOPTS_VALUE ? 0 : stream->start_time;
    // Still empty after a failed Next means the clip ended before giving a frame.
    std::string failed;
    if (!c.Next(failed)) {
        error = failed.empty() ? "no frame in the clip" : failed;
        return nullptr;
    }
    return std::unique_ptr<VideoClip>(new VideoClip(std::move(impl)));
}

bool VideoClip::NextFrame(std::string& error) { return impl_->Next(error); }

bool VideoClip::Rewind(std::string& error) {
    Impl& c = *impl_;
    // Backward lands on a keyframe at or before the start stamp, where decoding can begin.
    if (int rc = av_seek_frame(c.format, c.stream, c.startStamp, AVSEEK_FLAG_BACKWARD); rc < 0) {
        error = "cannot go back to the start: " + AvError(rc);
        return false;
    }
    // Drops frames held from before the seek and ends draining; without it a decoder that reached
    // the end would go on reporting the end.
    avcodec_flush_buffers(c.codec);
    c.endOfInput = false;
    if (!c.Next(error)) {
        if (error.empty()) error = "no frame after going back to the start";
        return false;
    }
    return true;
}

}  // namespace platform
