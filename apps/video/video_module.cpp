// The video module: FFmpeg's decoding of the promotion slots' videos (platform::VideoClip and the
// component that shows its frames). The window opens it on a thread the first time a slot hands over a
// video (platform/promo_video_loader.hpp), so that neither a headless run nor a window that never shows
// a video maps FFmpeg and what it pulls in. Like the window, it uses the executable's engine.
#include "platform/promo_video_frames.hpp"

extern "C" __attribute__((visibility("default"))) void vexaroo_open_promo_video(vexaroo::PromoVideoPlayer& player) {
    platform::OpenPromoVideo(player);
}
