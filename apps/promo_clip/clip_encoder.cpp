/*
 * Encodes painted pictures into an MP4 file and returns that file's bytes. For each frame the
 * painter is asked for every pixel, Fill turns the colours into YUV planes, and Send passes the
 * frame to the encoder and writes the packets that come out. Order matters: encoder settings,
 * opening, file header, frames, flush, trailer, then closing the file before it is read back. One
 * Encoder object owns the FFmpeg state, so every early return releases it.
 */
#include "clip_encoder.hpp"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/opt.h>
}

#include <fstream>
#include <memory>
#include <sstream>

namespace promoclip {
namespace {

struct Encoder {
    AVFormatContext* format = nullptr;
    AVCodecContext* codec = nullptr;
    AVFrame* frame = nullptr;
    AVPacket* packet = nullptr;
    // Members not yet allocated are null, which the free calls accept. The output file is closed
    // first because avformat_free_context does not do it; the stream goes with its context.
    ~Encoder() {
        av_packet_free(&packet);
        av_frame_free(&frame);
        avcodec_free_context(&codec);
        if (format) {
            if (format->pb) avio_closep(&format->pb);
            avformat_free_context(format);
        }
    }
    // Sends one frame (null: the end) and writes what the encoder gives back.
    bool Send(const AVFrame* f, AVStream* stream) {
        if (avcodec_send_frame(codec, f) < 0) return false;
        for (;;) {
            const int rc = avcodec_receive_packet(codec, packet);
            if (rc == AVERROR(EAGAIN) || rc == AVERROR_EOF) return true;
            if (rc < 0) return false;
            // A frame lasts one tick: without a duration the file's edit list would end at the last
            // frame's start and cut that frame off.
            if (packet->duration == 0) packet->duration = 1;
            // Packets count in codec ticks, but writing the header may have changed the stream's
            // time base. At 8 frames a second and a stream base of 1/16384, frame 3 becomes 6144.
            av_packet_rescale_ts(packet, codec->time_base, stream->time_base);
            packet->stream_index = stream->index;
            if (av_interleaved_write_frame(format, packet) < 0) return false;
        }
    }
};

// BT.601 limited range, as the encoder's YUV 4:2:0 input wants; chroma from the top-left pixel of each
// two by two block.
void Fill(AVFrame* f, int index, const Painter& paint) {
    for (int row = 0; row < f->height; ++row)
        for (int x = 0; x < f->width; ++x) {
            const Rgb c = paint(index, x, row);
            const double r = c.r, g = c.g, b = c.b;
            // linesize can be wider than the picture, so rows are stepped by it and not by the
            // width. The cast drops the fraction: white comes to 235.0002 and is stored as 235.
            f->data[0][row * f->linesize[0] + x] = static_cast<std::uint8_t>(16 + (65.738 * r + 129.057 * g + 25.064 * b) / 256);
            if (row % 2 != 0 || x % 2 != 0) continue;
            f->data[1][(row / 2) * f->linesize[1] + x / 2] =
                static_cast<std::uint8_t>(128 + (-37.945 * r - 74.494 * g + 112.439 * b) / 256);
            f->data[2][(row / 2) * f->linesize[2] + x / 2] =
                static_cast<std::uint8_t>(128 + (112.439 * r - 94.154 * g - 18.285 * b) / 256);
        }
}

}  // namespace

// The lambda may hold frames by reference because the other overload has finished with it when it
// returns.
std::string MakeClip(const std::string& file, int width, int height, const std::vector<Rgb>& frames, int fps,
                     std::string& error) {
    return MakeClip(
        file, width, height, static_cast<int>(frames.size()), fps,
        [&frames](int frame, int, int) { return frames[static_cast<std::size_t>(frame)]; }, error);
}

std::string MakeClip(const std::string& scratchFile, int width, int height, int frames, int fps, const Painter& paint,
                     std::string& error, int keyEvery, int quantiser) {
    Encoder e;
    if (avformat_alloc_output_context2(&e.format, nullptr, "mp4", scratchFile.c_str()) < 0) {
        error = "no mp4 muxer";
        return {};
    }
    const AVCodec* mpeg4 = avcodec_find_encoder(AV_CODEC_ID_MPEG4);
    if (!mpeg4) {
        error = "no MPEG-4 encoder";
        return {};
    }
    AVStream* stream = avformat_new_stream(e.format, nullptr);
    e.codec = avcodec_alloc_context3(mpeg4);
    e.frame = av_frame_alloc();
    e.packet = av_packet_alloc();
    if (!stream || !e.codec || !e.frame || !e.packet) {
        error = "out of memory";
        return {};
    }
    e.codec->width = width;
    e.codec->height = height;
    e.codec->pix_fmt = AV_PIX_FMT_YUV420P;
    e.codec->time_base = {1, fps};
    e.codec->framerate = {fps, 1};
    e.codec->gop_size = keyEvery;
    // A fixed quantiser: flat pictures stay small, and the same frames give the same bytes.
    e.codec->flags |= AV_CODEC_FLAG_QSCALE;
    e.codec->global_quality = FF_QP2LAMBDA * quantiser;
    e.codec->thread_count = 1;
    // Must be set before avcodec_open2, which then puts the codec headers in the extradata that is
    // copied to the stream.
    if (e.format->oformat->flags & AVFMT_GLOBALHEADER) e.codec->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    if (avcodec_open2(e.codec, mpeg4, nullptr) < 0 || avcodec_parameters_from_context(stream->codecpar, e.codec) < 0) {
        error = "cannot open the encoder";
        return {};
    }
    stream->time_base = e.codec->time_base;
    if (avio_open(&e.format->pb, scratchFile.c_str(), AVIO_FLAG_WRITE) < 0 ||
        avformat_write_header(e.format, nullptr) < 0) {
        error = "cannot write " + scratchFile;
        return {};
    }
    e.frame->format = AV_PIX_FMT_YUV420P;
    e.frame->width = width;
    e.frame->height = height;
    // The buffer is sized from the format, width and height set just above.
    if (av_frame_get_buffer(e.frame, 0) < 0) {
        error = "out of memory";
        return {};
    }
    for (int i = 0; i < frames; ++i) {
        // The encoder may still hold a reference to the last picture; this gives the frame its own
        // buffer before Fill overwrites it.
        if (av_frame_make_writable(e.frame) < 0) return {};
        Fill(e.frame, i, paint);
        e.frame->pts = i;
        e.frame->quality = e.codec->global_quality;  // the fixed quantiser is read from each frame
        if (!e.Send(e.frame, stream)) {
            error = "cannot encode frame " + std::to_string(i);
            return {};
        }
    }
    if (!e.Send(nullptr, stream) || av_write_trailer(e.format) < 0) {
        error = "cannot finish the clip";
        return {};
    }
    // Flushes what is still buffered, so the read below sees the whole file, and nulls pb so the
    // destructor does not close it again.
    avio_closep(&e.format->pb);
    std::ifstream in(scratchFile, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

}  // namespace promoclip
