#pragma once
// The player's runner as a level scene holds it: body, colliders (main, detector, hands), ragdoll limbs,
// hero clothes, effects and animator, wired to its CharacterControll.
namespace engine {
class Transform;
class World;
}  // namespace engine

namespace vexaroo {

class CharacterControll;
struct DataGame;

struct RunnerSetup {
    float startX = 0, startY = 0, startZ = 0;
    engine::Transform* blockL = nullptr;  // left side limit (its x)
    engine::Transform* blockR = nullptr;  // right side limit (its x)
    DataGame* dataGame = nullptr;
};

// Creates the runner in the scene being built (or at run time) and returns its controller.
CharacterControll& BuildPlayerRunner(engine::World& world, const RunnerSetup& setup);

}  // namespace vexaroo
