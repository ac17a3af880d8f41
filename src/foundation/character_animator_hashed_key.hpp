#pragma once
// Animator parameter keys for character actions. Animators are driven every frame, so the keys are
// hashed once per action per run and then served from a fixed table: no hashing, no allocation.
#include <cstdint>

#include "foundation/vocabulary.hpp"

namespace vexaroo {

class CharacterAnimatorHashedKey {
public:
    // The engine's parameter id of the action's member name ("Run", "Action", ...). An action that
    // names no member is an argument out of range.
    static std::int32_t ToAnimatorHashedKey(CharacterAction action);
    // How many keys have been hashed so far in this run (each action at most once).
    static int HashedCount();
};

}  // namespace vexaroo
