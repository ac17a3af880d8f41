/*
 * Walks the active part of the object tree once a frame and compares it with what was last
 * reported. seen_ keeps the last values by component address, and walk_ stamps the entries met on
 * this walk, so an entry with an older stamp was not in view and is dropped.
 */
#include "economy/ui/ui_trace_watcher.hpp"

#include <vector>

#include "engine/core/object.hpp"
#include "engine/ui/selectable.hpp"
#include "engine/ui/text.hpp"
#include "game/trace.hpp"

namespace vexaroo {
namespace {

constexpr std::string_view kScreensFolder = "Screens";

// The object that names the element's screen: a screen under "Screens", else a panel of the canvas.
engine::GameObject* ScreenOf(engine::GameObject& obj, engine::GameObject& root) {
    // Climbs until the parent is the root or the folder and returns the object just below it. In
    // root/Screens/Win/Panel/Btn that is Win, in root/UiTop/Coin it is UiTop; a climb that meets
    // neither gives null.
    engine::Transform* t = &obj.transform();
    while (t && t->parent()) {
        engine::Transform* parent = t->parent();
        if (&parent->gameObject() == &root || parent->gameObject().name() == kScreensFolder) return &t->gameObject();
        t = parent;
    }
    return nullptr;
}

}  // namespace

void UiTraceWatcher::LateUpdate() {
    if (!Trace::Enabled()) {
        // With the memory emptied, a sink that starts listening later is told everything in view
        // again.
        if (!seen_.empty()) seen_.clear();
        return;
    }
    ++walk_;
    for (engine::Transform* child : gameObject().transform().children()) Visit(child->gameObject());
    // What went out of view is told again when it comes back.
    for (auto it = seen_.begin(); it != seen_.end();) {
        if (it->second.walk != walk_)
            it = seen_.erase(it);
        else
            ++it;
    }
}

void UiTraceWatcher::Visit(engine::GameObject& obj) {
    // Returning here skips the whole subtree, so the entries below a hidden object keep their old
    // stamp and expire.
    if (!obj.activeInHierarchy()) return;
    if (auto* text = obj.GetComponent<engine::Text>(); text && text->enabled()) {
        auto [it, fresh] = seen_.try_emplace(text);
        if (fresh || it->second.text != text->text) {
            it->second.text = text->text;
            Emit("ui_text", obj, it->second);
        }
        it->second.walk = walk_;
    }
    if (auto* control = obj.GetComponent<engine::Selectable>()) {
        const bool usable = control->IsInteractable();
        auto [it, fresh] = seen_.try_emplace(control);
        // A new entry starts with usable false, so without fresh a control first seen disabled
        // would never be reported.
        if (fresh || it->second.usable != usable) {
            it->second.usable = usable;
            Emit("ui_button", obj, it->second);
        }
        it->second.walk = walk_;
    }
    for (engine::Transform* child : obj.transform().children()) Visit(child->gameObject());
}

void UiTraceWatcher::Emit(const char* event, engine::GameObject& obj, const Seen& seen) {
    engine::GameObject* screen = ScreenOf(obj, gameObject());
    std::string path;
    // Built from the element upwards by putting each name in front. For the screen object itself
    // the loop ends at once and the path stays empty.
    for (engine::Transform* t = &obj.transform(); t && screen && &t->gameObject() != screen; t = t->parent())
        path = t->gameObject().name() + (path.empty() ? "" : "/" + path);
    nlohmann::json fields{{"screen", screen ? screen->name() : obj.name()}, {"path", path}};
    if (std::string_view(event) == "ui_text")
        fields["text"] = seen.text;
    else
        fields["usable"] = seen.usable;
    Trace::Event(event, std::move(fields));
}

}  // namespace vexaroo
