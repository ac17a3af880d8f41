#pragma once
// The window's side of a promotion slot's video: once the slot's PromoVideoPlayer has its bytes, this
// component (added to the player's object) decodes them (video_clip.hpp) and, while the player plays,
// puts each frame in its time into the player's runtime picture, looping at the end.
//
// A clip that cannot be opened leaves the slot's placeholder (its picture id holds no picture, so the
// drawer paints the neutral panel); one that fails later keeps its last good frame as a still. Either is
// logged once, when it happens.
//
// Clock: Clock::Unscaled. The panel stands on the end screens, and a video plays in real time whatever
// the game's time scale.
#include <memory>
#include <string>

#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"

namespace vexaroo {
class PromoVideoPlayer;
}

namespace platform {

class VideoClip;

class PromoVideoFrames : public engine::Component {
public:
    PromoVideoFrames();
    ~PromoVideoFrames() override;

    // Opens the player's bytes and shows the first frame; a clip that cannot be opened is logged.
    void Open(vexaroo::PromoVideoPlayer& player);
    bool HasClip() const { return clip_ != nullptr; }

protected:
    void Update() override;

private:
    void Show();
    void Fail(const std::string& why);

    engine::Handle<vexaroo::PromoVideoPlayer> player_;
    std::unique_ptr<VideoClip> clip_;
    std::string picture_;   // the runtime picture the frames go to
    std::string address_;   // for the log line
    double played_ = 0;        // seconds of the clip played since its start (the last loop's)
    double shownSeconds_ = 0;  // the time of the frame shown
    double frameGap_ = 0;      // how long a frame lasts (the last gap between two shown)
    bool pending_ = false;     // the clip holds a decoded frame not shown yet
    bool ended_ = false;       // no frame after the one shown: the clip loops once its time is up
};

// Hands the player's bytes to its object's PromoVideoFrames (added the first time): what the video module
// does for every slot that has its bytes.
void OpenPromoVideo(vexaroo::PromoVideoPlayer& player);

// Makes every slot's video player hand its bytes to a PromoVideoFrames at once (tests and tools that link
// the decoder; the window loads it on demand, promo_video_loader.hpp). Uninstall before the code goes.
void InstallPromoVideoDecoding();
void UninstallPromoVideoDecoding();

}  // namespace platform
