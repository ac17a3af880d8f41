#include "platform/desktop_app.hpp"

#include <algorithm>
#include <iostream>

#include "content/game_host.hpp"
#include "engine/core/world.hpp"
#include "engine/render/camera.hpp"
#include "economy/ui/ui_desktop_settings.hpp"
#include "game/desktop_settings.hpp"
#include "platform/desktop_window.hpp"
#include "platform/fixed_tick.hpp"
#include "platform/renderer.hpp"
#include "platform/sdl_input.hpp"

namespace vexaroo::platform {
namespace {

bool IsPlayerInput(const SDL_Event& e) {
    switch (e.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP:
        case SDL_TEXTINPUT:
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
        case SDL_MOUSEMOTION:
        case SDL_MOUSEWHEEL:
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION: return true;
        default: return false;
    }
}

class DesktopLoop {
public:
    DesktopLoop(engine::World& world, const DesktopOptions& options)
        : world_(world), options_(options), input_(world.input()), taken_(options.screenshots.size(), false) {}

    int Run() {
        settings_ = DesktopSettings::Load(world_.prefs());
        WindowOptions wo;
        wo.title = options_.title;
        wo.width = options_.width;
        wo.height = options_.height;
        wo.vsync = options_.vsync;
        wo.msaaSamples = settings_.quality == RenderQuality::High ? 4 : 0;
        std::string error;
        renderer_.PrepareIcons();  // while the window and its context open
        if (!window_.Open(wo, error) || !renderer_.Init(error)) {
            std::cerr << "vexaroo: no desktop window (" << error << ")\n";
            renderer_.Shutdown();
            window_.Close();
            return kDesktopUnavailable;
        }
        Apply(settings_);
        // The settings screen's desktop rows change the window while it runs.
        if (auto* rows = world_.FindObjectOfType<UiDesktopSettings>(true)) {
            rows->onChanged = [this](const DesktopSettings& s) { Apply(s); };
            rows_ = rows->handleAs<UiDesktopSettings>();
        }
        // Pads plugged in now or later arrive as device events; without the subsystem there are none.
        if (SDL_WasInit(SDL_INIT_GAMECONTROLLER) == 0) SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER);
        if (options_.uiInit) options_.uiInit(window_.sdlWindow(), window_.glContext());

        int result = kDesktopOk;
        int pw = 1, ph = 1;
        FitToWindow(pw, ph);  // events already queued are measured against the window as it is
        const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
        const double drawPeriod = 1.0 / DrawCap();
        Uint64 last = SDL_GetPerformanceCounter();
        std::int64_t drawn = 0;
        while (running_) {
            const Uint64 now = SDL_GetPerformanceCounter();
            const auto measured = static_cast<float>(static_cast<double>(now - last) / frequency);
            last = now;
            const float frameTime = options_.fixedDelta.value_or(std::clamp(measured, 0.0f, options_.maxDelta));

            PollEvents();
            if (!running_) break;
            FitToWindow(pw, ph);
            input_.Update(frameTime);

            if (Frozen()) {
                tick_.Drop();
            } else {
                for (int ticks = tick_.Advance(frameTime); ticks > 0; --ticks) {
                    world_.Step(kLogicTick);
                    if (options_.afterStep) options_.afterStep(world_);
                }
            }
            const bool sceneChanged = renderer_.Prepare(world_, pw, ph);
            const bool uiChanged = !options_.uiPrepare || options_.uiPrepare(world_, pw, ph);
            if (sceneChanged || uiChanged || exposed_ || ScreenshotDue()) {
                renderer_.Draw();
                if (options_.uiDraw) options_.uiDraw(world_, pw, ph);
                if (!TakeScreenshots(pw, ph)) result = kDesktopScreenshotFailed;
                window_.Swap();
                exposed_ = false;
                if (options_.counts) ++options_.counts->shown;
            } else if (options_.counts) {
                ++options_.counts->unchanged;
            }

            ++drawn;
            if (options_.maxFrames && drawn >= *options_.maxFrames) break;
            if (options_.quitAfterScreenshots && !options_.screenshots.empty() && AllTaken()) break;
            // In the background there is nothing to show: wait for the player instead of spinning.
            if (Frozen()) SDL_WaitEventTimeout(nullptr, 100);
            else if (!options_.fixedDelta) WaitForDrawCap(now, drawPeriod, frequency);
        }
        if (UiDesktopSettings* rows = rows_.Get()) rows->onChanged = nullptr;
        if (options_.uiShutdown) options_.uiShutdown();
        renderer_.Shutdown();
        window_.Close();
        return result;
    }

private:
    // Quality's multisampling was chosen when the window opened; the rest applies at once.
    void Apply(const DesktopSettings& s) {
        settings_ = s;
        if (window_.fullscreen() != s.fullscreen) window_.SetFullscreen(s.fullscreen);
        SceneGather& scene = renderer_.scene();
        scene.maxParticlesPerEffect = s.quality == RenderQuality::Low ? 8 : 24;
        scene.lowDetailDistance = s.quality == RenderQuality::Low    ? 12.0f
                                  : s.quality == RenderQuality::High ? 60.0f
                                                                     : 25.0f;
        input_.SetSteeringSensitivity(s.steeringSensitivity);
    }

