#pragma once
// The big tap button of the boxing duel: every tap is a punch (or, at the end, the finishing blow).
#include <functional>
#include <string_view>

#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"
#include "engine/tween/tween_handle.hpp"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace vexaroo {

class TapControll : public engine::Component {
public:
    static constexpr std::string_view kPrompt = "TAP TAP TAP";

    // ---- Designer-set -------------------------------------------------------------------------------
    engine::Handle<engine::Button> btnTap;
    engine::Handle<engine::Text> Text;  // the button's label

    // What a tap does in the duel: the player runner's Tap(). Installed by the duel's owner.
    std::function<void()> onTap;

    // Whether a tap would be taken now: the button is up and enabled.
    bool CanTap() const;

    void Show(bool _isShown);
    // Greys the button out without hiding it (the boss is down and the force bar takes over).
    void EnableTap(bool isTap);
    void SetText(std::string_view text);

    void Tap();

protected:
    void Awake() override;
    // Space and Return tap too, under the same rule as the button.
    void Update() override;

private:
    engine::TweenHandle punch_;
};

}  // namespace vexaroo
