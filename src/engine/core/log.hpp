#pragma once
// Engine log: the one diagnostic channel of the game. The game manager switches it off at start so the
// shipped game is silent; tests switch it on and read what was written.
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info = 0, Warning = 1, Error = 2 };

struct LogRecord {
    LogLevel level;
    std::string message;
};

class Log {
public:
    static void Info(std::string_view message) { Write(LogLevel::Info, message); }
    static void Warning(std::string_view message) { Write(LogLevel::Warning, message); }
    static void Error(std::string_view message) { Write(LogLevel::Error, message); }
    static void Write(LogLevel level, std::string_view message);

    // Off: nothing is printed or recorded. Callers that build costly messages check Enabled() first.
    static void SetEnabled(bool on);
    static bool Enabled();
    // Echo to stderr (the headless game prints; tests keep quiet and only record).
    static void SetEcho(bool on);

    // Recorded lines, oldest first; bounded so a long run cannot grow without end.
    static const std::vector<LogRecord>& Records();
    static void ClearRecords();
    static bool Contains(std::string_view fragment, LogLevel level);
};

}  // namespace engine
