// The desktop main loop on a tiny world in an offscreen window: events in, frames out, screenshots.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "engine/input/input.hpp"
#include "platform/desktop_app.hpp"
#include "game/desktop_settings.hpp"
#include "engine/prefs/pref_store.hpp"
#include "window_test_support.hpp"

namespace {

using vexaroo::platform::DesktopOptions;
using vexaroo::platform::DesktopSettings;
using vexaroo::platform::kDesktopOk;
using vexaroo::platform::kDesktopUnavailable;
using vexaroo::platform::RunDesktop;
using vexaroo::testing_support::TinyScene;

// PNG numbers have their highest byte first: 00 00 02 1C is 2 * 256 + 28 = 540. The bytes are
// widened to unsigned before shifting, since a byte of 0x80 or more shifted by 24 doesn't fit a
// signed int.
std::uint32_t BigEndian(const unsigned char* p) {
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
}

// Width and height from a PNG's header chunk; zeros when the file is not a PNG.
std::pair<std::uint32_t, std::uint32_t> PngSize(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    // The 24 bytes are the signature (8), the first chunk's length (4), its type (4), the width
    // (4) and the height (4). A shorter file fails the read and gives zeros.
    std::vector<unsigned char> head(24);
    if (!in.read(reinterpret_cast<char*>(head.data()), 24)) return {0, 0};
    static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (!std::equal(kSignature, kSignature + 8, head.begin()) || std::string(head.begin() + 12, head.begin() + 16) != "IHDR")
        return {0, 0};
    return {BigEndian(&head[16]), BigEndian(&head[20])};
}

// SDL copies the event into its queue, so the local one may go out of scope at once.
void PushWindowEvent(Uint8 what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    SDL_PushEvent(&e);
}

class DesktopLoopTest : public ::testing::Test {
protected:
    TinyScene scene;
    DesktopOptions options;
    int drawn = 0;
    // The process id keeps test processes running side by side from overwriting or deleting each
    // other's picture.
    std::filesystem::path shot = std::filesystem::temp_directory_path() /
                                 ("vexaroo-window-" + std::to_string(::getpid()) + ".png");

