#pragma once
// The in-game privacy popup: the player's own yes or no to personalised adverts, stored as "agreeGDPR"
// (1 agreed, 2 declined). The mediation reads it when it starts, so an answer takes effect at the next
// launch. Opened from the settings screen's "PRIVACY" button.
#include "economy/ui/ui_canvas.hpp"
#include "engine/core/handle.hpp"

namespace engine {
class Button;
}

namespace vexaroo {

// GDPR: the European data protection rules the consent answer is about.
class PopupGDPR : public UICanvas {
public:
    static constexpr int kAgreed = 1;
    static constexpr int kDeclined = 2;

    // ---- Designer-set -------------------------------------------------------------------------------
    engine::Handle<engine::Button> btnAgree;
    engine::Handle<engine::Button> btnNoAgree;

    void OnClickAgree();
    void OnClikNoAgree();  // spelled so in every caller

protected:
    void Awake() override;

private:
    void Store(int answer);
};

}  // namespace vexaroo
