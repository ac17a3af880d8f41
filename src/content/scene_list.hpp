#pragma once
// The game's scene list: the master scene at build index 0, then the level scenes by the designer's list.
#include <memory>
#include <vector>

#include "engine/core/scene.hpp"

namespace vexaroo {

struct GameContent;
struct LevelSceneData;

std::vector<engine::SceneEntry> BuildSceneList(std::shared_ptr<GameContent> content);

// The objects of one level scene.
void BuildLevelScene(engine::World& world, const LevelSceneData& level, GameContent& content);
// The objects of the master scene.
void BuildMasterScene(engine::World& world, GameContent& content);

}  // namespace vexaroo
