#pragma once
// A hidden SDL window with an OpenGL 3.3 core context for drawing tests, on SDL's offscreen driver
// (no display needed). Tests check `ok()` and skip where no context can be made.
#include <SDL.h>
#include <dlfcn.h>
#include <epoxy/gl.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace ui_test {

class GlWindow {
public:
    GlWindow(int width, int height) : width_(width), height_(height) {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        // Mesa's software driver is unloaded when the context goes, and the leak checker then reports
        // its internal caches as lost from an unknown module; keeping the module loaded avoids that.
        dlopen("swrast_dri.so", RTLD_NOW | RTLD_NODELETE | RTLD_GLOBAL);
        dlopen("/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so", RTLD_NOW | RTLD_NODELETE | RTLD_GLOBAL);
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            error_ = SDL_GetError();
            return;
        }
        videoStarted_ = true;
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
        SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
        window_ = SDL_CreateWindow("ui test", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, width, height,
                                   SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        if (!window_) {
            error_ = SDL_GetError();
            return;
        }
        context_ = SDL_GL_CreateContext(window_);
        if (!context_) error_ = SDL_GetError();
    }
    ~GlWindow() {
        if (context_) SDL_GL_DeleteContext(context_);
        if (window_) SDL_DestroyWindow(window_);
        if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    GlWindow(const GlWindow&) = delete;
    GlWindow& operator=(const GlWindow&) = delete;

    bool ok() const { return context_ != nullptr; }
    const std::string& error() const { return error_; }
    SDL_Window* window() const { return window_; }
    SDL_GLContext context() const { return context_; }
    int width() const { return width_; }
    int height() const { return height_; }

    void Clear() const {
        glViewport(0, 0, width_, height_);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    // The back buffer, RGBA, rows from the bottom up: pixel (x, y) has the UI model's coordinates.
    std::vector<std::uint8_t> Read() const {
        std::vector<std::uint8_t> px(static_cast<std::size_t>(width_ * height_ * 4));
        glFinish();
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
        return px;
    }

private:
    int width_, height_;
    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
    bool videoStarted_ = false;
    std::string error_;
};

struct Rgba {
    int r, g, b, a;
};

inline Rgba At(const std::vector<std::uint8_t>& px, int width, int x, int y) {
    const std::size_t i = static_cast<std::size_t>((y * width + x) * 4);
    return {px[i], px[i + 1], px[i + 2], px[i + 3]};
}

}  // namespace ui_test
