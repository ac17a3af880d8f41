#pragma once
// The window lives in a module of its own (SDL2, OpenGL, Dear ImGui, SDL2_mixer and all they pull in),
// loaded only when a window is asked for: a headless run never maps those libraries.
#include "command_line.hpp"
#include "content/game_host.hpp"

namespace vexaroo::app {

inline constexpr int kWindowUnavailable = 3;  // no window could open (or no module): nothing was stepped

// Plays in the window until it closes; kWindowUnavailable when none can open, so the caller goes
// headless. The module is the executable's neighbour.
int PlayInWindow(GameHost& host, const CommandLine& cl);

// The module's one entry point.
using PlayInWindowEntry = int (*)(GameHost& host, const CommandLine& cl);
inline constexpr const char* kWindowModuleFile = "libvexaroo_window.so";
inline constexpr const char* kWindowModuleEntry = "vexaroo_play_in_window";

// The window's video decoder, a module of its own that the window opens when a video is first shown.
inline constexpr const char* kVideoModuleFile = "libvexaroo_video.so";
inline constexpr const char* kVideoModuleEntry = "vexaroo_open_promo_video";

}  // namespace vexaroo::app
