/*
 * Connects the consent form's buttons to the consent service and keeps the panel's visibility in
 * step with it, hiding the panel when there is no service.
 */
#include "services/startup/consent_form_view.hpp"

#include "engine/core/object.hpp"
#include "engine/ui/button.hpp"
#include "services/startup/consent_information.hpp"

namespace vexaroo {

void ConsentFormView::Awake() {
    auto bind = [this](const engine::Handle<engine::Button>& button, ConsentChoice choice) {
        // The listener copies the consent handle, so that handle must be set before Awake; the
        // service itself is looked up at each click.
        if (engine::Button* b = button.Get())
            b->onClick.AddListener([info = consent, choice] {
                if (ConsentInformation* c = info.Get()) c->AnswerForm(choice);
            });
    };
    bind(btnConsent, ConsentChoice::Consent);
    bind(btnDoNotConsent, ConsentChoice::DoNotConsent);
    bind(btnClose, ConsentChoice::Dismiss);
}

void ConsentFormView::Update() {
    engine::GameObject* form = panel.Get();
    if (!form) return;
    const ConsentInformation* info = consent.Get();
    const bool up = info && info->formShowing();
    if (form->activeSelf() != up) form->SetActive(up);
}

}  // namespace vexaroo
