/*
 * Wires the two answer buttons to one routine that writes the choice to the preferences, saves
 * them, traces the answer and then closes the popup.
 */
#include "services/startup/popup_gdpr.hpp"

#include "engine/core/world.hpp"
#include "engine/prefs/pref_store.hpp"
#include "engine/ui/button.hpp"
#include "game/trace.hpp"
#include "services/ads/iron_source_controller.hpp"

namespace vexaroo {

void PopupGDPR::Awake() {
    // The base class wakes first, then the listeners go on; a button left unset is skipped.
    UICanvas::Awake();
    if (engine::Button* b = btnAgree.Get()) b->onClick.AddListener([this] { OnClickAgree(); });
    if (engine::Button* b = btnNoAgree.Get()) b->onClick.AddListener([this] { OnClikNoAgree(); });
}

void PopupGDPR::OnClickAgree() { Store(kAgreed); }
void PopupGDPR::OnClikNoAgree() { Store(kDeclined); }

void PopupGDPR::Store(int answer) {
    world().prefs().SetInt(IronSourceController::kConsentKey, answer);
    world().prefs().Save();
    Trace::Event("consent_answer", {{"agreeGDPR", answer}});
    Show(false, true);
}

}  // namespace vexaroo