    void SetUp() override {
        // Has to come before the probe: SDL picks its video driver when the video subsystem
        // starts.
        vexaroo::testing_support::UseOffscreenDrivers();
        {
            // The probe sits in its own block so that its window is closed again before RunDesktop
            // opens one.
            vexaroo::platform::DesktopWindow probe;
            std::string error;
            if (!probe.Open({}, error)) GTEST_SKIP() << "no OpenGL window here: " << error;
        }
        options.vsync = false;
        // A fixed step makes world time independent of how fast the machine runs the loop.
        options.fixedDelta = 1.0f / 60;
        options.uiDraw = [this](engine::World&, int w, int h) {
            EXPECT_EQ(w, 540);
            EXPECT_EQ(h, 960);
            ++drawn;
        };
    }
    // Also runs for tests that took no picture; removing a file that isn't there is no error.
    void TearDown() override { std::filesystem::remove(shot); }
    // The world belongs to the fixture, not to the run: a second Run in the same test carries on
    // with the same frame count and prefs.
    int Run() { return RunDesktop(scene.world, options); }
};

TEST_F(DesktopLoopTest, ScreenshotOfTheRequestedFrameHasTheWindowSize) {
    options.screenshots = {{2, shot.string()}};
    // Only an upper limit: the frame count of 2 below shows that the screenshot ended the loop,
    // not this.
    options.maxFrames = 10;
    options.quitAfterScreenshots = true;
    EXPECT_EQ(Run(), kDesktopOk);
    EXPECT_EQ(scene.world.time().frameCount(), 2);  // it closed once the picture was saved
    EXPECT_EQ(drawn, 2);
    const auto [w, h] = PngSize(shot.string());
    EXPECT_EQ(w, 540u);
    EXPECT_EQ(h, 960u);
}

TEST_F(DesktopLoopTest, EventsReachTheFrameThatFollowsThemAndEscapeCallsBack) {
    int backs = 0;
    std::vector<engine::TouchPhase> phases;
    options.maxFrames = 3;
    options.onBack = [&] { ++backs; };
    // SDL is already running when uiInit is called and no frame has been stepped yet, so events
    // pushed here are waiting for frame 1.
    options.uiInit = [](SDL_Window*, void*) {
        SDL_Event e{};
        e.type = SDL_MOUSEBUTTONDOWN;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = 20;
        e.button.y = 30;
        SDL_PushEvent(&e);
        e = SDL_Event{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = SDLK_ESCAPE;
        SDL_PushEvent(&e);
    };
    options.afterStep = [&](engine::World& w) {
        const engine::Input& in = w.input();
        if (in.touchCount() == 1) phases.push_back(in.GetTouch(0).phase);
        if (w.time().frameCount() == 1) {
            // A failed ASSERT returns from this lambda only, which is enough to keep GetTouch(0)
            // from being asked for a missing touch; the loop itself goes on.
            ASSERT_EQ(in.touchCount(), 1);
            EXPECT_FLOAT_EQ(in.GetTouch(0).position.x, 20.5f);
            // SDL counts y from the top and the engine from the bottom, and the touch sits at the
            // pixel's centre: y = 30 becomes 960 - 30.5 = 929.5.
            EXPECT_FLOAT_EQ(in.GetTouch(0).position.y, 960 - 30.5f);
            EXPECT_TRUE(in.GetKeyDown(engine::KeyCode::Escape));
        }
    };
    EXPECT_EQ(Run(), kDesktopOk);
    EXPECT_EQ(backs, 1);
    // No button release is ever pushed, so the touch is still there in all three frames.
    ASSERT_EQ(phases.size(), 3u);
    EXPECT_EQ(phases[0], engine::TouchPhase::Began);
}

// A gamepad's button arrives through SDL's event queue like a key: A taps (the duel's Space), B goes back.
TEST_F(DesktopLoopTest, GamepadButtonsComeThroughSdlsEventQueue) {
    int taps = 0, backs = 0;
    bool spaceSeen = false;
    options.maxFrames = 4;
    options.onTap = [&] { ++taps; };
    options.onBack = [&] { ++backs; };
    options.uiInit = [](SDL_Window*, void*) {
        for (Uint8 button : {SDL_CONTROLLER_BUTTON_A, SDL_CONTROLLER_BUTTON_B}) {
            SDL_Event e{};
            e.type = SDL_CONTROLLERBUTTONDOWN;
            e.cbutton.button = button;
            SDL_PushEvent(&e);
        }
    };
    // Gathered with |= because a later frame without the key would otherwise wipe out the one that
    // had it.
    options.afterStep = [&](engine::World& w) { spaceSeen |= w.input().GetKeyDown(engine::KeyCode::Space); };
    EXPECT_EQ(Run(), kDesktopOk);
    // One press gives one tap, although the loop runs four frames.
    EXPECT_EQ(taps, 1);
    EXPECT_EQ(backs, 1);
    EXPECT_TRUE(spaceSeen);
}

TEST_F(DesktopLoopTest, LosingFocusPausesThroughTheHookOrFreezesTheWorld) {
    options.maxFrames = 3;
    options.uiInit = [](SDL_Window*, void*) { PushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST); };
    EXPECT_EQ(Run(), kDesktopOk);
    EXPECT_EQ(scene.world.time().frameCount(), 0);  // no hook: nothing moved behind the player's back
    // maxFrames counts turns of the loop, not world steps: the frozen world was still drawn three
    // times.
    EXPECT_EQ(drawn, 3);

    std::vector<bool> pauses;
    options.onFocusPause = [&](bool paused) { pauses.push_back(paused); };
    options.uiInit = [](SDL_Window*, void*) {
        PushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
        PushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    };
    EXPECT_EQ(Run(), kDesktopOk);
    EXPECT_EQ(pauses, (std::vector<bool>{true, false}));
    // With a hook set the loop leaves pausing to it and keeps stepping the world: 0 from the first
    // run plus 3.
    EXPECT_EQ(scene.world.time().frameCount(), 3);

    // The setting switched off: focus means nothing.
    DesktopSettings settings;
    settings.pauseOnFocusLoss = false;
    // The run reads its settings from the world's prefs, so they must be saved before Run. Hook
    // and focus events are still those of the second run, so only the setting can silence them.
    settings.Save(scene.world.prefs());
    pauses.clear();
    EXPECT_EQ(Run(), kDesktopOk);
    EXPECT_TRUE(pauses.empty());
}

// A still frame (the same scene, a UI that says it has not changed) is neither drawn nor swapped again;
// a moved object, a changed UI, an exposed window or a screenshot's frame is.
TEST_F(DesktopLoopTest, AStillFrameIsNotDrawnAgainButAnyChangeIs) {
    DesktopOptions::FrameCounts counts;
    options.counts = &counts;
    bool uiChanged = false;
    // The exchange hands over the flag and resets it, so one change is reported to one frame only.
    options.uiPrepare = [&](engine::World&, int, int) { return std::exchange(uiChanged, false); };
    options.afterStep = [&](engine::World& w) {
        switch (w.time().frameCount()) {
            // afterStep comes after the world's step but before uiPrepare and the drawing, so a
            // change made here shows in the same frame. The window event differs: frame 9 has
            // already taken its events, so frame 10 finds it.
            case 4: scene.box->transform().setPosition({0.5f, 0, 0}); break;  // drawn at the 4th frame
            case 7: uiChanged = true; break;                                  // the 7th
            case 9: PushWindowEvent(SDL_WINDOWEVENT_EXPOSED); break;          // seen by the 10th
            default: break;
        }
    };
    options.screenshots = {{12, shot.string()}};
    options.maxFrames = 14;
    EXPECT_EQ(Run(), kDesktopOk);
    // Frames 1 (the first), 4, 7, 10 and 12 are drawn; the nine others showed what was on the screen.
    EXPECT_EQ(counts.shown, 5);
    EXPECT_EQ(counts.unchanged, 9);
    // uiDraw is called for drawn frames only, so its count matches counts.shown.
    EXPECT_EQ(drawn, 5);
    EXPECT_EQ(PngSize(shot.string()).first, 540u);
}

TEST(DesktopSettingsTest, RoundTripDefaultsAndRepairedValues) {
    engine::MemoryPrefStore store;
    // An empty store yields the defaults.
    const DesktopSettings defaults = DesktopSettings::Load(store);
    EXPECT_FLOAT_EQ(defaults.steeringSensitivity, 1.0f);
    EXPECT_TRUE(defaults.pauseOnFocusLoss);
    EXPECT_FALSE(defaults.fullscreen);
    EXPECT_EQ(defaults.quality, vexaroo::platform::RenderQuality::Medium);

    DesktopSettings s;
    s.steeringSensitivity = 1.75f;
    s.pauseOnFocusLoss = false;
    s.fullscreen = true;
    s.quality = vexaroo::platform::RenderQuality::High;
    s.Save(store);
    // rfind with position 0 can match only at the start, so this says that each saved key begins
    // with "desktop.", which sets it apart from other keys in the same store.
    for (const auto& [key, value] : store.Listing()) EXPECT_EQ(key.rfind("desktop.", 0), 0u) << key;
    const DesktopSettings back = DesktopSettings::Load(store);
    EXPECT_FLOAT_EQ(back.steeringSensitivity, 1.75f);
    EXPECT_FALSE(back.pauseOnFocusLoss);
    EXPECT_TRUE(back.fullscreen);
    EXPECT_EQ(back.quality, vexaroo::platform::RenderQuality::High);

    store.SetFloat(DesktopSettings::kSteeringSensitivityKey, 50.0f);
    store.SetInt(DesktopSettings::kQualityKey, 9);
    // Values out of range are pulled to the nearest limit rather than reset: 50 becomes
    // kMaxSensitivity, not 1, and quality 9 becomes High, not the default Medium.
    const DesktopSettings repaired = DesktopSettings::Load(store);
    EXPECT_FLOAT_EQ(repaired.steeringSensitivity, DesktopSettings::kMaxSensitivity);
    EXPECT_EQ(repaired.quality, vexaroo::platform::RenderQuality::High);
}

}  // namespace
