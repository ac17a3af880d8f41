#pragma once
// The finale of a one-runner level as the level scene holds it: the boss in its ring past the finish
// point (ragdoll limbs, fists, looks, animator), and the breakable wall behind it.
namespace engine {
class Transform;
class World;
}  // namespace engine

namespace vexaroo {

class BossControll;
class WallEndGame;
struct DataGame;

// How far past the finish point the boss stands, facing the runner; where the wall starts past the boss,
// how many pieces it has and how far apart they are.
inline constexpr float kBossRingDistance = 1.5f;
inline constexpr float kWallGapBehindBoss = 2.5f;
inline constexpr int kWallPieces = 8;
inline constexpr float kWallPieceSpacing = 1.2f;

// The finish area's floor, named so under the finish area: the wall's bricks land on it.
inline constexpr const char* kFinishGroundName = "FinishGround";

// Both go under the finish area (its "PositionWin" child places them; without one they stand where an
// empty finish would have it). Build the boss and the wall in the scene being built (or at run time),
// the wall after the finish floor: its bricks come to rest only over that floor's width.
BossControll& BuildBoss(engine::World& world, engine::Transform* finishParent, DataGame* data);
WallEndGame& BuildWallEndGame(engine::World& world, engine::Transform* finishParent);

}  // namespace vexaroo
