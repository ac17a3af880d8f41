/*
 * Keeps one process-wide sink and hands it each event as a JSON object; with no sink installed the
 * event is dropped.
 */
#include "game/trace.hpp"

#include "engine/core/world.hpp"

namespace vexaroo {
namespace {
Trace::Sink& CurrentSink() {
    static Trace::Sink sink;
    return sink;
}
}  // namespace

void Trace::SetSink(Sink sink) { CurrentSink() = std::move(sink); }
void Trace::ClearSink() { CurrentSink() = nullptr; }
bool Trace::Enabled() { return static_cast<bool>(CurrentSink()); }

void Trace::Event(std::string_view name, nlohmann::json fields) {
    if (!Enabled()) return;
    // A bare value such as 5 becomes {"value": 5}, since the keys added below need an object.
    if (!fields.is_object()) fields = nlohmann::json{{"value", std::move(fields)}};
    const engine::World* world = engine::World::Current();
    fields["frame"] = world ? world->time().frameCount() : 0;
    fields["event"] = name;
    CurrentSink()(fields);
}

}  // namespace vexaroo
