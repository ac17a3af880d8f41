#pragma once
// Turns taps into clicks: a touch (or left mouse press) that begins and ends on the same control clicks
// it once, on the frame it ends. A press that slides off and ends elsewhere clicks nothing, nor does a
// canceled touch. Put one on a canvas; it works in the frame's Update phase, on the input sampled at the
// start of that frame, across every canvas of the world (with more than one router, the first enabled
// one does the work and the others stand by).
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"
#include "engine/core/math.hpp"

namespace engine {

class UiInputRouter : public Component {
public:
    ~UiInputRouter() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    // Clicks delivered so far (for diagnostics and tests).
    int clicksRouted() const { return clicks_; }

private:
    struct Press {
        int fingerId;
        Handle<Component> target;
    };
    bool IsActiveRouter() const;
    void Release(const Handle<Component>& pressed, Vector2 at);

    std::vector<Press> presses_;
    Handle<Component> mousePress_;
    bool mouseTracking_ = false;
    int clicks_ = 0;
};

}  // namespace engine
