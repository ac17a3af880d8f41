// The window module: everything the desktop window needs (SDL2 window and input, the OpenGL renderer,
// Dear ImGui, SDL2_mixer), loaded by the executable only when a window is asked for. It is linked
// against none of the game's libraries: the executable exports them, so both sides share one engine,
// one game manager and one trace.
#include <array>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "../vexaroo/autopilot_setup.hpp"
#include "../vexaroo/command_line.hpp"
#include "../vexaroo/module_loader.hpp"
#include "../vexaroo/window_loader.hpp"
#include "content/game_content.hpp"
#include "content/game_host.hpp"
#include "engine/core/world.hpp"
#include "engine/media/audio_backend.hpp"
#include "economy/ui/ui_pause.hpp"
#include "game/game_manager.hpp"
#include "platform/audio_mixer_backend.hpp"
#include "platform/desktop_app.hpp"
#include "platform/promo_video_loader.hpp"
#include "platform/ui_drawer.hpp"

namespace {

int RunWindow(vexaroo::GameHost& host, const vexaroo::app::CommandLine& cl) {
    namespace pf = vexaroo::platform;
    pf::DesktopOptions o;
    for (const std::string& text : cl.screenshots) {
        if (auto request = pf::ParseScreenshotRequest(text)) o.screenshots.push_back(*request);
    }
    o.quitAfterScreenshots = !o.screenshots.empty();
    if (!o.screenshots.empty()) o.fixedDelta = 1.0f / 60.0f;  // the same pictures every run
    o.maxFrames = cl.maxFrames;
    o.autopilot = cl.autopilotInWindow;

    ::platform::UiDrawer ui;
    // The shop's skin icons wear the suit colours the runner's skins have.
    if (const auto& table = host.content().skinColours) {
        std::vector<std::array<float, 3>> colours;
        for (const auto& [skin, colour] : table->dictColorSkin) {
            const auto n = static_cast<std::size_t>(skin);
            if (colours.size() <= n) colours.resize(n + 1, {-1, -1, -1});
            colours[n] = {colour.r, colour.g, colour.b};
        }
        ::platform::RegisterSkinColours(ui.sprites(), std::move(colours));
    }
    ui.PrepareFonts();  // baked while the window opens
    o.uiInit = [&ui](SDL_Window* window, void* context) { ui.Init(window, static_cast<SDL_GLContext>(context)); };
    o.uiEvent = [&ui](const SDL_Event& e) {
        ui.ProcessEvent(e);
        return false;  // taps reach the game's own UI router as engine touches
    };
    // The promotion slots' videos play their frames in the window (headless they only change state),
    // decoded by a module opened the first time a video is shown.
    ::platform::PromoVideoLoader videos([](std::string& why) {
        return reinterpret_cast<::platform::PromoVideoOpen>(
            vexaroo::app::LoadModuleEntry(vexaroo::app::kVideoModuleFile, vexaroo::app::kVideoModuleEntry, why));
    });
    videos.Install();
    // The sound device opens after the first frame is shown (starting SDL's audio and finding a device
    // takes 10 ms with none, more with a sound server); what plays before waits for it.
    auto audio = std::make_unique<::platform::MixerAudioBackend>();
    ::platform::MixerAudioBackend* mixer = audio.get();  // the world owns it
    host.world().SetAudio(std::move(audio));
    int drawn = 0;
    auto openAudio = [&host, mixer] {
        if (mixer->Open())
            mixer->PreloadClipTable(host.content().dataDir + "/sounds.json");  // made on the bank's thread
        else
            std::cerr << "vexaroo: no sound device here, so the game plays without sound.\n";
    };
    o.uiPrepare = [&ui, &videos, mixer, &drawn, openAudio](engine::World& world, int w, int h) {
        if (drawn++ == 1) openAudio();  // the first frame is on the screen
        videos.Poll();
        mixer->Update();  // what waited for the device or the bank's thread starts now
        return ui.Prepare(world, w, h);
    };
    o.uiDraw = [&ui](engine::World&, int, int) { ui.Submit(); };
    o.uiShutdown = [&ui] { ui.Shutdown(); };
    o.onFocusChange = [&host](bool focused) { host.SetForeground(focused); };
    // Focus lost: the pause screen comes up; focus back: it stays until the player resumes (which
    // counts down), so the race never restarts under a hand that is not on the controls yet.
    o.onFocusPause = [&host](bool paused) {
        if (!paused) return;
        if (auto* pause = host.world().FindObjectOfType<vexaroo::UiPause>(true))
            pause->Open();
        else if (vexaroo::GameManager* gm = host.gameManager())
            gm->Pause();
    };

    if (o.autopilot) vexaroo::app::InstallAutopilot(host, cl);
    const int code = pf::RunDesktop(host, o);
    videos.Uninstall();
    // No window: the game goes on headless, with the headless stand-in that writes down what it plays.
    if (code == pf::kDesktopUnavailable) host.world().SetAudio(std::make_unique<engine::RecordingAudioBackend>());
    return code;
}

}  // namespace

static_assert(vexaroo::platform::kDesktopUnavailable == vexaroo::app::kWindowUnavailable);

extern "C" __attribute__((visibility("default"))) int vexaroo_play_in_window(vexaroo::GameHost& host,
                                                                             const vexaroo::app::CommandLine& cl) {
    return RunWindow(host, cl);
}
