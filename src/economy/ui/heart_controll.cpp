#include "economy/ui/heart_controll.hpp"

#include "economy/ui/ui_image_fill.hpp"
#include "engine/core/object.hpp"
#include "engine/tween/tweens.hpp"

namespace vexaroo {

void HeartControll::Show(bool show) {
    if (engine::GameObject* panel = HeartPlayer.Get()) panel->SetActive(show);
    if (engine::GameObject* panel = HeartBoss.Get()) panel->SetActive(show);
    if (!show) return;
    if (UIImageFill* fill = HeartFillPlayer.Get()) fill->SetValue(1, 0);
    if (UIImageFill* fill = HeartFillBoss.Get()) fill->SetValue(1, 0);
    // The punch-power bar shows once there is power in it: an empty bar under the health bar tells
    // the player nothing.
    if (UIImageFill* fill = FillBar.Get())
        if (engine::Transform* frame = fill->transform().parent()) frame->gameObject().SetActive(fill->value() > 0);
}

void HeartControll::ShowForceBar(bool show) {
    if (engine::GameObject* bar = ForceBar.Get()) bar->SetActive(show);
}

void HeartControll::FillForce(float force) {
    UIImageFill* fill = FillBar.Get();
    if (!fill) return;
    fill->SetValue(fill->value() + force, 0);
    engine::Transform* frame = fill->transform().parent();
    if (!frame) return;
    frame->gameObject().SetActive(true);
    punch_.Complete();
    punch_ = engine::tween::PunchScale(*frame, {0.1f, 0.3f, 0}, 0.2f, 10, 1.0f);
}

void HeartControll::Lower(UIImageFill* fill, float maumatdi, float maumax) {
    if (!fill) return;
    // The change is applied at once: the duel reads the bar right after a hit to see who is down. The
    // bar is a fraction, and a long duel of small hits leaves a rounding crumb that would cost one more
    // punch than the hit points say; hit points are whole, so less than half of one left is none.
    const float left = fill->value() * maumax - maumatdi;
    fill->SetValue(left < 0.5f ? 0.0f : left / maumax, 0);
}

void HeartControll::TrumauPlayer(float maumatdi, float maumax) { Lower(HeartFillPlayer.Get(), maumatdi, maumax); }
float HeartControll::PlayerHeart() const {
    UIImageFill* fill = HeartFillPlayer.Get();
    return fill ? fill->value() : 1;
}

float HeartControll::BossHeart() const {
    UIImageFill* fill = HeartFillBoss.Get();
    return fill ? fill->value() : 1;
}

void HeartControll::TrumauBoss(float maumatdi, float maumax) { Lower(HeartFillBoss.Get(), maumatdi, maumax); }

}  // namespace vexaroo
