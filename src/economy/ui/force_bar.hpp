#pragma once
// The swinging needle of the duel's finishing blow: the player stops it with a tap, and the closer to
// the centre it stops, the harder the blow (GetForce, 1 at the centre, 0 at either end).
//
// The needle is a UI element: its x is the RectTransform's anchored x, which is what the player sees.
#include <functional>

#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"
#include "engine/tween/tween_handle.hpp"

namespace engine {
class RectTransform;
}

namespace vexaroo {

class ForceBar : public engine::Component {
public:
    // ---- Designer-set -------------------------------------------------------------------------------
    engine::Handle<engine::RectTransform> hand;
    float MaxPosition = 300;  // must not be 0
    float MinPosition = -300;
    float TimeMove = 0.6f;  // seconds of one sweep

    bool isMove = false;
    engine::TweenHandle tween;
    float positionLocal = 0;  // needle x where the player stopped it

    // Replaces the needle's own sweep when set (it then keeps `tween` up to date itself).
    std::function<void()> startMotion;

    void StartMove();
    // The player's tap: the needle stays where it is and that position is the one GetForce reads.
    void StopMove();
    // Halts the sweep without recording a position (a level resetting its widgets).
    void Stop();
    float GetPositonHand();
    float GetForce() const;

protected:
    void OnEnable() override;
    void Update() override;

private:
    // One sweep to an end; the next sweep, back the other way, starts when it completes.
    void Sweep(bool toMax);
    void SetHand(float x);
};

}  // namespace vexaroo
