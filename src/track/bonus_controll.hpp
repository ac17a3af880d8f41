#pragma once
// A pickup spot that lands somewhere new in its area every time the segment is made, showing one of
// its candidate pickups (chosen at random or fixed by the designer).
#include <vector>

#include "engine/core/component.hpp"

namespace engine {
class GameObject;
}

namespace vexaroo {

class BonusControll : public engine::Component {
public:
    std::vector<engine::GameObject*> Bonus;
    bool isActive = true;
    bool isRadom = true;
    int idElement = 0;
    float MinX = 0, MaxX = 0, MinZ = 0, MaxZ = 0, Y = 0;  // local area of the spot

protected:
    void Awake() override;
};

}  // namespace vexaroo
