/*
 * Stores log records in one static guarded by a mutex and can echo them to stderr. Write checks
 * the enabled flag, trims a full store, appends the record and then echoes it. It does all this
 * under one lock, so lines from several threads come out in the same order in both places.
 */
#include "engine/core/log.hpp"

#include <cstdio>
#include <mutex>

namespace engine {
namespace {
constexpr std::size_t kMaxRecords = 4096;
struct LogState {
    std::mutex mutex;  // log lines may come from SDK worker threads
    bool enabled = true;
    bool echo = false;
    std::vector<LogRecord> records;
};
LogState& State() {
    static LogState state;
    return state;
}
const char* LevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
    }
    return "?";
}
}  // namespace

void Log::Write(LogLevel level, std::string_view message) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    if (!s.enabled) return;
    // At 4096 records the oldest 2048 go in one erase, so the vector's contents are shifted once
    // per 2048 writes and not on each one.
    if (s.records.size() >= kMaxRecords) s.records.erase(s.records.begin(), s.records.begin() + kMaxRecords / 2);
    s.records.push_back({level, std::string(message)});
    // A string_view need not end in a null character, so its length is passed as the precision.
    if (s.echo) std::fprintf(stderr, "[%s] %.*s\n", LevelName(level), static_cast<int>(message.size()), message.data());
}

void Log::SetEnabled(bool on) {
    std::lock_guard lock(State().mutex);
    State().enabled = on;
}
bool Log::Enabled() {
    std::lock_guard lock(State().mutex);
    return State().enabled;
}
void Log::SetEcho(bool on) {
    std::lock_guard lock(State().mutex);
    State().echo = on;
}
const std::vector<LogRecord>& Log::Records() { return State().records; }
void Log::ClearRecords() {
    std::lock_guard lock(State().mutex);
    State().records.clear();
}
bool Log::Contains(std::string_view fragment, LogLevel level) {
    std::lock_guard lock(State().mutex);
    for (const LogRecord& r : State().records)
        if (r.level == level && r.message.find(fragment) != std::string::npos) return true;
    return false;
}

}  // namespace engine
