#pragma once
// Animation-state behaviour that hands a model's body over to its legs layer while it runs: the legs
// layer is fully on when running and off when not, every other layer the other way round.
#include "engine/anim/state_machine_behaviour.hpp"

namespace vexaroo {

class WeightAdjustor : public engine::StateMachineBehaviour {
public:
    int layerIndexLeg = 2;  // designer-set

    void OnStateUpdate(engine::Animator& animator, const engine::AnimatorStateInfo& state, int layer) override;
};

}  // namespace vexaroo
