/*
 * Builds the splash overlay and the privacy popup from uikit calls and hands their components the
 * pieces they drive. BuildSplash makes a canvas of its own, puts the consent state and the loading
 * manager on it, and calls BuildConsentForm to add the form inside the overlay. BuildPrivacyPopup
 * works on screens that exist already and adds a button to the settings screen. Links between
 * components are handles from H, and both the consent form and the popup are left inactive once
 * built.
 */
#include "content/startup_ui.hpp"

#include "economy/ui/ui_build_kit.hpp"
#include "economy/ui/ui_setting.hpp"
#include "engine/core/object.hpp"
#include "engine/core/world.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/ui_model.hpp"
#include "services/startup/consent_form_view.hpp"
#include "services/startup/consent_information.hpp"
#include "services/startup/loading_start_manager.hpp"
#include "services/startup/popup_gdpr.hpp"
#include "services/startup/startup_settings.hpp"

namespace vexaroo {
namespace {

using engine::GameObject;

constexpr engine::Color kDim{0, 0, 0, 0.75f};
constexpr engine::Color kInk{0.16f, 0.14f, 0.22f, 1};  // texts on the light panels
// Anchors are fractions of the parent with y running upwards, and the offset beside them starts
// there: kBottom with {0, 360} lies above the lower edge, while kTopRight needs negative offsets
// such as {-70, -70} to stay inside.
constexpr engine::Vector2 kCenter{0.5f, 0.5f};
constexpr engine::Vector2 kBottom{0.5f, 0.0f};
constexpr engine::Vector2 kTopRight{1.0f, 1.0f};

// The `template` keyword is needed because target's type depends on T; without it the `<` after
// handleAs would be read as a comparison.
template <class T>
engine::Handle<T> H(T& target) {
    return target.template handleAs<T>();
}

void BuildConsentForm(GameObject& parent, ConsentInformation& consent) {
    GameObject& form = uikit::Stretched(parent, "ConsentForm");
    uikit::AddImage(form, "ui_bg_dim", kDim);
    // The view sits on the parent and not on the form it controls, so switching the form off at
    // the end of this function does not switch off the view's own object.
    auto& view = parent.AddComponent<ConsentFormView>();
    view.panel = form.handle();
    view.consent = H(consent);
    GameObject& panel = uikit::Pinned(form, "Panel", {kCenter, {0, 0}, {920, 1000}});
    uikit::AddImage(panel, "ui_panel");
    uikit::Label(panel, "Title", {kCenter, {0, 380}, {820, 110}}, "Your privacy", 68).color = kInk;
    uikit::Label(panel, "Message", {kCenter, {0, 160}, {820, 300}},
                 "We and our partners use data from your device to show adverts that fit you. "
                 "Do you consent to personalised adverts?",
                 40)
        .color = kInk;
    view.btnConsent = H(uikit::MakeButton(panel, "BtnConsent", {kCenter, {0, -120}, {640, 140}}, "ui_btn_collect", "Consent"));
    view.btnDoNotConsent =
        H(uikit::MakeButton(panel, "BtnDoNotConsent", {kCenter, {0, -300}, {640, 140}}, "ui_btn_retry", "Do not consent"));
    view.btnClose = H(uikit::MakeButton(panel, "BtnClose", {kTopRight, {-70, -70}, {100, 100}}, "ui_btn_close"));
    form.SetActive(false);
}

}  // namespace

LoadingStartManager& BuildSplash(engine::World& world, const StartupSettings& settings) {
    engine::World::ConstructionScope scope(world);
    GameObject& canvas = engine::ui::CreateCanvas(world, "LoadingStartManager", kSplashCanvasOrder);
    auto& consent = canvas.AddComponent<ConsentInformation>();
    consent.settings = settings.consent;
    auto& splash = canvas.AddComponent<LoadingStartManager>();
    splash.consent = H(consent);
    // The zeros must come after consent.settings has been copied from settings.consent, or the
    // copy would overwrite them. The caller's settings are const and keep their configured times.
    if (settings.fastStart) {
        consent.settings.updateSeconds = 0;
        consent.settings.answerSeconds = 0;
        splash.timeLoading = 0;
        splash.fadeSeconds = 0;
        splash.barFinishSeconds = 0;
    }

    // The overlay covers the game and takes every tap meant for it until it is gone.
    GameObject& overlay = uikit::Stretched(canvas, "Group");
    splash.group = H(overlay.AddComponent<engine::CanvasGroup>());
    uikit::AddImage(overlay, "", {0.12f, 0.16f, 0.32f, 1.0f});
    uikit::Label(overlay, "Title", {kCenter, {0, 240}, {960, 200}}, "VEXAROO", 150);
    uikit::Label(overlay, "Subtitle", {kCenter, {0, 90}, {960, 90}}, "Run. Change. Win.", 52);
    splash.imgLoading = H(uikit::FillBar(overlay, "ImgLoading", {kBottom, {0, 360}, {760, 60}}, "ui_bar_frame", "ui_bar_fill", 0));
    uikit::Label(overlay, "TxtLoading", {kBottom, {0, 450}, {600, 70}}, "LOADING...", 44);
    BuildConsentForm(overlay, consent);
    return splash;
}

void BuildPrivacyPopup(GameObject& screens, UISetting& settings) {
    GameObject& obj = uikit::Stretched(screens, "PopupGDPR");
    obj.AddComponent<engine::CanvasGroup>();
    uikit::AddImage(obj, "ui_bg_dim", kDim);
    auto& popup = obj.AddComponent<PopupGDPR>();
    GameObject& panel = uikit::Pinned(obj, "Panel", {kCenter, {0, 0}, {880, 760}});
    uikit::AddImage(panel, "ui_panel");
    uikit::Label(panel, "Title", {kCenter, {0, 270}, {800, 110}}, "PRIVACY", 70).color = kInk;
    uikit::Label(panel, "Message", {kCenter, {0, 80}, {800, 220}},
                 "May our advert partners use your data to show adverts that fit you? "
                 "Your answer counts from the next start of the game.",
                 38)
        .color = kInk;
    popup.btnAgree = H(uikit::MakeButton(panel, "BtnAgree", {kCenter, {0, -140}, {560, 130}}, "ui_btn_collect", "AGREE"));
    popup.btnNoAgree =
        H(uikit::MakeButton(panel, "BtnNoAgree", {kCenter, {0, -290}, {560, 110}}, "ui_btn_retry", "NO, THANKS"));
    obj.SetActive(false);

    // The settings screen's way in.
    engine::Transform* settingsPanel = settings.transform().Find("Panel");
    // A settings screen without a "Panel" gets the button on its own object, so there is a way to
    // the popup with either layout.
    GameObject& host = settingsPanel ? settingsPanel->gameObject() : settings.gameObject();
    engine::Button& open =
        uikit::MakeButton(host, "BtnPrivacy", {kCenter, {0, -320}, {400, 80}}, "ui_btn_rate", "PRIVACY");
    // Captures a handle and looks it up at each tap, so a tap after the popup is gone finds null
    // and does nothing; a captured reference would dangle.
    open.onClick.AddListener([target = H(popup)] {
        if (PopupGDPR* p = target.Get()) p->Show(true);
    });
}

}  // namespace vexaroo
