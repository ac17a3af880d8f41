#pragma once
// The host's command line (the game itself reads none).
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "content/game_host.hpp"
#include "prefs_tool.hpp"

namespace vexaroo::app {

enum class Command { Play, Sim, Prefs, Events, Notifications, Validate, Help };

struct CommandLine {
    Command command = Command::Play;
    HostOptions host;
    bool headless = false;
    bool trace = false;
    bool autopilot = true;           // headless: the autopilot plays unless --no-autopilot
    bool autopilotInWindow = false;  // window: only with --autopilot
    std::vector<std::string> screenshots;  // each FRAME:FILE
    std::optional<float> skill;            // how often the autopilot takes a right pickup
    // The autopilot's hand: a person's (reaction time, aim noise, own tap rate) or an exact machine's.
    // Unset: a person's in `sim`, an exact one elsewhere.
    std::optional<bool> typicalHand;
    std::optional<int> levels;             // stop after this many level results
    std::optional<float> adFill;           // the simulated advert network's fill, 0 to 1
    bool bonusVideo = false;               // autopilot: the win screen's bonus video instead of collect
    bool reviveWithVideo = false;          // autopilot: the lose screen's revive video instead of retry
    std::optional<std::int64_t> maxFrames;
    bool consentAnswerGiven = false;  // --consent named an answer; otherwise a window asks the player
    std::string script;  // an input script to play (--script)
    std::string record;  // where to write the session's input as a script (--record)
    std::optional<std::int64_t> levelFrames;  // sim: the most frames one level may take
    std::vector<std::string> rest;  // arguments of a tool command
    std::string notificationsNow;   // notifications: --now, "yyyy-MM-dd HH:mm:ss"; empty: the system clock
    std::vector<PrefsChange> prefsChanges;  // prefs --set KEY=VALUE / --unset KEY, in order
};

// Null with a message in error for bad arguments.
std::optional<CommandLine> ParseCommandLine(const std::vector<std::string>& args, std::string& error);
const char* UsageText();
// The usage and the input-script format (what --help prints).
std::string FullUsageText();

}  // namespace vexaroo::app
