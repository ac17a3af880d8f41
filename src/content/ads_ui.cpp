/*
 * Builds three advert screens in code and hands back references to their components. Each builder
 * creates the objects, adds the screen component, then stores handles to its labels and buttons in
 * that component's fields. Both public functions hold a construction scope for their whole body,
 * so this wiring is finished before the screens wake. Everything is left hidden at the end.
 */
#include "content/ads_ui.hpp"

#include "economy/ui/ui_build_kit.hpp"
#include "engine/core/object.hpp"
#include "engine/core/world.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/ui_model.hpp"
#include "services/ads/advert_screen.hpp"
#include "services/ads/popup_dialog_canvas.hpp"
#include "services/ads/waiting_canvas.hpp"

namespace vexaroo {
namespace {

using engine::GameObject;
using uikit::Place;

// Black at three quarters opacity, shared by the dialog's backdrop and the waiting cover, so the
// game stays faintly visible behind both.
constexpr engine::Color kDim{0, 0, 0, 0.75f};
constexpr engine::Vector2 kCenter{0.5f, 0.5f};
constexpr engine::Vector2 kTopRight{1.0f, 1.0f};

template <class T>
engine::Handle<T> H(T& target) {
    // The word "template" is required: the type of target depends on T, and without it the "<"
    // would parse as less-than.
    return target.template handleAs<T>();
}

PopupDialogCanvas& BuildDialog(GameObject& parent) {
    GameObject& obj = uikit::Stretched(parent, "PopupDialogCanvas");
    obj.AddComponent<engine::CanvasGroup>();
    auto& dialog = obj.AddComponent<PopupDialogCanvas>();
    // The backdrop takes the taps meant for what lies behind, and closes the dialog. It is a sibling
    // of the panel, not its parent, so a tap on the panel itself closes nothing.
    GameObject& backdrop = uikit::Stretched(obj, "BG");
    uikit::AddImage(backdrop, "ui_bg_dim", kDim);
    dialog.btnBG = H(backdrop.AddComponent<engine::Button>());
    // Offsets are from the panel's centre, y upwards: the message sits at +60 and the button at
    // -120, within a half height of 210.
    GameObject& panel = uikit::Pinned(obj, "Panel", {kCenter, {0, 0}, {820, 420}});
    uikit::AddImage(panel, "ui_panel");
    dialog.txtMessage = H(uikit::Label(panel, "TxtMessage", {kCenter, {0, 60}, {740, 140}}, "", 64));
    dialog.btnClose = H(uikit::MakeButton(panel, "BtnOk", {kCenter, {0, -120}, {320, 120}}, "ui_btn_collect", "OK"));
    obj.SetActive(false);
    return dialog;
}

WaitingCanvas& BuildWaiting(GameObject& parent) {
    GameObject& obj = uikit::Stretched(parent, "WaitingCanvas");
    obj.AddComponent<engine::CanvasGroup>();
    // Blocking: the dimmed cover catches every tap and does nothing with it.
    uikit::AddImage(obj, "ui_bg_dim", kDim);
    auto& waiting = obj.AddComponent<WaitingCanvas>();
    GameObject& spinner = uikit::Pinned(obj, "Spinner", {kCenter, {0, 80}, {160, 160}});
    // The spinner opts out of raycasts, leaving the cover behind it to receive taps there too.
    uikit::AddImage(spinner, "ui_spinner").raycastTarget = false;
    waiting.txtMessage = H(uikit::Label(obj, "TxtMessage", {kCenter, {0, -80}, {800, 100}}, "", 48));
    obj.SetActive(false);
    return waiting;
}

}  // namespace

// The returned references stay valid only as long as the built objects exist under the parent.
AdsUi BuildAdsUi(engine::Transform& parent) {
    // The screens wake once their fields are set.
    engine::World::ConstructionScope scope(parent.gameObject().world());
    GameObject& root = parent.gameObject();
    PopupDialogCanvas& dialog = BuildDialog(root);
    WaitingCanvas& waiting = BuildWaiting(root);
    return {dialog, waiting};
}

AdvertScreen& BuildAdvertScreen(engine::World& world) {
    // Opened before the canvas exists, because the component added below gets its fields filled in
    // step by step.
    engine::World::ConstructionScope scope(world);
    GameObject& canvas = engine::ui::CreateCanvas(world, "AdvertCanvas", kAdvertCanvasOrder);
    auto& screen = canvas.AddComponent<AdvertScreen>();
    GameObject& panel = uikit::Stretched(canvas, "Advert");
    // Alpha is 1, unlike the dimmed covers: nothing behind the advert shows through.
    uikit::AddImage(panel, "ui_advert_bg", {0.08f, 0.08f, 0.1f, 1.0f});
    screen.panel = panel.handle();
    screen.txtTitle = H(uikit::Label(panel, "TxtTitle", {kCenter, {0, 120}, {960, 140}}, "AD", 64));
    screen.txtTimeLeft = H(uikit::Label(panel, "TxtTimeLeft", {kCenter, {0, -60}, {400, 120}}, "", 72));
    screen.btnClose = H(uikit::MakeButton(panel, "BtnClose", {kTopRight, {-90, -120}, {120, 120}}, "ui_btn_close"));
    // Only the panel is switched off. The canvas object carrying the screen component stays
    // active, whereas the dialog and waiting screens switch off their own object.
    panel.SetActive(false);
    return screen;
}

}  // namespace vexaroo
