/*
 * Turns the argument list into a CommandLine, or into nothing with a message in error. A leading
 * command word picks the mode; notifications and validate handle their own arguments and return
 * early, while play, sim, prefs and events share one loop over the options. There, an option that
 * needs a value takes it through the value lambda, which moves the shared index on, and parsing
 * stops at the first bad argument. Small helpers read numbers and dates strictly and test
 * screenshot paths on disk before a run starts.
 */
#include "command_line.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <type_traits>

#include <unistd.h>

#include "content/input_script.hpp"
#include "foundation/date_time.hpp"

namespace vexaroo::app {
namespace {
// The text must be used up to its last character, so "12x", an empty text and " 5" fail, as does a
// number too big for T. Narrower ranges are left to the caller. Do not use out after a false
// return: for "12x" it already holds 12.
template <class T>
bool ParseNumber(const std::string& text, T& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    if (ec != std::errc() || ptr != end) return false;
    // from_chars reads "nan" and "inf" as numbers; no option of ours takes them.
    if constexpr (std::is_floating_point_v<T>) return std::isfinite(out);
    return true;
}

// Why a screenshot cannot be written to file, or empty: found before the first frame, not when the
// frame comes round after a long run.
std::string ScreenshotFileProblem(const std::string& file) {
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::path path(file);
    if (fs::is_directory(path, ec)) return "'" + file + "' is a folder";
    // A bare name such as shot.png has an empty parent path, so the current folder is tested in
    // its place.
    const fs::path folder = path.parent_path().empty() ? fs::path(".") : path.parent_path();
    if (!fs::is_directory(folder, ec)) return "the folder '" + folder.string() + "' does not exist";
    if (::access(folder.c_str(), W_OK) != 0) return "the folder '" + folder.string() + "' cannot be written";
    // A file that does not exist yet passes on the folder check alone; one that does needs its own
    // write permission, which a writable folder does not give.
    if (fs::exists(path, ec) && ::access(path.c_str(), W_OK) != 0) return "'" + file + "' cannot be written";
    return {};
}

// "2026-01-31T08:00:00", the same with a space, or the game's own stored form "01/31/2026 08:00:00".
std::optional<LocalDateTime> ParseNow(const std::string& text) {
    LocalDateTime t;
    char sep = 0;
    char tail = 0;
    // Seven conversions mean the text ended right after the seconds. A trailing character, as in
    // 2026-01-31T08:00:00Z, fills tail and makes the count eight, so this form refuses it. sep
    // takes any character and is narrowed to T or a space afterwards.
    if (std::sscanf(text.c_str(), "%4d-%2d-%2d%c%2d:%2d:%2d%c", &t.year, &t.month, &t.day, &sep, &t.hour, &t.minute,
                    &t.second, &tail) == 7 &&
        (sep == 'T' || sep == ' ') && IsValid(t))
        return t;
    return ParseDateTime(text);
}
}  // namespace

// Nothing ties this text to the parser, so a new option or a changed range or default has to be
// edited here as well. The 0.95 given for sim, for one, is kTypicalSkill.
const char* UsageText() {
    return "usage: vexaroo [options]            play the game\n"
           "       vexaroo prefs --data-dir DIR  list saved preferences, key=value, sorted by key (reads only;\n"
           "                                     a damaged file is reported, exit code 1)\n"
           "       vexaroo prefs --data-dir DIR --set KEY=VALUE --unset KEY\n"
           "                                     change saved preferences through the game's own store (both\n"
           "                                     repeatable, written together); VALUE takes the key's type\n"
           "                                     (stored or known to the game) or says it: int:N, float:X,\n"
           "                                     text:T; refused with exit code 2 while the game runs on DIR\n"
           "       vexaroo events --data-dir DIR list recorded analytics events, one a line (reads only)\n"
           "       vexaroo notifications --data-dir DIR [--now \"yyyy-MM-dd HH:mm:ss\"]\n"
           "                                     list the scheduled reminders, marking delivered those whose\n"
           "                                     time has passed (at --now, default: now);\n"
           "                                     refused with exit code 2 while the game runs on DIR\n"
           "       vexaroo sim --levels N --seed S --skill P   play N levels headless with the autopilot\n"
           "                                     and print a table per display level: a typical player\n"
           "                                     (--hand typical, --skill 0.95) unless told otherwise;\n"
           "                                     a level that takes more than --level-frames N\n"
           "                                     (default 10800) stops it with exit code 1\n"
           "       vexaroo validate [DIR]        check a designer data folder (default: the game's own) and\n"
           "                                     list every error found\n"
           "\n"
           "options:\n"
           "  --headless             no window, display or sound device; fixed frames of 1/60 s, as fast\n"
           "                         as the machine allows (also what runs when no window can open)\n"
           "  --data-dir DIR         where saved data, analytics records and caches go\n"
           "                         (default: the game's folder in the user's data home)\n"
           "  --content DIR          load the designer data from DIR instead of the game's own\n"
           "  --seed N               seed of every random draw of the run\n"
           "  --max-frames N         stop after N frames\n"
           "  --network on|off|system what network reachability reports (headless default: on)\n"
           "  --trace                one JSON object per line on standard output for each game event\n"
           "                         (without it: a plain line per event, leaving out the screen's text\n"
           "                         changes, controls and top bar: ui_text, ui_button, top_bar)\n"
           "  --trace-saves          with --trace: also a \"saved\" event (key, value) for each change once it\n"
           "                         has reached the preference file (scripts/kill_soak checks these)\n"
           "  --no-autopilot         headless: do not play; only run the frames\n"
           "  --autopilot [SKILL]    let the autopilot play (in the window too); SKILL 0 to 1 is how often\n"
           "                         it takes a pickup whose form passes the trap ahead (default 1)\n"
           "  --hand typical|exact   autopilot: a person's hand (reacts in about 0.45 s, stops a third of\n"
           "                         a unit off, taps the duel 5 to 7.5 times a second, stops the force\n"
           "                         bar within a tenth of a second of the centre) or an exact one\n"
           "                         (default: typical in sim, exact elsewhere)\n"
           "  --levels N             stop after N level results\n"
           "  --ads FILL             fill of the simulated advert network, 0 to 1\n"
           "  --bonus-video          autopilot: watch the win screen's bonus video instead of collecting\n"
           "  --revive-video         autopilot: watch the revive video on the lose screen instead of retrying\n"
           "  --screenshot FRAME:FILE save a PNG of that frame; repeatable; the game closes after the last\n"
           "  --fast-start           the splash passes at once (no 5 s loading bar, no fade)\n"
           "  --promo-server ADDRESS the cross-promotion server, http(s)://HOST[:PORT] or file:///FOLDER\n"
           "                         (default: the promo/ folder of the designer data)\n"
           "  --installed LIST       package ids, comma-separated, that count as installed here\n"
           "  --consent LIST         the stand-in consent service, comma-separated: form (the region needs a\n"
           "                         consent form; default: none), update-error, form-error, and the answer\n"
           "                         to the form: consent (default headless), do-not-consent, dismiss (closed\n"
           "                         without a decision), ask (the player answers; default in a window)\n"
           "  --script FILE          play an input script (format below) through the game's input\n"
           "  --record FILE          write this session's input as such a script: the same --seed, data\n"
           "                         and script (with --no-autopilot) replay the same session\n"
           "  --now TIME             the wall clock at start, 2026-01-31T08:00:00; it then runs with the\n"
           "                         frames, so cooldowns and new days can be tried headless\n"
           "  --help                 this text\n"
           "\n"
           "A saved preference the game reads and no option sets: remote_config.url (text), the address\n"
           "remote configuration is fetched from instead of the files (set it with vexaroo prefs).\n"
           "\n"
           "Bad arguments or bad designer data: one message on standard error and exit code 2.\n";
}

// UsageText gives a C string, so it is wrapped first to make + join text.
std::string FullUsageText() { return std::string(UsageText()) + "\n" + InputScriptHelp(); }

// args must start after the program name, since args[0] is compared with the command words. A
// repeated single-value option keeps its last value, while --screenshot, --installed, --set and
// --unset add up. error is written only on failure, so test the result and not the message.
std::optional<CommandLine> ParseCommandLine(const std::vector<std::string>& args, std::string& error) {
    CommandLine cl;
    cl.host.startup.fastStart = false;  // the game shows its designed splash unless asked not to
    // The next argument to read: 0 for plain play, which has no command word, and 1 once a word
    // was taken.
    std::size_t i = 0;
    if (!args.empty() && args[0] == "prefs") {
        cl.command = Command::Prefs;
        i = 1;
    } else if (!args.empty() && args[0] == "events") {
        cl.command = Command::Events;
        i = 1;
    } else if (!args.empty() && args[0] == "notifications") {
        cl.command = Command::Notifications;
        for (std::size_t k = 1; k < args.size(); ++k) {
            const bool hasValue = k + 1 < args.size();
            if (args[k] == "--data-dir" && hasValue) {
                cl.host.dataDir = args[++k];
            } else if (args[k] == "--now" && hasValue) {
                // Kept as text and not checked here, unlike the general --now below, which is
                // converted at once.
                cl.notificationsNow = args[++k];
            } else {
                error = "notifications takes --data-dir DIR and --now \"yyyy-MM-dd HH:mm:ss\", not '" + args[k] + "'";
                return std::nullopt;
            }
        }
        // This branch returns before the shared default at the end, so it fills in the folder
        // itself.
        if (cl.host.dataDir.empty()) cl.host.dataDir = DefaultSavedDataDir();
        return cl;
    } else if (!args.empty() && args[0] == "sim") {
        cl.command = Command::Sim;
        // Nothing in the option loop sets this back to false, so sim is headless whatever follows.
        cl.headless = true;
        i = 1;
    } else if (!args.empty() && args[0] == "validate") {
        cl.command = Command::Validate;
        // One optional folder; the game's own data otherwise.
        if (args.size() > 2) {
            error = "validate takes at most one data folder";
            return std::nullopt;
        }
        if (args.size() == 2) cl.host.contentDir = args[1];
        return cl;
    }
    // Moves i onto the value it returns, so the loop's own step then reaches the next option. When
    // it returns nothing, error is already set and the caller can just return. A single dash
    // passes: --seed -1 gets as far as the number check and its more exact message.
    auto value = [&](const std::string& flag) -> std::optional<std::string> {
        // "--data-dir --headless" is a missing folder, not a folder named --headless (write ./--headless).
        if (i + 1 >= args.size() || args[i + 1].starts_with("--")) {
            error = flag + " needs a value";
            return std::nullopt;
        }
        return args[++i];
    };
    for (; i < args.size(); ++i) {
        // Bound to the element and not to i, so it still names the option after value has moved i
        // on.
        const std::string& a = args[i];
        // Replaces the command word, and later arguments are not looked at; a bad one before it
        // has already ended the parse.
        if (a == "--help" || a == "-h") {
            cl.command = Command::Help;
            return cl;
        } else if (a == "--headless") {
            cl.headless = true;
        } else if (a == "--trace") {
            cl.trace = true;
        } else if (a == "--no-autopilot") {
            cl.autopilot = false;
        } else if (a == "--autopilot") {
            cl.autopilot = true;
            cl.autopilotInWindow = true;
            // An optional skill follows: how often it takes a right pickup.
            if (i + 1 < args.size() && !args[i + 1].starts_with("-")) {
                // A next word without a leading dash is taken as the skill, so --autopilot 0.8
                // uses two arguments and --autopilot fast is an error. With --autopilot -1 the -1
                // is left for the next round, which reports it as unknown.
                float skill = 0;
                if (!ParseNumber(args[i + 1], skill) || skill < 0 || skill > 1) {
                    error = "--autopilot takes a skill from 0 to 1, not '" + args[i + 1] + "'";
                    return std::nullopt;
                }
                cl.skill = skill;
                ++i;
            }
        } else if (a == "--skill") {
            auto v = value(a);
            float skill = 0;
            if (!v) return std::nullopt;
            // Both ends of the range are accepted. A NaN would pass these two comparisons, being
            // neither below 0 nor above 1; ParseNumber has already refused it.
            if (!ParseNumber(*v, skill) || skill < 0 || skill > 1) {
                error = "--skill takes a value from 0 to 1, not '" + *v + "'";
                return std::nullopt;
            }
            // The same field as the number after --autopilot, so the later of the two stands. Left
            // unset, InstallAutopilot uses 0.95 for sim and 1 otherwise.
            cl.skill = skill;
        } else if (a == "--levels") {
            auto v = value(a);
            int levels = 0;
            if (!v) return std::nullopt;
            if (!ParseNumber(*v, levels) || levels < 1) {
                error = "--levels takes a whole number of level results from 1, not '" + *v + "'";
                return std::nullopt;
            }
            cl.levels = levels;
        } else if (a == "--ads") {
            auto v = value(a);
            float fill = 0;
            if (!v) return std::nullopt;
            if (!ParseNumber(*v, fill) || fill < 0 || fill > 1) {
                error = "--ads takes the advert fill from 0 to 1, not '" + *v + "'";
                return std::nullopt;
            }
            cl.adFill = fill;
        } else if (a == "--promo-server") {
            auto v = value(a);
            if (!v) return std::nullopt;
            if (!v->starts_with("http://") && !v->starts_with("https://") && !v->starts_with("file://")) {
                error = "--promo-server takes an http://, https:// or file:// address, not '" + *v + "'";
                return std::nullopt;
            }
            cl.host.promo.serverAddress = *v;
        } else if (a == "--installed") {
            auto v = value(a);
            if (!v) return std::nullopt;
            // A missing comma counts as one at the end, so the last piece is handled like the
            // others. For "a,,b" from goes 0, 2, 3, 5: a is added, the empty piece at 2 is
            // skipped, b is added, and 5 is past the size of 4.
            std::size_t from = 0;
            while (from <= v->size()) {
                const std::size_t comma = std::min(v->find(',', from), v->size());
                if (comma > from) cl.host.promo.installedPackages.push_back(v->substr(from, comma - from));
                from = comma + 1;
            }
        } else if (a == "--trace-saves") {
            cl.host.traceSaves = true;
        } else if (a == "--fast-start") {
            cl.host.startup.fastStart = true;
        } else if (a == "--consent") {
            auto v = value(a);
            if (!v) return std::nullopt;
            ConsentSettings& consent = cl.host.startup.consent;
            std::size_t from = 0;
            // An empty piece is not skipped here as it is for --installed. "form," first sets the
            // form, then from is 5, equal to the size, and the empty item matches no name and is
            // an error.
            while (from <= v->size()) {
                const std::size_t comma = std::min(v->find(',', from), v->size());
                const std::string item = v->substr(from, comma - from);
                from = comma + 1;
                // The form, the two errors and the answer go to separate fields and can be
                // combined, as in form,ask. Of two answers the later stands.
                if (item == "form") consent.regionNeedsForm = true;
                else if (item == "update-error") consent.updateError = "the consent information could not be updated";
                else if (item == "form-error") consent.formError = "the consent form could not be loaded";
                else if (item == "consent") consent.answer = ConsentAnswerMode::Consent;
                else if (item == "do-not-consent") consent.answer = ConsentAnswerMode::DoNotConsent;
                else if (item == "dismiss") consent.answer = ConsentAnswerMode::Dismiss;
                else if (item == "ask") consent.answer = ConsentAnswerMode::Ask;
                else {
                    error = "--consent takes form, update-error, form-error, consent, do-not-consent, dismiss or "
                            "ask, comma-separated, not '" + item + "'";
                    return std::nullopt;
                }
                // Only the four answers count: --consent form alone leaves the flag false, so a
                // chosen answer can be told from the default.
                if (item == "consent" || item == "do-not-consent" || item == "dismiss" || item == "ask")
                    cl.consentAnswerGiven = true;
            }
        } else if (a == "--hand") {
            auto v = value(a);
            if (!v) return std::nullopt;
            if (*v != "typical" && *v != "exact") {
                error = "--hand takes typical or exact, not '" + *v + "'";
                return std::nullopt;
            }
            cl.typicalHand = *v == "typical";
        } else if (a == "--bonus-video") {
            cl.bonusVideo = true;
        } else if (a == "--revive-video") {
            cl.reviveWithVideo = true;
        } else if (a == "--screenshot") {
            auto v = value(a);
            if (!v) return std::nullopt;
            // The first colon splits, so the file name may hold more of them: 120:a:b.png is frame
            // 120 and file a:b.png.
            const std::size_t colon = v->find(':');
            std::int64_t frame = 0;
            // The npos test is needed besides the size test: npos + 1 wraps to 0, so a plain "120"
            // would otherwise pass as a frame without a file.
            if (colon == std::string::npos || colon + 1 >= v->size() || !ParseNumber(v->substr(0, colon), frame) ||
                frame < 0) {
                error = "--screenshot takes FRAME:FILE (a frame number, a colon, a PNG path), not '" + *v + "'";
                return std::nullopt;
            }
            if (const std::string problem = ScreenshotFileProblem(v->substr(colon + 1)); !problem.empty()) {
                error = "--screenshot cannot save " + *v + ": " + problem;
                return std::nullopt;
            }
            // Stored whole, so whoever uses it has to split it at the first colon again.
            cl.screenshots.push_back(*v);
        } else if (a == "--script" || a == "--record") {
            auto v = value(a);
            if (!v) return std::nullopt;
            // value lets an empty argument through, and an empty script or record is the same as
            // the option not being given.
            if (v->empty()) {
                error = a + " takes a file";
                return std::nullopt;
            }
            (a == "--script" ? cl.script : cl.record) = *v;
        } else if (a == "--now") {
            auto v = value(a);
            if (!v) return std::nullopt;
            const auto now = ParseNow(*v);
            if (!now) {
                error = "--now takes a date and time like 2026-01-31T08:00:00, not '" + *v + "'";
                return std::nullopt;
            }
            cl.host.nowSerialSeconds = ToSerialSeconds(*now);
        } else if (a == "--data-dir") {
            auto v = value(a);
            if (!v) return std::nullopt;
            cl.host.dataDir = *v;
        } else if (a == "--content") {
            auto v = value(a);
            if (!v) return std::nullopt;
            cl.host.contentDir = *v;
        } else if (a == "--seed") {
            auto v = value(a);
            // The type sets the range, so no comparison follows: 4294967296 overflows, and an
            // unsigned number takes no minus sign.
            std::uint32_t seed = 0;
            if (!v) return std::nullopt;
            if (!ParseNumber(*v, seed)) {
                error = "--seed takes a whole number from 0 to 4294967295, not '" + *v + "'";
                return std::nullopt;
            }
            cl.host.seed = seed;
        } else if (a == "--max-frames") {
            auto v = value(a);
            std::int64_t frames = 0;
            if (!v) return std::nullopt;
            // 0 is accepted here, while --levels and --level-frames start at 1.
            if (!ParseNumber(*v, frames) || frames < 0) {
                error = "--max-frames takes a whole number of frames, not '" + *v + "'";
                return std::nullopt;
            }
            cl.maxFrames = frames;
        } else if (a == "--level-frames") {
            auto v = value(a);
            std::int64_t frames = 0;
            if (!v) return std::nullopt;
            if (!ParseNumber(*v, frames) || frames < 1) {
                error = "--level-frames takes a whole number of frames from 1, not '" + *v + "'";
                return std::nullopt;
            }
            cl.levelFrames = frames;
        } else if (a == "--network") {
            auto v = value(a);
            if (!v) return std::nullopt;
            if (*v == "on") cl.host.network = NetworkMode::On;
            else if (*v == "off") cl.host.network = NetworkMode::Off;
            else if (*v == "system") cl.host.network = NetworkMode::System;
            else {
                error = "--network takes on, off or system, not '" + *v + "'";
                return std::nullopt;
            }
        } else if (cl.command == Command::Prefs && (a == "--set" || a == "--unset")) {
            auto v = value(a);
            if (!v) return std::nullopt;
            // The text is not split here: KEY=VALUE for --set, a bare KEY for --unset, with the
            // flag telling them apart. Command-line order is kept, which matters when a key is
            // named twice.
            cl.prefsChanges.push_back({a == "--unset", *v});
        } else {
            // Command words count only in first place, so in "--trace sim" the word sim ends up
            // here.
            error = "unknown argument '" + a + "' (see --help)";
            return std::nullopt;
        }
    }
    // Comes after the loop so that a given --data-dir wins. Play and sim are left out: without the
    // option their dataDir goes to the host as it is.
    if ((cl.command == Command::Prefs || cl.command == Command::Events) && cl.host.dataDir.empty())
        cl.host.dataDir = DefaultSavedDataDir();
    return cl;
}

}  // namespace vexaroo::app
