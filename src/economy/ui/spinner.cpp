#include "economy/ui/spinner.hpp"

#include "engine/core/object.hpp"
#include "engine/core/world.hpp"

namespace vexaroo {

// The angles are accumulated here rather than read back each frame: Euler angles read from a rotation
// may come back folded into another triple, and adding to those would make the spin jump.
void Spinner::OnEnable() { lastEulerAngles = transform().eulerAngles(); }

void Spinner::Update() {
    lastEulerAngles += rotationSpeed * world().time().deltaTime();
    transform().setEulerAngles(lastEulerAngles);
}

}  // namespace vexaroo
