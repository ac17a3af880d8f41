/*
 * Translates between script text and input steps in both directions. Reading cuts the text into
 * lines, drops comments, splits each line into words and lets its first word choose the form the
 * rest must have; the first bad line ends the parse with its file and number. Writing turns one
 * raw event into one line of the same grammar. Both directions share the key and button tables, so
 * a name is spelled the same either way. Nothing here plays a step: the result is a list of steps
 * that own their strings.
 */
#include "content/input_script.hpp"

#include <array>
#include <charconv>
#include <cstdio>
#include <fstream>
#include <sstream>

namespace vexaroo {
namespace {

using engine::InputEvent;
using engine::KeyCode;

// Searched in both directions. The "none" entry only serves writing: reading skips it, so a script
// cannot press it.
constexpr std::array<std::pair<std::string_view, KeyCode>, 9> kNamedKeys{{
    {"escape", KeyCode::Escape},
    {"space", KeyCode::Space},
    {"return", KeyCode::Return},
    {"left", KeyCode::Left},
    {"right", KeyCode::Right},
    {"up", KeyCode::Up},
    {"down", KeyCode::Down},
    {"f11", KeyCode::F11},
    {"none", KeyCode::None},
}};
// A letter's place here is its distance from KeyCode::A, so the key codes of the letters must
// follow each other in this order.
constexpr std::array<std::string_view, 26> kLetters{"a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k", "l", "m",
                                                    "n", "o", "p", "q", "r", "s", "t", "u", "v", "w", "x", "y", "z"};
// The index is the button number carried in the event's id: "middle" is 2.
constexpr std::array<std::string_view, 3> kButtons{"left", "right", "middle"};

// The words are views into the line, valid only while the script text lives. The carriage return
// counts as a space, so files with Windows line ends parse the same: "tap  BtnSkin\r" gives "tap"
// and "BtnSkin". With no quoting, a name or path cannot contain a space.
std::vector<std::string_view> Words(std::string_view line) {
    std::vector<std::string_view> out;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
        std::size_t j = i;
        while (j < line.size() && line[j] != ' ' && line[j] != '\t' && line[j] != '\r') ++j;
        // Trailing blanks leave j equal to i, and no empty word is added.
        if (j > i) out.push_back(line.substr(i, j - i));
        i = j;
    }
    return out;
}

bool Number(std::string_view w, float& out) {
    auto [p, ec] = std::from_chars(w.data(), w.data() + w.size(), out);
    // The whole word must be consumed, so "12px" fails. from_chars also accepts "nan" and "inf":
    // out == out is false for the first, and the bounds stop the second.
    return ec == std::errc() && p == w.data() + w.size() && out == out && out > -1e7f && out < 1e7f;
}
// Whole numbers from 0 up to the largest int; a larger one is reported by from_chars as out of
// range and refused, and "1.5" fails because the parse stops at the point.
bool Count(std::string_view w, int& out) {
    auto [p, ec] = std::from_chars(w.data(), w.data() + w.size(), out);
    return ec == std::errc() && p == w.data() + w.size() && out >= 0;
}

std::string Fmt(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.9g", static_cast<double>(v));  // enough digits to read back the same float
    return buf;
}

// Parses one non-empty line; an empty result with a reason in why when it is not a step.
std::optional<ScriptStep> ParseLine(const std::vector<std::string_view>& w, std::string& why) {
    using K = ScriptStep::Kind;
    // The lambdas below fill this one step by reference, so each verb's branch sets its kind and
    // fields and then returns it.
    ScriptStep s;
    const std::string_view verb = w[0];
    const std::size_t n = w.size();
    // Reads two words as X and Y starting at index at. The length test comes first, so a short
    // line fails without reading past the words.
    auto point = [&](std::size_t at, engine::Vector2& out) { return n > at + 1 && Number(w[at], out.x) && Number(w[at + 1], out.y); };
    // Shared by the four finger verbs. The finger number is required; a position is required when
    // needsPoint is set and otherwise optional, but half a position is an error: "up 0 540" is
    // refused.
    auto rawFinger = [&](InputEvent::Kind kind, bool needsPoint) -> std::optional<ScriptStep> {
        int finger = 0;
        s.kind = K::Event;
        s.event = {kind, 0, kind == InputEvent::Kind::Down || kind == InputEvent::Kind::Move, {0, 0}};
        if (n < 2 || !Count(w[1], finger)) {
            why = "'" + std::string(verb) + "' takes a finger number first";
            return std::nullopt;
        }
        s.event.id = finger;
        if (needsPoint || n > 2) {
            if (n != 4 || !point(2, s.event.position)) {
                why = "'" + std::string(verb) + "' takes FINGER X Y";
                return std::nullopt;
            }
        } else if (kind == InputEvent::Kind::Up) {
            // "up 0" and "up 0 540 960" become different kinds, so a lift without a position is
            // not mistaken for one at 0, 0.
            s.event.kind = InputEvent::Kind::UpHere;
        }
        return s;
    };
    if (verb == "down") return rawFinger(InputEvent::Kind::Down, true);
    if (verb == "move") return rawFinger(InputEvent::Kind::Move, true);
    if (verb == "up") return rawFinger(InputEvent::Kind::Up, false);
    if (verb == "cancel") {
        auto c = rawFinger(InputEvent::Kind::Cancel, false);
        // The shared reader would let a position through, which cancel does not have.
        if (c && n != 2) {
            why = "'cancel' takes only a finger number";
            return std::nullopt;
        }
        return c;
    }
    if (verb == "pointer") {
        s.kind = K::Event;
        s.event = {InputEvent::Kind::MouseMove, 0, false, {0, 0}};
        if (n != 3 || !point(1, s.event.position)) {
            why = "'pointer' takes X Y";
            return std::nullopt;
        }
        return s;
    }
    if (verb == "mouse") {
        s.kind = K::Event;
        // The id starts at -1 and stays there when the name matches no button, which the check
        // after the loop turns into an error.
        s.event = {InputEvent::Kind::MouseButton, -1, false, {0, 0}};
        // The n == 3 test in the loop condition keeps w[1] from being read on a line that is too
        // short.
        for (std::size_t b = 0; n == 3 && b < kButtons.size(); ++b)
            if (w[1] == kButtons[b]) s.event.id = static_cast<int>(b);
        if (n != 3 || s.event.id < 0 || (w[2] != "down" && w[2] != "up")) {
            why = "'mouse' takes left, right or middle, then down or up";
            return std::nullopt;
        }
        s.event.down = w[2] == "down";
        return s;
    }
    if (verb == "key") {
        // A missing name and an unknown one both end as None; the word count then picks the
        // message.
        const KeyCode key = n >= 2 ? KeyFromScriptName(w[1]) : KeyCode::None;
        if (key == KeyCode::None) {
            why = n >= 2 ? "unknown key '" + std::string(w[1]) + "'" : "'key' takes a key name";
            return std::nullopt;
        }
        // A bare name is a complete press and release, its own step kind; with "down" or "up" it
        // is a single raw event, the form FormatScriptEvent writes.
        if (n == 2) {
            s.kind = K::KeyPress;
            s.event = {InputEvent::Kind::Key, static_cast<int>(key), true, {0, 0}};
            return s;
        }
        if (n != 3 || (w[2] != "down" && w[2] != "up")) {
            why = "'key' takes a key name, then nothing, down or up";
            return std::nullopt;
        }
        s.kind = K::Event;
        s.event = {InputEvent::Kind::Key, static_cast<int>(key), w[2] == "down", {0, 0}};
        return s;
    }
    if (verb == "tap") {
        // Two numbers make a point; a single word is always a path, even when it is a number. "tap
        // 540 960" is a point, "tap 540" looks for an element named 540.
        if (n == 3 && point(1, s.from)) {
            s.kind = K::TapAt;
            return s;
        }
        if (n != 2) {
            why = "'tap' takes an element path or X Y";
            return std::nullopt;
        }
        s.kind = K::TapPath;
        s.name = std::string(w[1]);
        return s;
    }
    if (verb == "drag") {
        s.kind = K::Drag;
        // Stays when the sixth word is left out; Count overwrites it otherwise, and 0 is refused
        // because the move needs at least one frame.
        s.frames = 10;
        if ((n != 5 && n != 6) || !point(1, s.from) || !point(3, s.to) || (n == 6 && (!Count(w[5], s.frames) || s.frames < 1))) {
            why = "'drag' takes X1 Y1 X2 Y2 and a number of frames from 1";
            return std::nullopt;
        }
        return s;
    }
    if (verb == "wait") {
        // "wait 0" is accepted, unlike a drag or limit of 0 frames.
        if (n == 2 && Count(w[1], s.frames)) {
            s.kind = K::Wait;
            return s;
        }
        if (n == 3 && (w[1] == "screen" || w[1] == "usable" || w[1] == "unusable")) {
            s.kind = w[1] == "screen" ? K::WaitScreen : w[1] == "usable" ? K::WaitUsable : K::WaitUnusable;
            s.name = std::string(w[2]);
            return s;
        }
        why = "'wait' takes a number of frames, or screen NAME, usable PATH, unusable PATH";
        return std::nullopt;
    }
    if (verb == "limit") {
        // The limit travels in frames, the same field that holds the length of a wait or drag.
        if (n != 2 || !Count(w[1], s.frames) || s.frames < 1) {
            why = "'limit' takes a number of frames from 1";
            return std::nullopt;
        }
        s.kind = K::Limit;
        return s;
    }
    if ((verb == "background" || verb == "foreground") && n == 1) {
        s.kind = verb == "background" ? K::Background : K::Foreground;
        return s;
    }
    why = "unknown step '" + std::string(verb) + "'";
    return std::nullopt;
}

}  // namespace

