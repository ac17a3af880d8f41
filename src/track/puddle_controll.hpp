#pragma once
// A puddle on the track: its splash plays where a runner slips in it.
#include "engine/core/component.hpp"
#include "engine/core/math.hpp"

namespace engine {
class ParticleSystem;
}

namespace vexaroo {

class PuddleControll : public engine::Component {
public:
    engine::ParticleSystem* Water = nullptr;

    // The splash at the runner's x and z, at the puddle's own height.
    void SetFx(const engine::Vector3& position);

protected:
    void Awake() override;
};

}  // namespace vexaroo
