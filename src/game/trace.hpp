#pragma once
// Game event trace: one JSON object per event, with at least "frame" and "event". The headless host
// prints them a line each with --trace; tests install a sink and read them. Off (no sink) costs one
// branch, so call sites may stay in shipping code.
#include <functional>
#include <string_view>

#include <nlohmann/json.hpp>

namespace vexaroo {

class Trace {
public:
    using Sink = std::function<void(const nlohmann::json&)>;
    static void SetSink(Sink sink);
    static void ClearSink();
    static bool Enabled();
    // Adds "frame" (the current world's frame count) and "event" to fields, then hands it to the sink.
    static void Event(std::string_view name, nlohmann::json fields = nlohmann::json::object());
};

}  // namespace vexaroo
