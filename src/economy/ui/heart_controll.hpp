#pragma once
// The duel's health bars (player and boss) and the punch-power bar of the two-runner duel.
#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"
#include "engine/tween/tween_handle.hpp"

namespace engine {
class GameObject;
}

namespace vexaroo {

class UIImageFill;

class HeartControll : public engine::Component {
public:
    // ---- Designer-set -------------------------------------------------------------------------------
    engine::Handle<UIImageFill> HeartFillPlayer;
    engine::Handle<UIImageFill> HeartFillBoss;
    engine::Handle<engine::GameObject> HeartPlayer;  // the player's panel
    engine::Handle<engine::GameObject> HeartBoss;    // the boss's panel
    engine::Handle<UIImageFill> FillBar;              // punch power
    engine::Handle<engine::GameObject> ForceBar;      // the force bar's object

    // Showing starts both fighters at full health.
    void Show(bool show);
    void ShowForceBar(bool show);
    // Adds to the punch-power bar, with a jolt of its frame.
    void FillForce(float force);
    // Takes maumatdi / maumax off a bar (a whole bar is maumax whole hit points); bars stay within 0..1.
    void TrumauPlayer(float maumatdi, float maumax);
    void TrumauBoss(float maumatdi, float maumax);
    // The bars as drawn; a missing bar reads full.
    float PlayerHeart() const;
    float BossHeart() const;

private:
    static void Lower(UIImageFill* fill, float maumatdi, float maumax);
    engine::TweenHandle punch_;
};

}  // namespace vexaroo
