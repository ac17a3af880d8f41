/*
 * Switches a screen between shown and hidden, with isShow deciding whether a call is a real
 * change. Showing activates the object and then runs ActionOpen. Hiding runs ActionClose and then
 * deactivates or destroys the object.
 */
#include "economy/ui/ui_canvas.hpp"

#include "engine/core/object.hpp"
#include "engine/core/world.hpp"
#include "engine/ui/rect_transform.hpp"
#include "foundation/type_name.hpp"
#include "game/trace.hpp"

namespace vexaroo {

void UICanvas::Show(bool _isShown, bool /*isHideMain*/) {
    if (_isShown == isShow) {
        if (isShow && isAutoSetSortingLayer) transform().SetAsLastSibling();
        return;
    }
    isShow = _isShown;
    TraceVisibility();
    if (isShow) {
        if (isAutoSetSortingLayer) transform().SetAsLastSibling();
        gameObject().SetActive(true);
        if (ActionOpen) ActionOpen();
        return;
    }
    // The object still exists and isShow is already false here, so a callback that hides the
    // screen again returns at once.
    if (ActionClose) ActionClose();
    if (isDisableWhenClosed)
        gameObject().SetActive(false);
    else if (isDestroyWhenClosed)
        world().Destroy(gameObject());
    else
        gameObject().SetActive(false);
}

void UICanvas::OnBackPressed() { Show(false, false); }

engine::RectTransform* UICanvas::rect() {
    // A failed lookup is not remembered, so the next call tries again.
    if (!_rect)
        if (auto* rt = gameObject().GetComponent<engine::RectTransform>())
            _rect = rt->handleAs<engine::RectTransform>();
    return _rect.Get();
}

void UICanvas::TraceVisibility() const {
    if (!Trace::Enabled()) return;
    Trace::Event("screen", {{"screen", ShortTypeName(typeid(*this))}, {"shown", isShow}});
}

}  // namespace vexaroo
