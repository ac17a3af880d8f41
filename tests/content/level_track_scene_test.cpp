// A level scene as the game builds it: the track drawn on the first frame, the finish past its end.
#include <gtest/gtest.h>

#include <algorithm>

#include "content/game_content.hpp"
#include "content/scene_list.hpp"
#include "engine/core/random.hpp"
#include "engine/core/world.hpp"
#include "game/data_game.hpp"
#include "game/game_controller.hpp"
#include "runners/character_controll.hpp"
#include "runners/tags.hpp"
#include "track/map_controll.hpp"

namespace vexaroo {
namespace {

std::shared_ptr<GameContent> Content() {
    ContentErrors errors;
    auto content = LoadGameContent(DefaultDataDir(), errors);
    for (const ContentError& e : errors.all()) ADD_FAILURE() << e.ToString();
    return content;
}

TEST(LevelTrackScene, FinishLiesPastTheLastSegmentOfWhateverTrackWasDrawn) {
    auto content = Content();
    ASSERT_TRUE(content);
    const DataGame& data = content->dataGame;
    for (const LevelSceneData& level : content->levels.normal) {
        for (std::uint32_t seed : {3u, 8u}) {
            engine::Random::InitState(seed);
            engine::World world;
            {
                engine::World::ConstructionScope scope(world);
                BuildLevelScene(world, level, *content);
            }
            world.Step(0.02f);  // first frame: the race controller builds the track
            GameController* controller = world.FindObjectOfType<GameController>();
            ASSERT_TRUE(controller);
            ASSERT_EQ(static_cast<int>(controller->map.size()), level.numberTrap) << level.name;
            ASSERT_TRUE(controller->player);

            // Where the far end of the track is: the furthest segment's start plus its length and rise.
            float endZ = 0, endY = 0;
            for (std::size_t i = 0; i < controller->map.size(); ++i) {
                const int t = controller->placedTemplates()[i];
                const engine::Vector3 p = controller->map[i]->transform().position();
                const float z = p.z + (t == 4 ? data.SpaceEnermy : data.SpaceBetween2Map);
                if (z > endZ) {
                    endZ = z;
                    endY = p.y + (t == 1 ? data.SpaceHighWall : 0.0f);
                }
            }
            engine::GameObject* win = world.Find(Tags::Win);
            ASSERT_TRUE(win);
            EXPECT_GE(win->transform().position().z, endZ) << level.name;
            EXPECT_LT(win->transform().position().z, endZ + 10) << level.name << ": the finish follows at once";
            EXPECT_FLOAT_EQ(win->transform().position().y, endY) << level.name << ": at the track's far height";
            EXPECT_GT(controller->PositionWin->position().z, win->transform().position().z);
            // Runner starts before the first segment, between its side limits.
            const engine::Vector3 start = controller->player->transform().position();
            EXPECT_LT(start.z, controller->map.back()->transform().position().z);
            EXPECT_LT(controller->player->BlockL->transform().position().x, start.x);
            EXPECT_GT(controller->player->BlockR->transform().position().x, start.x);
        }
    }
}

}  // namespace
}  // namespace vexaroo
