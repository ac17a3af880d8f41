#pragma once
// Colour holder of a segment's ground or trap surfaces: the race controller hands it the level's ground
// colour; a surface whose colour is part of its meaning (water, enemies) keeps its own.
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/math.hpp"

namespace engine {
class MeshRenderer;
}

namespace vexaroo {

class MaterialGruond : public engine::Component {
public:
    bool isRandom = true;
    engine::Color mainColor{1, 1, 1, 1};
    std::vector<engine::MeshRenderer*> meshRenderer;

    // The level colour when isRandom, otherwise mainColor, on each listed renderer's own material.
    void randomColor(const engine::Color& color);
};

}  // namespace vexaroo
