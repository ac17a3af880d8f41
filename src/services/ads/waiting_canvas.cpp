/*
 * Runs one shared overlay through static calls that first look the object up and then work on it.
 * Showing replaces the text, the action and the timer together, while hiding cancels the timer and
 * drops the action. If the timer runs out first, it hides the overlay itself and then runs the
 * action.
 */
#include "services/ads/waiting_canvas.hpp"

#include <utility>

#include "engine/core/log.hpp"
#include "engine/core/world.hpp"
#include "engine/ui/text.hpp"

namespace vexaroo {
namespace {
engine::Handle<WaitingCanvas>& Held() {
    static engine::Handle<WaitingCanvas> held;
    return held;
}
}  // namespace

WaitingCanvas* WaitingCanvas::Instance() {
    if (WaitingCanvas* overlay = Held().Get()) return overlay;
    engine::World* world = engine::World::Current();
    if (!world) return nullptr;
    WaitingCanvas* found = world->FindObjectOfType<WaitingCanvas>(true);
    if (found) Held() = found->handleAs<WaitingCanvas>();
    return found;
}

void WaitingCanvas::Show(std::string text, std::function<void()> timeoutAction, float timeout) {
    WaitingCanvas* overlay = Instance();
    if (!overlay) {
        engine::Log::Warning("ui: no waiting overlay");
        return;
    }
    overlay->message_ = std::move(text);
    if (engine::Text* label = overlay->txtMessage.Get()) label->text = overlay->message_;
    overlay->timeoutAction_ = std::move(timeoutAction);
    // The earlier timer has to stop here, or it would end at its own time and run the action just
    // stored.
    overlay->StopCoroutine(overlay->timer_);
    overlay->Show(true, false);
    overlay->timer_ = overlay->StartCoroutine(overlay->TimeOut(timeout));
}

void WaitingCanvas::Hide() {
    WaitingCanvas* overlay = Instance();
    if (!overlay) return;
    overlay->StopCoroutine(overlay->timer_);
    overlay->timeoutAction_ = nullptr;
    overlay->Show(false, false);
}

engine::Routine WaitingCanvas::TimeOut(float seconds) {
    co_await engine::WaitForSecondsRealtime(seconds);
    // The member is emptied before the action runs, so an action that shows the overlay again does
    // not lose the new action it stores.
    std::function<void()> action = std::move(timeoutAction_);
    timeoutAction_ = nullptr;
    Show(false, false);
    if (action) action();
}

}  // namespace vexaroo
