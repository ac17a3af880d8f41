/*
 * Weighs only the layer it is called for, from the animator's Run flag.
 */
#include "runners/weight_adjustor.hpp"

#include "engine/anim/animator.hpp"
#include "foundation/character_animator_hashed_key.hpp"

namespace vexaroo {

void WeightAdjustor::OnStateUpdate(engine::Animator& animator, const engine::AnimatorStateInfo& /*state*/,
                                   int layer) {
    const bool running = animator.GetBool(CharacterAnimatorHashedKey::ToAnimatorHashedKey(CharacterAction::Run));
    const bool legs = layer == layerIndexLeg;
    // Equal flags give 1: legs while running, or another layer while not running.
    animator.SetLayerWeight(layer, running == legs ? 1.0f : 0.0f);
}

}  // namespace vexaroo