    int DrawCap() const {
        if (options_.maxDrawRate > 0) return options_.maxDrawRate;
        SDL_DisplayMode mode{};
        const int display = std::max(0, SDL_GetWindowDisplayIndex(window_.sdlWindow()));
        if (SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate > 0) return mode.refresh_rate;
        return 60;
    }

    // Sleeps off what is left of the frame's share of the draw cap. With vsync honoured the swap has
    // already waited for the display, and nothing is left.
    static void WaitForDrawCap(Uint64 frameStart, double period, double frequency) {
        const double spent = static_cast<double>(SDL_GetPerformanceCounter() - frameStart) / frequency;
        if (spent < period) SDL_Delay(static_cast<Uint32>((period - spent) * 1000.0));
    }

    bool Frozen() const { return unfocused_ && settings_.pauseOnFocusLoss && !options_.onFocusPause; }

    void FitToWindow(int& pw, int& ph) {
        int ww = 1, wh = 1;
        window_.WindowSize(ww, wh);
        window_.DrawableSize(pw, ph);
        pw = std::max(pw, 1);
        ph = std::max(ph, 1);
        input_.SetWindowSize(ww, wh, pw, ph);
        // Game code turns touches into world rays through the camera during the step: it must know the
        // size it is drawn at before the step, not after.
        if (engine::Camera* camera = engine::Camera::main(world_)) camera->SetScreenSize(pw, ph);
    }

    void PollEvents() {
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
            // What the window showed may be gone (uncovered, restored, shown again): draw it anew.
            if (e.type == SDL_WINDOWEVENT &&
                (e.window.event == SDL_WINDOWEVENT_EXPOSED || e.window.event == SDL_WINDOWEVENT_SHOWN ||
                 e.window.event == SDL_WINDOWEVENT_RESTORED))
                exposed_ = true;
            if (options_.uiEvent && options_.uiEvent(e) && IsPlayerInput(e)) continue;
            switch (input_.Translate(e)) {
                case DesktopAction::Quit: running_ = false; break;
                case DesktopAction::FocusLost: SetFocus(false); break;
                case DesktopAction::FocusGained: SetFocus(true); break;
                case DesktopAction::ToggleFullscreen:
                    settings_.fullscreen = !window_.fullscreen();
                    window_.SetFullscreen(settings_.fullscreen);
                    settings_.Save(world_.prefs());
                    if (UiDesktopSettings* rows = rows_.Get()) rows->Refresh();
                    break;
                case DesktopAction::Back:
                    if (options_.onBack) options_.onBack();
                    break;
                case DesktopAction::Tap:
                    if (options_.onTap) options_.onTap();
                    break;
                case DesktopAction::Resized: {
                    int pw = 1, ph = 1;
                    FitToWindow(pw, ph);  // the events after it in the queue happened at the new size
                    break;
                }
                case DesktopAction::None: break;
            }
        }
    }

    void SetFocus(bool focused) {
        if (focused == !unfocused_) return;
        unfocused_ = !focused;
        if (!focused) input_.ReleaseAll();
        if (settings_.pauseOnFocusLoss && options_.onFocusPause) options_.onFocusPause(!focused);
        if (options_.onFocusChange) options_.onFocusChange(focused);
    }

    bool ScreenshotDue() const {
        for (std::size_t i = 0; i < options_.screenshots.size(); ++i)
            if (!taken_[i] && world_.time().frameCount() >= options_.screenshots[i].frame) return true;
        return false;
    }

    bool AllTaken() const { return std::all_of(taken_.begin(), taken_.end(), [](bool t) { return t; }); }

    // A frame that never comes while the world is paused is taken at the first frame past it.
    bool TakeScreenshots(int pw, int ph) {
        bool ok = true;
        for (std::size_t i = 0; i < options_.screenshots.size(); ++i) {
            const ScreenshotRequest& r = options_.screenshots[i];
            if (taken_[i] || world_.time().frameCount() < r.frame) continue;
            taken_[i] = true;
            if (!SavePng(r.file, ReadFramebuffer(pw, ph))) {
                std::cerr << "vexaroo: could not write the screenshot " << r.file << "\n";
                ok = false;
            }
        }
        return ok;
    }

    engine::World& world_;
    const DesktopOptions& options_;
    SdlInput input_;
    DesktopWindow window_;
    Renderer renderer_;
    DesktopSettings settings_;
    FixedTick tick_;
    engine::Handle<UiDesktopSettings> rows_;  // the settings screen's desktop rows
    std::vector<bool> taken_;
    bool running_ = true;
    bool unfocused_ = false;
    bool exposed_ = false;  // the window must be drawn again whatever changed
};

}  // namespace

int RunDesktop(engine::World& world, const DesktopOptions& options) { return DesktopLoop(world, options).Run(); }

int RunDesktop(GameHost& host, const DesktopOptions& options) { return RunDesktop(host.world(), options); }

}  // namespace vexaroo::platform
