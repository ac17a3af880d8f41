#pragma once
// Our stand-in for the consent SDK: it tells whether the player's region needs a consent form, shows
// that form, and says afterwards whether adverts may be requested. Its settings decide every answer, so
// each path of the start-up can be tried: the region needs a form or not, the information update fails,
// the form fails, and what the player does with the form.
//
// Answers come on the main thread, on a later frame, after the settings' delays in real time (the
// splash runs before the game's clock matters). With `answer` = Ask the form waits for the player's
// tap on one of its buttons (ConsentFormView draws it); otherwise the stand-in answers by itself.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/component.hpp"

namespace vexaroo {

// What the player does with the consent form.
enum class ConsentChoice { Consent, DoNotConsent, Dismiss };
std::string_view ConsentChoiceName(ConsentChoice choice);

// How the form is answered: by the stand-in itself with a given choice, or by the player.
enum class ConsentAnswerMode { Consent, DoNotConsent, Dismiss, Ask };

enum class ConsentStatus { Unknown, NotRequired, Required, Obtained };
std::string_view ConsentStatusName(ConsentStatus status);

struct ConsentSettings {
    bool regionNeedsForm = false;
    std::string updateError;  // not empty: the information update fails with this message
    std::string formError;    // not empty: the form fails to load with this message
    ConsentAnswerMode answer = ConsentAnswerMode::Consent;
    float updateSeconds = 0.2f;  // real time until the information update answers
    float answerSeconds = 1.0f;  // real time the form stays up before the stand-in answers it
};

// The request built by the splash.
struct ConsentRequestParameters {
    bool tagForUnderAgeOfConsent = false;
};

class ConsentInformation : public engine::Component {
public:
    using Done = std::function<void(std::string error)>;  // empty error: no error

    ConsentSettings settings;

    void RequestConsentInfoUpdate(ConsentRequestParameters request, Done done);
    // Shows the form when the region needs one; done comes when it is dismissed (or was not needed).
    void LoadAndShowConsentFormIfRequired(Done done);
    bool CanRequestAds() const { return status_ == ConsentStatus::NotRequired || status_ == ConsentStatus::Obtained; }
    ConsentStatus status() const { return status_; }

    // The form on screen, and the player's answer to it (the form's buttons).
    bool formShowing() const { return formShowing_; }
    void AnswerForm(ConsentChoice choice);
    // The player's choice on the form, once answered.
    std::optional<ConsentChoice> choice() const { return choice_; }
    const ConsentRequestParameters& lastRequest() const { return request_; }

protected:
    void Update() override;

private:
    struct Pending {
        double due = 0;
        Done done;
        std::string error;
    };
    std::optional<Pending> update_;
    std::optional<Pending> form_;  // a form answer due, or (with Ask) waiting for the player
    ConsentStatus status_ = ConsentStatus::Unknown;
    ConsentRequestParameters request_;
    std::optional<ConsentChoice> choice_;
    bool formShowing_ = false;
    bool updated_ = false;
};

}  // namespace vexaroo
