#pragma once
// One look for a whole enemy group: each enemy has the same set of alternative looks, and only the
// first look carries the weapon.
#include <vector>

#include "engine/core/component.hpp"

namespace engine {
class GameObject;
}

namespace vexaroo {

class RandomObject : public engine::Component {
public:
    std::vector<engine::GameObject*> _listRandom;
    engine::GameObject* _weapon = nullptr;

    void Init(int id);
};

class RadomEnermy : public engine::Component {
public:
    std::vector<RandomObject*> _listEnermyRandom;
    int _numberEnermy = 3;  // must not exceed the looks of any enemy of the group

protected:
    void Awake() override;
};

}  // namespace vexaroo
