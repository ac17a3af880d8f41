// Video creatives in the window: FFmpeg decodes a clip made here with its own encoder into the slot's
// picture, frame after frame in real time, looping; a clip that cannot be played leaves the slot's
// placeholder or last frame and is logged once. The window loads the decoder when a video is first
// shown: the slots wait for it with their placeholders.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <future>
#include <memory>
#include <string>
#include <vector>

#include "../services/promo_fixture.hpp"
#include "engine/core/log.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/runtime_pictures.hpp"
#include "platform/promo_video_frames.hpp"
#include "platform/promo_video_loader.hpp"
#include "platform/video_clip.hpp"
#include "services/promo/promo_video_player.hpp"
#include "../../apps/promo_clip/clip_encoder.hpp"

namespace vexaroo {
namespace {

namespace fs = std::filesystem;
using promoclip::Rgb;

const std::vector<Rgb> kColours{{220, 30, 30}, {30, 200, 40}, {40, 50, 220}, {230, 220, 40}, {240, 240, 240}, {20, 20, 20}};

std::string Clip(const testing_support::ScratchDir& dir, int w, int h, const std::vector<Rgb>& frames, int fps = 10) {
    std::string error;
    std::string bytes = promoclip::MakeClip((fs::path(dir.str()) / "made.mp4").string(), w, h, frames, fps, error);
    EXPECT_FALSE(bytes.empty()) << error;
    return bytes;
}

// The colour in the middle of a picture, within what a lossy codec changes.
::testing::AssertionResult ShowsColour(const std::vector<std::uint8_t>& rgba, int w, int h, Rgb want) {
    const std::size_t at = (static_cast<std::size_t>(h / 2) * static_cast<std::size_t>(w) + static_cast<std::size_t>(w / 2)) * 4;
    if (rgba.size() < at + 4) return ::testing::AssertionFailure() << "no pixels";
    const int got[3] = {rgba[at], rgba[at + 1], rgba[at + 2]};
    const int wanted[3] = {want.r, want.g, want.b};
    for (int i = 0; i < 3; ++i)
        if (std::abs(got[i] - wanted[i]) > 24)
            return ::testing::AssertionFailure() << "shows " << got[0] << "," << got[1] << "," << got[2] << " for "
                                                 << wanted[0] << "," << wanted[1] << "," << wanted[2];
    return ::testing::AssertionSuccess();
}

int LogLines(std::string_view fragment) {
    int n = 0;
    for (const engine::LogRecord& r : engine::Log::Records()) n += r.message.find(fragment) != std::string::npos;
    return n;
}

TEST(VideoClipTest, DecodesEveryFrameInOrderAtItsTimeAndGoesBackToTheFirst) {
    testing_support::ScratchDir dir;
    std::string error;
    auto clip = platform::VideoClip::Open(Clip(dir, 96, 64, kColours), error);
    ASSERT_NE(clip, nullptr) << error;
    EXPECT_EQ(clip->width(), 96);
    EXPECT_EQ(clip->height(), 64);
    ASSERT_EQ(clip->rgba().size(), 96u * 64u * 4u);
    for (std::size_t i = 0; i < kColours.size(); ++i) {
        if (i > 0) {
            ASSERT_TRUE(clip->NextFrame(error)) << i << ": " << error;
        }
        EXPECT_TRUE(ShowsColour(clip->rgba(), 96, 64, kColours[i])) << "frame " << i;
        EXPECT_NEAR(clip->frameSeconds(), 0.1 * static_cast<double>(i), 1e-6) << "frame " << i;
    }
    EXPECT_FALSE(clip->NextFrame(error));
    EXPECT_EQ(error, "") << "the end is no fault";
    EXPECT_TRUE(ShowsColour(clip->rgba(), 96, 64, kColours.back())) << "the last frame stays";
    ASSERT_TRUE(clip->Rewind(error)) << error;
    EXPECT_TRUE(ShowsColour(clip->rgba(), 96, 64, kColours[0]));
    EXPECT_DOUBLE_EQ(clip->frameSeconds(), 0);
}

TEST(VideoClipTest, TheLocalPromotionFoldersClipPlaysThroughItsThreeSeconds) {
    std::string error;
    auto clip = platform::VideoClip::Open(promotest::ReadAll(fs::path(VX_DATA_DIR) / "promo/videos/deep_dive.mp4"), error);
    ASSERT_NE(clip, nullptr) << error;
    EXPECT_EQ(clip->width(), 240);
    EXPECT_EQ(clip->height(), 136);
    int frames = 1;
    while (clip->NextFrame(error)) ++frames;
    EXPECT_EQ(error, "");
    EXPECT_EQ(frames, 24);
    EXPECT_NEAR(clip->frameSeconds(), 23.0 / 8.0, 1e-6);
}

TEST(VideoClipTest, ALargeVideoIsScaledDownKeepingItsShape) {
    testing_support::ScratchDir dir;
    std::string error;
    auto clip = platform::VideoClip::Open(Clip(dir, 1280, 720, {kColours[2]}), error);
    ASSERT_NE(clip, nullptr) << error;
    EXPECT_EQ(clip->width(), platform::VideoClip::kMaxSide);
    EXPECT_EQ(clip->height(), 360);
    EXPECT_TRUE(ShowsColour(clip->rgba(), clip->width(), clip->height(), kColours[2]));
}

TEST(VideoClipTest, BytesThatHoldNoPlayableVideoGiveAReasonAndNeverACrash) {
    testing_support::ScratchDir dir;
    const std::string good = Clip(dir, 64, 48, kColours);
    std::string scrambled = good;  // the frames' data overwritten, the container intact
    for (std::size_t i = scrambled.size() / 4; i < scrambled.size() * 3 / 4; i += 3) scrambled[i] = static_cast<char>(i * 7);
    const struct {
        const char* name;
        std::string bytes;
        bool mayOpen;  // a damaged clip may still open; then it must play to an end or a fault
    } cases[] = {
        {"empty", "", false},
        {"text", "this is no video at all", false},
        {"a picture", promotest::PngFile("turbo_lane.png"), true},  // FFmpeg reads a PNG as one frame
        {"the first 100 bytes", good.substr(0, 100), false},
        {"half a clip", good.substr(0, good.size() / 2), true},
        {"scrambled frames", scrambled, true},
        {"one byte over and over", std::string(20000, '\x5a'), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        auto clip = platform::VideoClip::Open(c.bytes, error);
        if (!clip) {
            EXPECT_FALSE(error.empty());
            continue;
        }
        EXPECT_TRUE(c.mayOpen) << "opened";
        int frames = 0;
        while (clip->NextFrame(error) && frames < 100) ++frames;
        EXPECT_LT(frames, 100);
    }
}

class PromoVideoTest : public promotest::PromoTest {
protected:
    void SetUp() override {
        PromoTest::SetUp();
        keepLog = true;
        platform::InstallPromoVideoDecoding();
        engine::Log::ClearRecords();
    }
    void TearDown() override {
        platform::UninstallPromoVideoDecoding();
        PromoTest::TearDown();
    }
};

TEST_F(PromoVideoTest, TheSlotsPictureShowsTheVideosFramesInRealTimeAndLoops) {
    testing_support::ScratchDir clips;
    server.Put("/vid/run.mp4", {200, Clip(clips, 80, 48, {kColours[0], kColours[1], kColours[2]}, 2)});  // 2 frames a second
    Serve(nlohmann::json::array({promotest::Game("com.blorvak.video", 1, 1, "/vid/run.mp4", 2)}));
    Launch();
    ToWinScreen();
    MoreGamePanel& panel = WinPanel();
    ASSERT_TRUE(WaitFor([&] { return AllSlotsSettled(panel) && Slot(panel, 0).nowState == AppInfoItem::State::Playing; }));
    AppInfoItem& slot = Slot(panel, 0);
    const std::string id = slot.Icon->sprite;
    auto shown = [&] { return engine::RuntimePictures::Find(id); };
    ASSERT_NE(shown(), nullptr);
    EXPECT_EQ(shown()->width, 80);
    EXPECT_EQ(shown()->height, 48);
    // Each frame in its half second; after the third, the first again. Looked at in the middle of each
    // half second (the clip's clock started with the first frame, a frame or two ago).
    Frames(14);
    for (int i : {0, 1, 2, 0, 1}) {
        EXPECT_TRUE(ShowsColour(shown()->rgba, 80, 48, kColours[static_cast<std::size_t>(i)])) << i;
        Frames(30);
    }
    EXPECT_EQ(LogLines("promo: the video"), 0);
}

// Every end screen builds its slots again; a long session must not keep one more video picture (and one
// more texture in the window) per level.
TEST_F(PromoVideoTest, EveryEndScreenPlaysTheVideoInTheSamePictureSoNoneArePiledUp) {
    testing_support::ScratchDir clips;
    server.Put("/vid/run.mp4", {200, Clip(clips, 32, 16, {kColours[0], kColours[1]}, 2)});
    Serve(nlohmann::json::array({promotest::Game("com.blorvak.video", 1, 1, "/vid/run.mp4", 2)}));
    Launch();
    std::string first;
    std::size_t held = 0;
    for (int screen = 0; screen < 4; ++screen) {
        if (screen > 0) {
            gm().LoadLevel();
            ASSERT_TRUE(FramesUntil([&] { return InLobby(); }));
        }
        ToWinScreen();
        MoreGamePanel& panel = WinPanel();
        ASSERT_TRUE(WaitFor([&] { return AllSlotsSettled(panel) && Slot(panel, 0).nowState == AppInfoItem::State::Playing; }));
        Frames(2);
        const std::string id = Slot(panel, 0).Icon->sprite;
        ASSERT_NE(engine::RuntimePictures::Find(id), nullptr) << screen;
        if (screen == 0) {
            first = id;
            held = engine::RuntimePictures::Count();
            continue;
        }
        EXPECT_EQ(id, first) << screen;
        EXPECT_EQ(engine::RuntimePictures::Count(), held) << "pictures held after " << screen + 1 << " end screens";
    }
}

TEST_F(PromoVideoTest, AVideoThatCannotBePlayedLeavesThePlaceholderAndIsLoggedOnce) {
    server.Put("/vid/broken.mp4", {200, std::string(6000, 'v')});
    Serve(nlohmann::json::array({promotest::Game("com.blorvak.broken", 1, 1, "/vid/broken.mp4", 2)}));
    Launch();
    ToWinScreen();
    MoreGamePanel& panel = WinPanel();
    // What the slot showed before (another game's picture) must not stand for this one.
    engine::RuntimePictures::Put(Slot(panel, 0).PictureId(), 2, 2, std::vector<std::uint8_t>(16, 255));
    ASSERT_TRUE(WaitFor([&] { return AllSlotsSettled(panel) && Slot(panel, 0).nowState == AppInfoItem::State::Playing; }));
    Frames(120);
    AppInfoItem& slot = Slot(panel, 0);
    EXPECT_EQ(engine::RuntimePictures::Find(slot.Icon->sprite), nullptr) << "the drawer paints the placeholder";
    EXPECT_EQ(LogLines("promo: the video"), 1);
    EXPECT_EQ(LogLines("cannot be played"), 1);
}

// The window's decoder arrives from its module a while after a slot hands over its video (the module is
// opened on a thread at that moment). Here the "module" is the decoder of this binary, let go when the
// test says.
class PromoVideoLoaderTest : public promotest::PromoTest {
protected:
    void SetUp() override {
        PromoTest::SetUp();
        keepLog = true;
        engine::Log::ClearRecords();
    }
    void TearDown() override {
        loader.reset();
        PromoTest::TearDown();
    }
    void MakeLoader(platform::PromoVideoOpen entry, std::string why = {}) {
        loader = std::make_unique<platform::PromoVideoLoader>([this, entry, why](std::string& reason) {
            ++loads;
            arrived.wait();
            reason = why;
            return entry;
        });
        loader->Install();
    }
    // Frames as the window steps them: the loader is polled once a frame.
    void PolledFrames(int n) {
        for (int i = 0; i < n; ++i) {
            Frames(1);
            loader->Poll();
        }
    }
    bool PollUntilLoadedOrFailed() {
        return WaitFor([&] {
            loader->Poll();
            return loader->loaded() || LogLines("video decoder cannot load") > 0;
        });
    }
    std::promise<void> release;
    std::shared_future<void> arrived = release.get_future().share();
    std::atomic<int> loads{0};
    std::unique_ptr<platform::PromoVideoLoader> loader;
};

TEST_F(PromoVideoLoaderTest, AVideoHandedOverBeforeTheDecoderArrivesWaitsWithItsPlaceholderThenPlays) {
    testing_support::ScratchDir clips;
    server.Put("/vid/run.mp4", {200, Clip(clips, 40, 24, {kColours[1], kColours[2]}, 2)});
    Serve(nlohmann::json::array({promotest::Game("com.blorvak.video", 1, 1, "/vid/run.mp4", 2)}));
    MakeLoader(&platform::OpenPromoVideo);
    Launch();
    EXPECT_FALSE(loader->loadStarted()) << "no video yet: the decoder stays on disk";
    ToWinScreen();
    MoreGamePanel& panel = WinPanel();
    ASSERT_TRUE(WaitFor([&] { return AllSlotsSettled(panel) && Slot(panel, 0).nowState == AppInfoItem::State::Playing; }));
    const std::string id = Slot(panel, 0).Icon->sprite;
    PolledFrames(10);
    EXPECT_TRUE(loader->loadStarted());
    EXPECT_EQ(loader->waiting(), 1u);
    EXPECT_EQ(engine::RuntimePictures::Find(id), nullptr) << "the placeholder while the decoder loads";

    release.set_value();
    ASSERT_TRUE(PollUntilLoadedOrFailed());
    ASSERT_TRUE(loader->loaded());
    EXPECT_EQ(loader->waiting(), 0u);
    ASSERT_NE(engine::RuntimePictures::Find(id), nullptr);
    EXPECT_TRUE(ShowsColour(engine::RuntimePictures::Find(id)->rgba, 40, 24, kColours[1]));
    EXPECT_EQ(loads.load(), 1);
    EXPECT_EQ(LogLines("promo: the video"), 0);
}

TEST_F(PromoVideoLoaderTest, ADecoderThatCannotLoadIsLoggedOnceAndTheSlotsKeepTheirPlaceholders) {
    testing_support::ScratchDir clips;
    server.Put("/vid/run.mp4", {200, Clip(clips, 40, 24, {kColours[1]}, 2)});
    Serve(nlohmann::json::array({promotest::Game("com.blorvak.video", 1, 1, "/vid/run.mp4", 2)}));
    MakeLoader(nullptr, "libvexaroo_video.so: cannot open shared object file");
    release.set_value();
    Launch();
    MoreGamePanel& panel = WinPanel();
    // What the slot showed before (another game's picture) must not stand for this one.
    engine::RuntimePictures::Put(Slot(panel, 0).PictureId(), 2, 2, std::vector<std::uint8_t>(16, 255));
    ToWinScreen();
    ASSERT_TRUE(WaitFor([&] { return AllSlotsSettled(panel) && Slot(panel, 0).nowState == AppInfoItem::State::Playing; }));
    ASSERT_TRUE(PollUntilLoadedOrFailed());
    PolledFrames(5);
    EXPECT_EQ(engine::RuntimePictures::Find(Slot(panel, 0).Icon->sprite), nullptr);
    // A video handed over after the failure is not tried again, nor logged again.
    PromoVideoPlayer* player = nullptr;
    for (PromoVideoPlayer* p : host->world().FindObjectsOfType<PromoVideoPlayer>(true))
        if (!p->bytes().empty()) player = p;
    ASSERT_NE(player, nullptr);
    engine::RuntimePictures::Put(player->outputPicture, 2, 2, std::vector<std::uint8_t>(16, 255));
    PromoVideoPlayer::decoder()(*player);
    PolledFrames(5);
    EXPECT_EQ(engine::RuntimePictures::Find(player->outputPicture), nullptr);
    EXPECT_EQ(loads.load(), 1);
    EXPECT_EQ(LogLines("video decoder cannot load (libvexaroo_video.so: cannot open"), 1);
}

}  // namespace
}  // namespace vexaroo