// Names are case-sensitive: "c" gives KeyCode::A + 2, "C" gives None. Callers take None as
// failure, which is why the table's own None entry is passed over.
KeyCode KeyFromScriptName(std::string_view name) {
    for (const auto& [text, key] : kNamedKeys)
        if (text == name && key != KeyCode::None) return key;
    for (std::size_t i = 0; i < kLetters.size(); ++i)
        if (kLetters[i] == name) return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + static_cast<int>(i));
    return KeyCode::None;
}

std::string_view ScriptNameOfKey(KeyCode key) {
    for (const auto& [text, k] : kNamedKeys)
        if (k == key) return text;
    // The reverse of the letter lookup above: the distance from A is the index, and a key outside
    // 0 to 25 is not a letter.
    const int letter = static_cast<int>(key) - static_cast<int>(KeyCode::A);
    if (letter >= 0 && letter < static_cast<int>(kLetters.size())) return kLetters[static_cast<std::size_t>(letter)];
    return "none";
}

std::optional<InputScript> ParseInputScript(std::string_view text, const std::string& file, std::string& error) {
    InputScript script;
    script.file = file;
    int lineNo = 0;
    std::size_t start = 0;
    // Each pass takes one line and moves start past its newline. Text that ends with a newline
    // yields one last empty line, where the loop breaks; empty text gives a script with no steps.
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        // Counted before blank and comment lines are skipped, so the number in a message matches
        // the file.
        ++lineNo;
        start = end + 1;
        // A '#' cuts the line wherever it stands, even inside a word, so names cannot contain one.
        const std::size_t hash = line.find('#');
        if (hash != std::string_view::npos) line = line.substr(0, hash);
        const auto words = Words(line);
        if (words.empty()) {
            if (end == text.size()) break;
            continue;
        }
        std::string why;
        auto step = ParseLine(words, why);
        if (!step) {
            // Reads like "run.txt:3: 'pointer' takes X Y". The steps parsed so far are dropped.
            error = file + ":" + std::to_string(lineNo) + ": " + why;
            return std::nullopt;
        }
        step->line = lineNo;
        // Rebuilt from the words, so messages show the step with single spaces and without its
        // comment.
        std::string written;
        for (std::string_view w : words) written += (written.empty() ? "" : " ") + std::string(w);
        step->text = std::move(written);
        script.steps.push_back(std::move(*step));
        if (end == text.size()) break;
    }
    return script;
}

