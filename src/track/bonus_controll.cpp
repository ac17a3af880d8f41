/*
 * Places the spot at random inside its local rectangle on waking, then switches on at most one
 * candidate.
 */
#include "track/bonus_controll.hpp"

#include "engine/core/object.hpp"
#include "engine/core/random.hpp"

namespace vexaroo {

void BonusControll::Awake() {
    const float x = engine::Random::Range(MinX, MaxX);
    const float z = engine::Random::Range(MinZ, MaxZ);
    transform().setLocalPosition({x, Y, z});
    // An inactive spot has still been moved, but shows nothing.
    if (!isActive) return;
    if (isRadom) {
        if (!Bonus.empty()) {
            // The draw may land on an empty entry; then no pickup appears.
            engine::GameObject* chosen = Bonus[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(Bonus.size())))];
            if (chosen) chosen->SetActive(true);
        }
    } else if (idElement >= 0 && idElement < static_cast<int>(Bonus.size())) {
        if (Bonus[static_cast<std::size_t>(idElement)]) Bonus[static_cast<std::size_t>(idElement)]->SetActive(true);
    }
}

}  // namespace vexaroo
