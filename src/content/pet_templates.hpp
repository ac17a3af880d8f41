#pragma once
// The six pets a player can equip (PET_1 .. PET_6), as templates indexed by pet id. Each is a small
// model of primitives of its own shape and colours, with the pet's follower and an animator that greets
// ("Action"), runs ("Run" hands the body to the legs layer) and fidgets through random idle variations.
#include <memory>
#include <vector>

#include "engine/anim/animator_controller.hpp"
#include "engine/core/prefab.hpp"

namespace vexaroo {

// The animator controller every pet shares: layer 0 the body, 1 the upper body, 2 the legs.
std::shared_ptr<const engine::AnimatorController> PetAnimatorController();

// One template per TypePet value, in id order.
std::vector<engine::PrefabRef> BuildPetTemplates();

}  // namespace vexaroo