std::optional<InputScript> LoadInputScript(const std::string& path, std::string& error) {
    // Binary mode leaves line ends as they are; the word splitter drops the carriage returns.
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot read the script " + path;
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    // The temporary string lives until the parse returns, and the steps hold copies, so no view
    // into it remains.
    return ParseInputScript(text.str(), path, error);
}

// The lines must stay readable by ParseLine: a new event kind needs a case here and a form there.
std::string FormatScriptEvent(const InputEvent& e) {
    const std::string finger = std::to_string(e.id);
    const std::string at = Fmt(e.position.x) + " " + Fmt(e.position.y);
    switch (e.kind) {
        case InputEvent::Kind::Down: return "down " + finger + " " + at;
        case InputEvent::Kind::Move: return "move " + finger + " " + at;
        case InputEvent::Kind::Up: return "up " + finger + " " + at;
        case InputEvent::Kind::UpHere: return "up " + finger;
        case InputEvent::Kind::Cancel: return "cancel " + finger;
        case InputEvent::Kind::Key:
            return "key " + std::string(ScriptNameOfKey(static_cast<KeyCode>(e.id))) + (e.down ? " down" : " up");
        case InputEvent::Kind::MouseButton: {
            const std::string button = e.id >= 0 && e.id < static_cast<int>(kButtons.size())
                                           ? std::string(kButtons[static_cast<std::size_t>(e.id)])
                                           : "left";
            return "mouse " + button + (e.down ? " down" : " up");
        }
        case InputEvent::Kind::MouseMove: return "pointer " + at;
    }
    // Reached only for a kind the switch does not list. The parser takes the line as a comment, so
    // it plays nothing.
    return "# ?";
}

