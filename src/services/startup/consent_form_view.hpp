#pragma once
// What the player sees of the consent SDK's form: a panel over the splash while the form is up, with
// one button per answer. It follows the consent service every frame.
#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"

namespace engine {
class Button;
class GameObject;
}  // namespace engine

namespace vexaroo {

class ConsentInformation;

class ConsentFormView : public engine::Component {
public:
    // ---- Designer-set -------------------------------------------------------------------------------
    engine::Handle<engine::GameObject> panel;
    engine::Handle<engine::Button> btnConsent;
    engine::Handle<engine::Button> btnDoNotConsent;
    engine::Handle<engine::Button> btnClose;  // closes the form without a decision
    engine::Handle<ConsentInformation> consent;

protected:
    void Awake() override;
    void Update() override;
};

}  // namespace vexaroo
