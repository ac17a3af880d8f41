#include "engine/ui/joystick.hpp"

#include <algorithm>

#include "engine/core/object.hpp"
#include "engine/core/world.hpp"
#include "engine/input/input.hpp"
#include "engine/ui/rect_transform.hpp"

namespace engine {

Joystick* Joystick::Find(World& world, std::string_view wanted) {
    for (Joystick* j : world.FindObjectsOfType<Joystick>())
        if (j->name == wanted) return j;
    return nullptr;
}

void Joystick::Reset() {
    tracking_ = false;
    value_ = {0, 0};
}

void Joystick::OnDisable() { Reset(); }

void Joystick::Update() {
    const auto* rt = gameObject().GetComponent<RectTransform>();
    if (!rt) return;
    const Input& in = world().input();
    // The rect is laid out only when it is needed (a finger coming down, or no radius of its own):
    // most frames the stick is either idle or follows a finger it already has.
    Rect rect;
    bool laidOut = false;
    auto layout = [&]() -> const Rect& {
        if (!laidOut) rect = rt->ComputeRect();
        laidOut = true;
        return rect;
    };
    const Touch* touch = nullptr;
    if (tracking_) {
        touch = in.FindTouch(fingerId_);
        if (!touch || touch->phase == TouchPhase::Ended || touch->phase == TouchPhase::Canceled) return Reset();
    } else {
        for (const Touch& t : in.touches())
            if (t.phase == TouchPhase::Began && layout().Contains(t.position)) {
                touch = &t;
                break;
            }
        if (!touch) return;
        tracking_ = true;
        fingerId_ = touch->fingerId;
        origin_ = floating ? touch->position : layout().center();
    }
    const float r = radius > 0 ? radius : 0.5f * std::min(layout().width, layout().height);
    if (r <= 0) return;
    Vector2 v = (touch->position - origin_) / r;
    const float len = glm::length(v);
    if (len > 1) v /= len;
    value_ = v;
}

}  // namespace engine
