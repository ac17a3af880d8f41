// The Vexaroo executable: hosts the game in a desktop window (or headless, where there is no display or
// when asked) and offers two small tools over the saved data.
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "command_line.hpp"
#include "content/autopilot.hpp"
#include "content/content_validation.hpp"
#include "content/game_content.hpp"
#include "content/game_host.hpp"
#include "engine/core/world.hpp"
#include "engine/prefs/prefs_location.hpp"
#include "engine/prefs/sqlite_pref_store.hpp"
#include "game/game_manager.hpp"
#include "game/trace.hpp"
#include "services/ads/sim_ad_network.hpp"
#include "services/analytics_store.hpp"
#include "platform/audio_mixer_backend.hpp"
#include "platform/desktop_app.hpp"
#include "platform/ui_drawer.hpp"
#include "sim.hpp"
#include "trace_printer.hpp"

namespace {

int ListPrefs(const std::string& dataDir) {
    const std::filesystem::path file = std::filesystem::path(dataDir) / engine::kPrefsFileName;
    if (!std::filesystem::exists(file)) {
        std::cerr << "vexaroo prefs: no saved data at " << file.string() << "\n";
        return 2;
    }
    engine::SqlitePrefStore store(file.string());
    for (const auto& [key, value] : store.Listing()) std::cout << key << "=" << value << "\n";
    return 0;
}

int Validate(std::string dir) {
    if (dir.empty()) dir = vexaroo::DefaultDataDir();
    const vexaroo::ContentErrors errors = vexaroo::ValidateDataFolder(dir);
    for (const vexaroo::ContentError& e : errors.all()) std::cout << e.ToString() << "\n";
    if (!errors.empty()) {
        std::cout << errors.size() << (errors.size() == 1 ? " error" : " errors") << " in " << dir << "\n";
        return 2;
    }
    std::cout << dir << ": no errors\n";
    return 0;
}

vexaroo::Autopilot& InstallAutopilot(vexaroo::GameHost& host, const vexaroo::app::CommandLine& cl) {
    auto& pilot = host.world().CreateObject("Autopilot").AddComponent<vexaroo::Autopilot>();
    pilot.input = &host.input();
    pilot.skill = cl.skill;
    pilot.bonusVideo = cl.bonusVideo;
    pilot.reviveWithVideo = cl.reviveWithVideo;
    if (cl.host.seed) pilot.seed = *cl.host.seed;
    host.world().DontDestroyOnLoad(pilot.gameObject());
    return pilot;
}

// The window: returns kDesktopUnavailable when none can open (no display), so the caller goes headless.
int PlayInWindow(vexaroo::GameHost& host, const vexaroo::app::CommandLine& cl) {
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
    o.uiInit = [&ui](SDL_Window* window, void* context) { ui.Init(window, static_cast<SDL_GLContext>(context)); };
    o.uiEvent = [&ui](const SDL_Event& e) {
        ui.ProcessEvent(e);
        return false;  // taps reach the game's own UI router as engine touches
    };
    o.uiDraw = [&ui](engine::World& world, int w, int h) { ui.Draw(world, w, h); };
    o.uiShutdown = [&ui] { ui.Shutdown(); };
    o.onFocusPause = [&host](bool paused) {
        if (vexaroo::GameManager* gm = host.gameManager()) paused ? gm->Pause() : gm->Resume();
    };

    auto audio = std::make_unique<::platform::MixerAudioBackend>();
    if (audio->Open()) {
        audio->PreloadClipTable(host.content().dataDir + "/sounds.json");
        host.world().SetAudio(std::move(audio));
    }
    if (o.autopilot) InstallAutopilot(host, cl);
    return pf::RunDesktop(host, o);
}

int Play(const vexaroo::app::CommandLine& cl) {
    std::string error;
    vexaroo::HostOptions options = cl.host;
    options.window = !cl.headless;
    auto host = vexaroo::GameHost::Create(options, error);
    if (!host) {
        std::cerr << "vexaroo: " << error << "\n";
        return 2;
    }
    vexaroo::app::TracePrinter printer(cl.trace ? vexaroo::app::TracePrinter::Style::Json
                                                : vexaroo::app::TracePrinter::Style::Plain);
    host->Boot();
    if (cl.adFill)
        for (auto* network : host->world().FindObjectsOfType<vexaroo::SimAdNetwork>(true)) network->settings.SetFill(*cl.adFill);
    if (!cl.headless) {
        if (cl.trace) vexaroo::Trace::SetSink([&printer](const nlohmann::json& e) { printer.Print(e); });
        const int rc = PlayInWindow(*host, cl);
        if (rc != vexaroo::platform::kDesktopUnavailable) {
            vexaroo::Trace::ClearSink();
            return rc;
        }
        std::cout << "vexaroo: no display here, so the autopilot plays headless instead.\n";
        // Nobody can press an advert's close button now: adverts close by themselves again.
        for (auto* network : host->world().FindObjectsOfType<vexaroo::SimAdNetwork>(true))
            network->settings.closeByItself = true;
    }
    vexaroo::Trace::SetSink([&printer](const nlohmann::json& e) { printer.Print(e); });
    vexaroo::Autopilot* pilot = host->world().FindObjectOfType<vexaroo::Autopilot>();
    if (cl.autopilot && !pilot) pilot = &InstallAutopilot(*host, cl);
    // Without a window something must end the run: a number of level results, or a frame limit
    // (ten minutes of play when neither is given).
    const std::int64_t frames = cl.maxFrames.value_or(cl.levels ? std::int64_t{60} * 60 * 60 : 60 * 60 * 10);
    std::int64_t f = 0;
    for (; f < frames; ++f) {
        host->driver().Frame();
        if (cl.levels && pilot && pilot->results() >= *cl.levels) break;
    }
    vexaroo::Trace::ClearSink();
    if (!cl.trace) {
        std::cout << "vexaroo: stopped after " << f << " frames";
        if (pilot) std::cout << " and " << pilot->results() << " level results";
        std::cout << ".\n";
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    auto cl = vexaroo::app::ParseCommandLine(args, error);
    if (!cl) {
        std::cerr << "vexaroo: " << error << "\n";
        return 2;
    }
    switch (cl->command) {
        case vexaroo::app::Command::Help: std::cout << vexaroo::app::UsageText(); return 0;
        case vexaroo::app::Command::Prefs: return ListPrefs(cl->host.dataDir);
        case vexaroo::app::Command::Events:
            return vexaroo::PrintRecordedEvents(cl->host.dataDir, std::cout, std::cerr);
        case vexaroo::app::Command::Sim: return vexaroo::app::RunSimulation(*cl);
        case vexaroo::app::Command::Validate: return Validate(cl->host.contentDir);
        case vexaroo::app::Command::Play: return Play(*cl);
    }
    return 0;
}
