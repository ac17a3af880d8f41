/*
 * Draws one look index and applies it to a whole enemy group.
 */
#include "track/radom_enermy.hpp"

#include "engine/core/object.hpp"
#include "engine/core/random.hpp"

namespace vexaroo {

void RandomObject::Init(int id) {
    if (_weapon) _weapon->SetActive(id == 0);
    // Other looks are left as they were; an id outside the list shows none.
    if (id >= 0 && id < static_cast<int>(_listRandom.size()) && _listRandom[static_cast<std::size_t>(id)])
        _listRandom[static_cast<std::size_t>(id)]->SetActive(true);
}

void RadomEnermy::Awake() {
    const int id = engine::Random::Range(0, _numberEnermy);
    for (RandomObject* enemy : _listEnermyRandom)
        if (enemy) enemy->Init(id);
}

}  // namespace vexaroo
