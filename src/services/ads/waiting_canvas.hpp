#pragma once
// The waiting overlay: a blocking cover with a line of text while the game waits for an advert. It goes
// away by itself after its time-out (real time: it must not outlast a pause), then runs its time-out
// action; Hide() removes it at once without the action.
#include <functional>
#include <string>

#include "economy/ui/ui_canvas.hpp"
#include "engine/core/handle.hpp"
#include "engine/core/routine.hpp"

namespace engine {
class Text;
}

namespace vexaroo {

class WaitingCanvas : public UICanvas {
public:
    // ---- Designer-set -------------------------------------------------------------------------------
    engine::Handle<engine::Text> txtMessage;

    // The overlay of the current world (shown or hidden); null when the scene has none.
    static WaitingCanvas* Instance();

    // Showing again restarts the time-out with the new action.
    static void Show(std::string text, std::function<void()> timeoutAction, float timeout);
    static void Hide();
    using UICanvas::Show;

    const std::string& message() const { return message_; }

private:
    engine::Routine TimeOut(float seconds);
    std::string message_;
    std::function<void()> timeoutAction_;
    engine::RoutineHandle timer_;
};

}  // namespace vexaroo
