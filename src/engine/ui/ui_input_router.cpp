/*
 * Pairs the start of each press with its end and clicks when both hit the same control. Update
 * runs only in the world's active router: it drops lost fingers, walks the raw touches, then
 * handles the left mouse button. A press is remembered as a handle to the control under it, and
 * Release hit-tests again at the end point before clicking. Fingers are tracked separately, so
 * several can press different controls at once.
 */
#include "engine/ui/ui_input_router.hpp"

#include <algorithm>

#include "engine/core/object.hpp"
#include "engine/core/world.hpp"
#include "engine/input/input.hpp"
#include "engine/ui/enabled_registry.hpp"
#include "engine/ui/selectable.hpp"
#include "engine/ui/ui_model.hpp"

namespace engine {
namespace {
using Registry = ui_detail::EnabledRegistry<UiInputRouter>;

// An empty handle means nothing pressable was there; such a press is still tracked, and Release
// drops it.
Handle<Component> TargetAt(World& world, Vector2 p) {
    const UiHit hit = ui::HitTest(world, p);
    return hit.selectable ? hit.selectable->handle() : Handle<Component>{};
}
}  // namespace

UiInputRouter::~UiInputRouter() { Registry::Remove(this); }
void UiInputRouter::OnEnable() { Registry::Add(this); }
void UiInputRouter::OnDisable() {
    Registry::Remove(this);
    // Forgetting the presses keeps one begun before the switch-off from clicking after the router
    // is enabled again.
    presses_.clear();
    mousePress_.Reset();
    mouseTracking_ = false;
}

bool UiInputRouter::IsActiveRouter() const {
    // The first registered router of this world decides, so routers of other worlds do not get in
    // the way.
    for (UiInputRouter* r : Registry::Items())
        if (&r->world() == &world()) return r == this;
    return false;
}

void UiInputRouter::Release(const Handle<Component>& pressed, Vector2 at) {
    Component* target = pressed.Get();
    if (!target) return;
    const Handle<Component> under = TargetAt(world(), at);
    if (under.Get() != target) return;
    // The listeners may destroy anything, this router included; touch nothing of ours after this.
    ++clicks_;
    // The cast holds because handles come only from TargetAt, which takes them from a Selectable.
    static_cast<Selectable*>(target)->Click();
}

void UiInputRouter::Update() {
    if (!IsActiveRouter()) return;
    World& w = world();
    Input& in = w.input();
    // A finger that vanished without ending (multi-touch switched off, say) presses nothing any more.
    std::erase_if(presses_, [&](const Press& p) { return in.RawFindTouch(p.fingerId) == nullptr; });
    // Through a cover too: the cover's own buttons are screens' buttons (its picture takes the rest).
    for (const Touch& t : in.rawTouches()) {
        auto it = std::find_if(presses_.begin(), presses_.end(), [&](const Press& p) { return p.fingerId == t.fingerId; });
        switch (t.phase) {
            case TouchPhase::Began:
                if (it != presses_.end())
                    it->target = TargetAt(w, t.position);
                else
                    presses_.push_back({t.fingerId, TargetAt(w, t.position)});
                break;
            case TouchPhase::Ended:
                if (it != presses_.end()) {
                    // Release takes the handle by reference, so it needs a copy that outlives the
                    // erased entry.
                    const Handle<Component> pressed = it->target;
                    presses_.erase(it);
                    Release(pressed, t.position);
                }
                break;
            case TouchPhase::Canceled:
                if (it != presses_.end()) presses_.erase(it);
                break;
            default: break;
        }
    }
    if (in.RawMouseButtonDown(mouse::kLeft)) {
        mousePress_ = TargetAt(w, in.mousePosition());
        mouseTracking_ = true;
    }
    // Tested after the button-down block, so a press and release within one frame still click; a
    // release whose press was not seen here is ignored.
    if (in.RawMouseButtonUp(mouse::kLeft) && mouseTracking_) {
        mouseTracking_ = false;
        const Handle<Component> pressed = mousePress_;
        mousePress_.Reset();
        Release(pressed, in.mousePosition());
    }
}

}  // namespace engine
