#pragma once
// The base of every screen and popup. A screen is either shown (its object active) or hidden (its
// object inactive, or destroyed when it is set to be). Callers only ever use Show and OnBackPressed;
// a screen refreshes its own content in its Show override, after the base has run, usually only when
// it is shown afterwards.
//
// Routines a screen starts on itself belong to its object, so hiding the screen stops them at their
// next wait: a delayed step of a screen never fires on a screen the player has already left.
#include <functional>

#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"

namespace engine {
class RectTransform;
}

namespace vexaroo {

class UICanvas : public engine::Component {
public:
    // ---- Designer-set -------------------------------------------------------------------------------
    // Hiding destroys the object; only looked at when isDisableWhenClosed is off.
    bool isDestroyWhenClosed = false;
    bool isDisableWhenClosed = true;
    // Showing draws the screen over its siblings.
    bool isAutoSetSortingLayer = true;
    std::function<void()> ActionOpen;   // after the screen is shown
    std::function<void()> ActionClose;  // as the screen starts hiding

    // Follows the object's activation; a builder that leaves a screen active sets it to true with it.
    bool isShow = false;

    bool IsShow() const { return isShow; }

    // Showing a shown screen only brings it to the front; hiding a hidden one does nothing at all.
    // isHideMain is part of every caller's vocabulary but nothing acts on it.
    virtual void Show(bool _isShown, bool isHideMain = false);
    // The back key, and every close button: hides the screen.
    virtual void OnBackPressed();

    // The screen's own rectangle, looked up on first use.
    engine::RectTransform* rect();

protected:
    // The creation hook: runs once, when the screen's object is first active (a screen built hidden
    // runs it on its first show, before that show's refresh). Overrides call their base.
    void Awake() override {}

private:
    void TraceVisibility() const;
    engine::Handle<engine::RectTransform> _rect;
};

}  // namespace vexaroo
