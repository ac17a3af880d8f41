/*
 * Swings the needle as a chain of tweens, each starting the opposite one when it completes, for as
 * long as isMove holds. GetForce reads the recorded position, not the moving needle, so StopMove
 * must come first.
 */
#include "economy/ui/force_bar.hpp"

#include <cmath>

#include "engine/tween/tweens.hpp"
#include "engine/ui/rect_transform.hpp"

namespace vexaroo {

void ForceBar::OnEnable() {
    if (engine::RectTransform* needle = hand.Get()) needle->anchoredPosition.x = MinPosition;
}

void ForceBar::Update() {
    // Whoever stopped the bar, no sweep may outlive the stop.
    if (!isMove) tween.Kill();
}

void ForceBar::StartMove() {
    isMove = true;
    // A second start would otherwise leave two sweeps pulling the needle.
    tween.Kill();
    if (startMotion) {
        startMotion();
        return;
    }
    Sweep(true);
}

void ForceBar::Sweep(bool toMax) {
    if (!isMove) return;
    // Starts from where the needle is, so a shorter first sweep still takes the full TimeMove.
    const float from = GetPositonHand();
    const float to = toMax ? MaxPosition : MinPosition;
    tween = engine::tween::FloatValue(gameObject(), from, to, TimeMove, [this](float x) { SetHand(x); })
                .OnComplete([this, toMax] { Sweep(!toMax); });
}

void ForceBar::SetHand(float x) {
    if (engine::RectTransform* needle = hand.Get()) needle->anchoredPosition.x = x;
}

void ForceBar::StopMove() {
    isMove = false;
    positionLocal = GetPositonHand();
    tween.Kill();
}

void ForceBar::Stop() {
    isMove = false;
    tween.Kill();
}

float ForceBar::GetPositonHand() {
    engine::RectTransform* needle = hand.Get();
    return needle ? needle->anchoredPosition.x : positionLocal;
}

// With MaxPosition 300, a stop at -75 gives 1 - 75/300 = 0.75.
float ForceBar::GetForce() const { return 1.0f - std::fabs(positionLocal) / std::fabs(MaxPosition); }

}  // namespace vexaroo
