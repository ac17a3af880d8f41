#pragma once
// The game's window: SDL2 with an OpenGL 3.3 core context (functions through libepoxy). Resizable,
// portrait by default, with a borderless full-screen mode.
#include <string>

#include <SDL2/SDL.h>

namespace vexaroo::platform {

struct WindowOptions {
    std::string title = "Vexaroo";
    int width = 540;  // 9:16, a phone held upright
    int height = 960;
    bool resizable = true;
    bool vsync = true;
    int msaaSamples = 0;
};

class DesktopWindow {
public:
    DesktopWindow() = default;
    ~DesktopWindow() { Close(); }
    DesktopWindow(const DesktopWindow&) = delete;
    DesktopWindow& operator=(const DesktopWindow&) = delete;

    // Starts SDL's video and opens the window with its context, made current. False with a reason
    // (no display, no OpenGL 3.3) and nothing left open.
    bool Open(const WindowOptions& options, std::string& error);
    void Close();
    bool isOpen() const { return window_ != nullptr; }

    SDL_Window* sdlWindow() const { return window_; }
    SDL_GLContext glContext() const { return context_; }
    // In SDL's window coordinates and in framebuffer pixels.
    void WindowSize(int& width, int& height) const;
    void DrawableSize(int& width, int& height) const;

    bool fullscreen() const;
    void SetFullscreen(bool on);
    void Swap();

private:
    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
};

}  // namespace vexaroo::platform