// Written by hand, so a change to the verbs or to the default of 10 drag frames in ParseLine has
// to be repeated here.
const char* InputScriptHelp() {
    return "Input scripts (--script FILE, written by --record FILE): one step a line, '#' starts a comment.\n"
           "  tap PATH              wait until the element is shown and clickable, then tap its centre\n"
           "  tap X Y               tap at a point (pixels of a 1080 x 1920 screen, origin bottom-left)\n"
           "  drag X1 Y1 X2 Y2 [N]  press, move over N frames (default 10), lift\n"
           "  key NAME              press and release: escape space return left right up down f11 a-z\n"
           "  wait N                let N frames (1/60 s each) pass\n"
           "  wait screen NAME      until a screen is shown: UiMainLobby ShopCharacter LuckyWheel UiWin\n"
           "                        UiLose PopupChestKey PopupRewardEndGame UISetting\n"
           "  wait usable PATH      until the control is shown and can be pressed\n"
           "  wait unusable PATH    until the control cannot be pressed (or is hidden)\n"
           "  background            the game leaves the foreground; foreground: it returns\n"
           "  limit N               later waits and taps give up after N frames (default 600)\n"
           "  raw events, each on the frame it is met (what --record writes):\n"
           "  down F X Y, move F X Y, up F [X Y], cancel F, key NAME down|up,\n"
           "  mouse left|right|middle down|up, pointer X Y\n"
           "PATH is an element's name or the end of its name path, e.g. BtnSkin or LuckyWheel/BtnClose.\n"
           "A step that cannot be done in time ends the game with exit code 2 and a message naming the line;\n"
           "headless, the game stops when the script has played out.\n";
}

}  // namespace vexaroo
