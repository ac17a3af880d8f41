#include "platform/promo_video_frames.hpp"

#include "engine/core/log.hpp"
#include "engine/core/object.hpp"
#include "engine/core/world.hpp"
#include "engine/ui/runtime_pictures.hpp"
#include "platform/video_clip.hpp"
#include "services/promo/promo_video_player.hpp"

namespace platform {
namespace {
// A window that stalls (a drag of the window, a slow frame) skips ahead instead of decoding every frame
// it missed in one go.
constexpr int kMostFramesPerUpdate = 4;
// How long a frame lasts until two frames tell (a 25th of a second).
constexpr double kDefaultFrameGap = 0.04;
}  // namespace

PromoVideoFrames::PromoVideoFrames() = default;
PromoVideoFrames::~PromoVideoFrames() = default;

void PromoVideoFrames::Open(vexaroo::PromoVideoPlayer& player) {
    player_ = player.handleAs<vexaroo::PromoVideoPlayer>();
    picture_ = player.outputPicture;
    address_ = player.url;
    played_ = 0;
    shownSeconds_ = 0;
    frameGap_ = kDefaultFrameGap;
    pending_ = false;
    ended_ = false;
    std::string error;
    clip_ = VideoClip::Open(player.bytes(), error);
    if (!clip_) {
        // Whatever the picture id held belonged to an earlier game of this slot: the placeholder instead.
        engine::RuntimePictures::Remove(picture_);
        engine::Log::Error("promo: the video " + address_ + " cannot be played (" + error +
                           "); the slot shows its placeholder");
        return;
    }
    Show();
}

void PromoVideoFrames::Show() {
    const double at = clip_->frameSeconds();
    if (at > shownSeconds_) frameGap_ = at - shownSeconds_;
    shownSeconds_ = at;
    engine::RuntimePictures::Copy(picture_, clip_->width(), clip_->height(), clip_->rgba());
    pending_ = false;
}

void PromoVideoFrames::Fail(const std::string& why) {
    engine::Log::Error("promo: the video " + address_ + " stops (" + why + "); its last frame stays");
    clip_.reset();
}

void PromoVideoFrames::Update() {
    const vexaroo::PromoVideoPlayer* player = player_.Get();
    if (!clip_ || !player || !player->isPlaying()) return;
    played_ += world().time().delta(engine::Clock::Unscaled);
    std::string error;
    for (int i = 0; i < kMostFramesPerUpdate; ++i) {
        if (!pending_ && !ended_) {
            if (clip_->NextFrame(error))
                pending_ = true;
            else if (!error.empty())
                return Fail(error);
            else
                ended_ = true;
        }
        if (ended_) {
            if (shownSeconds_ <= 0) return;  // a clip of one frame is a still picture
            // Round again once the last frame has had its time; the first frame is then due at once.
            const double loopAt = shownSeconds_ + frameGap_;
            if (played_ < loopAt) return;
            if (!clip_->Rewind(error)) return Fail(error);
            played_ -= loopAt;
            ended_ = false;
            pending_ = true;
        }
        if (clip_->frameSeconds() > played_) return;  // not due yet
        Show();
    }
    // Still behind after the most frames an update decodes: the clock waits for the picture.
    played_ = shownSeconds_;
}

void OpenPromoVideo(vexaroo::PromoVideoPlayer& player) {
    PromoVideoFrames* frames = player.gameObject().GetComponent<PromoVideoFrames>();
    if (!frames) frames = &player.gameObject().AddComponent<PromoVideoFrames>();
    frames->Open(player);
}

void InstallPromoVideoDecoding() { vexaroo::PromoVideoPlayer::SetDecoder(OpenPromoVideo); }

void UninstallPromoVideoDecoding() { vexaroo::PromoVideoPlayer::SetDecoder({}); }

}  // namespace platform
