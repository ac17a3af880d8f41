// The Vexaroo executable: hosts the game in a desktop window (or headless, where there is no display or
// when asked) and offers two small tools over the saved data.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "command_line.hpp"
#include "display_check.hpp"
#include "content/autopilot.hpp"
#include "content/content_validation.hpp"
#include "content/game_content.hpp"
#include "content/game_host.hpp"
#include "content/input_recorder.hpp"
#include "content/input_script.hpp"
#include "content/script_player.hpp"
#include "engine/input/input.hpp"
#include "engine/core/world.hpp"
#include "engine/prefs/prefs_location.hpp"
#include "engine/prefs/sqlite_pref_store.hpp"
#include "game/game_manager.hpp"
#include "game/trace.hpp"
#include "services/ads/sim_ad_network.hpp"
#include "services/analytics_store.hpp"
#include "services/startup/consent_information.hpp"
#include "autopilot_setup.hpp"
#include "notifications_tool.hpp"
#include "prefs_tool.hpp"
#include "sim.hpp"
#include "trace_printer.hpp"
#include "network_loader.hpp"
#include "window_loader.hpp"

namespace {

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

int Play(const vexaroo::app::CommandLine& cl) {
    std::string error;
    bool window = !cl.headless;
    if (window) {
        const std::string why = vexaroo::app::WhyNoDisplay(vexaroo::app::DisplayEnvironment::FromProcess());
        if (!why.empty()) {
            std::cout << "vexaroo: " << why << ", so the autopilot plays headless instead.\n" << std::flush;
            window = false;
        }
    }
    // The game takes no typed text, so X's input method needs no compose table: reading the locale's
    // (thousands of key sequences) was half of SDL's video start in the window. XCOMPOSEFILE is libX11's
    // own setting for it; one the player has set stays. Set here, before any thread starts.
    if (window) setenv("XCOMPOSEFILE", "/dev/null", 0);
    vexaroo::HostOptions options = cl.host;
    options.window = window;
    // In a window the player answers the consent form, unless the command line answers it.
    if (options.window && !cl.consentAnswerGiven) options.startup.consent.answer = vexaroo::ConsentAnswerMode::Ask;
    options.systemNetwork = &vexaroo::app::LoadSystemNetwork;
    auto host = vexaroo::GameHost::Create(options, error);
    if (!host) {
        std::cerr << "vexaroo: " << error << "\n";
        return 2;
    }
    std::optional<vexaroo::InputScript> script;
    if (!cl.script.empty()) {
        script = vexaroo::LoadInputScript(cl.script, error);
        if (!script) {
            std::cerr << "vexaroo: " << error << "\n";
            return 2;
        }
    }
    vexaroo::ScriptPlayer& player = host->script();
    if (script) player.Play(std::move(*script));
    std::unique_ptr<vexaroo::InputRecorder> recorder;
    if (!cl.record.empty()) recorder = std::make_unique<vexaroo::InputRecorder>(host->world().input());
    // The recording is written however the session ends.
    auto finish = [&](int rc) {
        std::string why;
        if (recorder && !recorder->Write(cl.record, why)) {
            std::cerr << "vexaroo: " << why << "\n";
            if (rc == 0) rc = 2;
        }
        if (player.failed()) {
            std::cerr << "vexaroo: " << player.error() << "\n";
            rc = 2;
        }
        return rc;
    };
    vexaroo::app::TracePrinter printer(cl.trace ? vexaroo::app::TracePrinter::Style::Json
                                                : vexaroo::app::TracePrinter::Style::Plain);
    host->Boot();
    if (cl.adFill)
        for (auto* network : host->world().FindObjectsOfType<vexaroo::SimAdNetwork>(true)) network->settings.SetFill(*cl.adFill);
    if (window) {
        if (cl.trace) vexaroo::Trace::SetSink([&printer](const nlohmann::json& e) { printer.Print(e); });
        const int rc = vexaroo::app::PlayInWindow(*host, cl);
        if (rc != vexaroo::app::kWindowUnavailable) {
            vexaroo::Trace::ClearSink();
            return finish(rc);
        }
        std::cout << "vexaroo: no window here, so the autopilot plays headless instead.\n" << std::flush;
        // Nobody can press an advert's close button now: adverts close by themselves again.
        for (auto* network : host->world().FindObjectsOfType<vexaroo::SimAdNetwork>(true))
            network->settings.closeByItself = true;
        // Nor answer a consent form.
        for (auto* consent : host->world().FindObjectsOfType<vexaroo::ConsentInformation>(true))
            if (consent->settings.answer == vexaroo::ConsentAnswerMode::Ask)
                consent->settings.answer = vexaroo::ConsentAnswerMode::Consent;
    }
    vexaroo::Trace::SetSink([&printer](const nlohmann::json& e) { printer.Print(e); });
    vexaroo::Autopilot* pilot = host->world().FindObjectOfType<vexaroo::Autopilot>();
    if (cl.autopilot && !pilot) pilot = &vexaroo::app::InstallAutopilot(*host, cl);
    // Without a window something must end the run: a number of level results, the end of the script,
    // or a frame limit (ten minutes of play when none is given).
    const std::int64_t frames = cl.maxFrames.value_or(cl.levels ? std::int64_t{60} * 60 * 60 : 60 * 60 * 10);
    std::int64_t f = 0;
    for (; f < frames; ++f) {
        host->driver().Frame();
        if (cl.levels && pilot && pilot->results() >= *cl.levels) break;
        if (player.playing() && (player.finished() || player.failed())) {
            ++f;
            break;
        }
    }
    vexaroo::Trace::ClearSink();
    if (!cl.trace) {
        std::cout << "vexaroo: stopped after " << f << " frames";
        if (pilot) std::cout << " and " << pilot->results() << " level results";
        std::cout << ".\n";
    }
    return finish(0);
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
        case vexaroo::app::Command::Help: std::cout << vexaroo::app::FullUsageText(); return 0;
        case vexaroo::app::Command::Prefs:
            return vexaroo::app::RunPrefsTool(cl->host.dataDir, cl->prefsChanges, std::cout, std::cerr);
        case vexaroo::app::Command::Events:
            return vexaroo::PrintRecordedEvents(cl->host.dataDir, std::cout, std::cerr);
        case vexaroo::app::Command::Notifications: {
            vexaroo::LocalDateTime now = vexaroo::Now();
            if (!cl->notificationsNow.empty()) {
                auto at = vexaroo::app::ParseIsoDateTime(cl->notificationsNow);
                if (!at) {
                    std::cerr << "vexaroo: --now takes \"yyyy-MM-dd HH:mm:ss\", not '" << cl->notificationsNow << "'\n";
                    return 2;
                }
                now = *at;
            }
            return vexaroo::app::ListNotifications(cl->host.dataDir, now, std::cout, std::cerr);
        }
        case vexaroo::app::Command::Sim: return vexaroo::app::RunSimulation(*cl);
        case vexaroo::app::Command::Validate: return Validate(cl->host.contentDir);
        case vexaroo::app::Command::Play: return Play(*cl);
    }
    return 0;
}
