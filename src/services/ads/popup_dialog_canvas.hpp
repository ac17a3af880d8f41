#pragma once
// The message dialog: one line of text over a dimmed backdrop, closed by its button or a tap on the
// backdrop. The few messages the player is ever told ("No Video!", "No Internet!") go through here.
#include <string>
#include <string_view>

#include "economy/ui/ui_canvas_popup.hpp"
#include "engine/core/handle.hpp"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace vexaroo {

class PopupDialogCanvas : public UICanvasPopup {
public:
    // ---- Designer-set -------------------------------------------------------------------------------
    engine::Handle<engine::Text> txtMessage;
    engine::Handle<engine::Button> btnClose;

    // The dialog of the current world (shown or hidden); null when the scene has none.
    static PopupDialogCanvas* Instance();

    // Shows the message on the live dialog (written to the log when there is none). Text overloads are
    // spelled out so a string literal never falls onto the screen's Show(bool).
    static void Show(const char* text) { Show(std::string_view(text)); }
    static void Show(const std::string& text) { Show(std::string_view(text)); }
    static void Show(std::string_view text);
    using UICanvasPopup::Show;

    const std::string& message() const { return message_; }

protected:
    void Awake() override;

private:
    std::string message_;
};

}  // namespace vexaroo
