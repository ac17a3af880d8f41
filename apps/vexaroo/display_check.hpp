#pragma once
// Whether a window is worth trying: without a real display SDL falls back to drivers that draw
// nowhere (offscreen, dummy), and a window nobody sees would play at full speed until killed. Those
// drivers are used only where asked for by name (tests, screenshots: SDL_VIDEODRIVER=offscreen).
#include <string>

namespace vexaroo::app {

struct DisplayEnvironment {
    const char* display = nullptr;         // DISPLAY
    const char* waylandDisplay = nullptr;  // WAYLAND_DISPLAY
    const char* videoDriver = nullptr;     // SDL_VIDEODRIVER

    static DisplayEnvironment FromProcess();
};

// Empty when a window can be tried; otherwise why not, in plain words.
std::string WhyNoDisplay(const DisplayEnvironment& env);

}  // namespace vexaroo::app
