// The Vexaroo executable: hosts the game headless (the desktop window comes with the front end) and
// offers two small tools over the saved data.
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "command_line.hpp"
#include "content/autopilot.hpp"
#include "content/game_host.hpp"
#include "engine/core/world.hpp"
#include "engine/prefs/prefs_location.hpp"
#include "engine/prefs/sqlite_pref_store.hpp"
#include "game/game_manager.hpp"
#include "game/trace.hpp"
#include "services/analytics_store.hpp"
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

int Play(const vexaroo::app::CommandLine& cl) {
    if (!cl.headless) std::cout << "vexaroo: no desktop window in this build yet; playing headless.\n";
    std::string error;
    auto host = vexaroo::GameHost::Create(cl.host, error);
    if (!host) {
        std::cerr << "vexaroo: " << error << "\n";
        return 2;
    }
    vexaroo::app::TracePrinter printer(cl.trace ? vexaroo::app::TracePrinter::Style::Json
                                                : vexaroo::app::TracePrinter::Style::Plain);
    vexaroo::Trace::SetSink([&printer](const nlohmann::json& e) { printer.Print(e); });
    host->Boot();
    if (cl.autopilot) {
        auto& pilot = host->world().CreateObject("Autopilot").AddComponent<vexaroo::Autopilot>();
        pilot.input = &host->input();
        host->world().DontDestroyOnLoad(pilot.gameObject());
    }
    // Without a window nothing else ends the run: a default limit keeps the headless game finite.
    const std::int64_t frames = cl.maxFrames.value_or(60 * 60);
    for (std::int64_t f = 0; f < frames; ++f) host->driver().Frame();
    vexaroo::Trace::ClearSink();
    if (!cl.trace) std::cout << "vexaroo: stopped after " << frames << " frames.\n";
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
        case vexaroo::app::Command::Play: return Play(*cl);
    }
    return 0;
}
