/*
 * Shows a message on the scene's dialog without the caller having to hold it. The static Show gets
 * the dialog from Instance, which keeps a handle between calls and searches the world when that is
 * empty, then sets the text and opens it.
 */
#include "services/ads/popup_dialog_canvas.hpp"

#include "engine/core/log.hpp"
#include "engine/core/world.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/text.hpp"
#include "game/trace.hpp"

namespace vexaroo {
namespace {
// A handle, not a pointer: when the dialog is gone it gives null, and Instance searches again.
engine::Handle<PopupDialogCanvas>& Held() {
    static engine::Handle<PopupDialogCanvas> held;
    return held;
}
}  // namespace

PopupDialogCanvas* PopupDialogCanvas::Instance() {
    if (PopupDialogCanvas* dialog = Held().Get()) return dialog;
    engine::World* world = engine::World::Current();
    if (!world) return nullptr;
    // The dialog waits hidden most of the time: inactive ones count.
    PopupDialogCanvas* found = world->FindObjectOfType<PopupDialogCanvas>(true);
    if (found) Held() = found->handleAs<PopupDialogCanvas>();
    return found;
}

void PopupDialogCanvas::Show(std::string_view text) {
    Trace::Event("dialog", {{"text", text}});
    PopupDialogCanvas* dialog = Instance();
    if (!dialog) {
        engine::Log::Warning("ui: no message dialog for \"" + std::string(text) + "\"");
        return;
    }
    // Stored even when the dialog has no label, so message() still returns the text.
    dialog->message_ = text;
    if (engine::Text* label = dialog->txtMessage.Get()) label->text = dialog->message_;
    dialog->Show(true, false);
}

void PopupDialogCanvas::Awake() {
    UICanvasPopup::Awake();
    if (engine::Button* close = btnClose.Get())
        close->onClick.AddListener([self = handleAs<PopupDialogCanvas>()] {
            if (PopupDialogCanvas* dialog = self.Get()) dialog->OnBackPressed();
        });
}

}  // namespace vexaroo
