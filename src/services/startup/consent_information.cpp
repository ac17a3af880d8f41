#include "services/startup/consent_information.hpp"

#include <utility>

#include "engine/core/world.hpp"

namespace vexaroo {

std::string_view ConsentChoiceName(ConsentChoice choice) {
    switch (choice) {
        case ConsentChoice::Consent: return "consent";
        case ConsentChoice::DoNotConsent: return "do_not_consent";
        case ConsentChoice::Dismiss: return "dismiss";
    }
    return "dismiss";
}

std::string_view ConsentStatusName(ConsentStatus status) {
    switch (status) {
        case ConsentStatus::Unknown: return "unknown";
        case ConsentStatus::NotRequired: return "not_required";
        case ConsentStatus::Required: return "required";
        case ConsentStatus::Obtained: return "obtained";
    }
    return "unknown";
}

void ConsentInformation::RequestConsentInfoUpdate(ConsentRequestParameters request, Done done) {
    request_ = request;
    const double now = world().time().unscaledTime();
    update_ = Pending{now + settings.updateSeconds, std::move(done), settings.updateError};
}

void ConsentInformation::LoadAndShowConsentFormIfRequired(Done done) {
    const double now = world().time().unscaledTime();
    // Without a successful update there is nothing to decide on; the form is not shown.
    if (!updated_ || status_ != ConsentStatus::Required) {
        form_ = Pending{now, std::move(done), {}};
        return;
    }
    if (!settings.formError.empty()) {
        form_ = Pending{now, std::move(done), settings.formError};
        return;
    }
    formShowing_ = true;
    form_ = Pending{now + settings.answerSeconds, std::move(done), {}};
}

void ConsentInformation::AnswerForm(ConsentChoice choice) {
    if (!formShowing_ || !form_) return;
    formShowing_ = false;
    choice_ = choice;
    // Either answer is a decision the networks can work with (personalised or not); closing the form
    // without one leaves consent required.
    if (choice != ConsentChoice::Dismiss) status_ = ConsentStatus::Obtained;
    form_->due = world().time().unscaledTime();  // dismissed: the answer goes out this frame
}

void ConsentInformation::Update() {
    const double now = world().time().unscaledTime();
    if (update_ && now >= update_->due) {
        Pending p = std::move(*update_);
        update_.reset();
        if (p.error.empty()) {
            updated_ = true;
            status_ = settings.regionNeedsForm ? ConsentStatus::Required : ConsentStatus::NotRequired;
        }
        if (p.done) p.done(p.error);
    }
    if (form_ && now >= form_->due) {
        if (formShowing_) {
            // Still up when its time ran out: the stand-in answers, unless the player is to.
            switch (settings.answer) {
                case ConsentAnswerMode::Ask: return;
                case ConsentAnswerMode::Consent: AnswerForm(ConsentChoice::Consent); break;
                case ConsentAnswerMode::DoNotConsent: AnswerForm(ConsentChoice::DoNotConsent); break;
                case ConsentAnswerMode::Dismiss: AnswerForm(ConsentChoice::Dismiss); break;
            }
        }
        Pending p = std::move(*form_);
        form_.reset();
        if (p.done) p.done(p.error);
    }
}

}  // namespace vexaroo
