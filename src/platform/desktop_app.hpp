#pragma once
// The desktop front end's main loop: a window onto a running game. The game's logic runs on a fixed
// tick of 1/60 s whatever the display's rate, since rules count frames (the boss punches every so many
// frames): each drawn frame adds its measured real time to an accumulator and the world steps once per
// whole tick in it (none on a fast screen's in-between frames, several after a slow one); the scene is
// drawn as the last step left it. Each drawn frame: SDL events become engine input (before the world
// steps, so what the player saw is what the steps react to), the world steps its ticks, the 3D scene
// is drawn, then the UI hook draws over it and the frame is shown. Screenshots are read back after the
// frame is drawn. Where vsync is off or not honoured, drawing is capped at the display's refresh rate.
// A frame that would show exactly what the screen shows (nothing moved, nothing in the UI changed) is
// neither drawn nor swapped; an exposed window is always drawn again.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <SDL2/SDL.h>

#include "platform/fixed_tick.hpp"
#include "platform/screenshot.hpp"

namespace engine {
class World;
}

namespace vexaroo {
class GameHost;
}

namespace vexaroo::platform {

struct DesktopOptions {
    std::string title = "Vexaroo";
    int width = 540;  // first window size; the player may resize it
    int height = 960;
    bool vsync = true;

    std::vector<ScreenshotRequest> screenshots;
    bool quitAfterScreenshots = false;  // close once every requested picture is saved
    std::optional<std::int64_t> maxFrames;  // frames drawn before the window closes by itself
    // Count each drawn frame as this long instead of measuring it, and draw without a cap: pictures
    // that come out the same every run (1/60: one tick a frame), tests of other display rates.
    std::optional<float> fixedDelta;
    float maxDelta = 0.1f;  // a stall (a dragged window, a breakpoint) is not a jump in the game
    // The draw cap where vsync does not hold the frames back; 0: the display's refresh rate (60 when
    // it is unknown).
    int maxDrawRate = 0;
    bool autopilot = false;  // read by the caller, which installs the pilot before running

    // Hooks. uiInit runs once the window and its GL context exist (the context is an SDL_GLContext),
    // uiShutdown before they go. uiEvent sees every SDL event first; returning true keeps a pointer or key
    // event from the game (window events are always handled). uiDraw draws after the 3D scene, in
    // framebuffer pixels.
    std::function<void(SDL_Window*, void* glContext)> uiInit;
    std::function<bool(const SDL_Event&)> uiEvent;
    std::function<void(engine::World&, int width, int height)> uiDraw;
    // Optional: builds the frame's UI before anything is drawn and says whether it differs from the UI
    // last drawn; uiDraw then draws what it built. With it, a frame whose scene and UI are both the same
    // as the last one shown is not drawn again (a still screen costs no GL work and no swap). Without
    // it the UI counts as changed every frame.
    std::function<bool(engine::World&, int width, int height)> uiPrepare;
    std::function<void()> uiShutdown;
    // Focus lost (true) and regained (false) while the pause-on-focus-loss setting is on. Without this
    // hook the world simply stops stepping while the window is in the background.
    std::function<void(bool paused)> onFocusPause;
    // Every loss (false) and regain (true) of the focus, whatever the settings: the game leaving and
    // regaining the foreground.
    std::function<void(bool focused)> onFocusChange;
    std::function<void()> onBack;  // Escape
    std::function<void()> onTap;   // Space or Enter (the key itself is pushed to the engine too)
    // After each step of the world, before drawing (tests and tools look at the world here).
    std::function<void(engine::World&)> afterStep;

    // Filled while the loop runs, when given: frames drawn and shown, and frames that showed the same
    // as the one before and were not drawn again.
    struct FrameCounts {
        std::int64_t shown = 0;
        std::int64_t unchanged = 0;
    };
    FrameCounts* counts = nullptr;
};

// What RunDesktop returns.
inline constexpr int kDesktopOk = 0;
inline constexpr int kDesktopScreenshotFailed = 1;  // ran, but a picture could not be written
inline constexpr int kDesktopUnavailable = 3;       // no window could open: nothing was stepped

// Runs until the window is closed (or maxFrames). The host should be booted already. When no window
// can be opened, says why on stderr and returns kDesktopUnavailable, so the caller can go headless.
int RunDesktop(GameHost& host, const DesktopOptions& options);
int RunDesktop(engine::World& world, const DesktopOptions& options);

}  // namespace vexaroo::platform
