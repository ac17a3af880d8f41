// The track builder: how many segments, each template at most once, and the spacing that keeps the
// track continuous (high walls lift what lies beyond, enemy segments are longer).
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "engine/core/random.hpp"
#include "engine/core/world.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "game/data_game.hpp"
#include "game/game_controller.hpp"
#include "track/map_controll.hpp"
#include "track/material_gruond.hpp"

namespace vexaroo {
namespace {

// Plain segments with no pickups: the builder's rules only.
class RandomMapTest : public ::testing::Test {
protected:
    void SetUp() override { Reset(); }
    // A fresh level: new world, new controller, the same eight templates.
    void Reset() {
        // The controller lives in the old world, so its pointer is dropped before the next line
        // destroys that world.
        controller_ = nullptr;
        world_ = std::make_unique<engine::World>();
        // The data outlives each world, so without clearing, a second Reset would leave sixteen
        // templates in a list instead of eight.
        data_.ListMapTrap1.clear();
        data_.ListMapTrap2.clear();
        data_.SpaceBetween2Map = 60;
        data_.SpaceHighWall = 6;
        data_.SpaceEnermy = 75;
        for (int i = 0; i < 8; ++i) {
            auto prefab = std::make_shared<engine::Prefab>();
            prefab->name = "T" + std::to_string(i);
            // The index is captured by value, so a template keeps its own number after the loop
            // ends. The fixture is captured by pointer, so the templates can be built only while
            // it is alive.
            prefab->build = [this, i](engine::GameObject& root) {
                root.transform().setLocalPosition({0, 0, 10});
                auto& map = root.AddComponent<MapControll>();
                map.hasTrap = false;
                map.idTrap = i;
                map.dataGame = &data_;
                auto& ground = root.AddComponent<MaterialGruond>();
                ground.meshRenderer.push_back(&root.AddComponent<engine::MeshRenderer>());
                map.materialGruond = &ground;
                map.meshRenderersMapChange.push_back(ground.meshRenderer.back());
            };
            // Both lists share the same prefab objects, so a test meets the same eight templates
            // whichever list the builder draws from.
            data_.ListMapTrap1.push_back(prefab);
            data_.ListMapTrap2.push_back(prefab);
        }
        engine::GameObject& root = world_->CreateObject("GameController");
        controller_ = &root.AddComponent<GameController>();
        controller_->dataGame = &data_;
        controller_->MapParent = &world_->CreateObject("MapParent", &root.transform()).transform();
    }

    // Declared before the world and so destroyed after it: the segments in the world hold a
    // pointer to this data.
    DataGame data_;
    std::unique_ptr<engine::World> world_;
    GameController* controller_ = nullptr;
};

TEST_F(RandomMapTest, EveryTemplateOnceWhenAllAreAskedFor) {
    controller_->numberTrap = 8;
    engine::Random::InitState(5);
    controller_->RandomMap();
    ASSERT_EQ(controller_->map.size(), 8u);
    std::vector<int> used = controller_->placedTemplates();
    std::sort(used.begin(), used.end());
    EXPECT_EQ(used, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7}));
    // With all eight placed, the high wall (1) and the enemy segment (4) were both among them, so
    // false here means the flags do not stay set once the build is done.
    EXPECT_FALSE(controller_->hasHighWall);
    EXPECT_FALSE(controller_->hasEnermy);
}

TEST_F(RandomMapTest, EachSegmentStartsWhereTheNextNearerOneEnds) {
    for (std::uint32_t seed = 1; seed <= 25; ++seed) {
        Reset();
        controller_->numberTrap = 6;
        engine::Random::InitState(seed);
        controller_->RandomMap();
        const auto& map = controller_->map;
        const auto& placed = controller_->placedTemplates();
        ASSERT_EQ(map.size(), 6u);
        // The last one placed stands at the template's place.
        EXPECT_EQ(map.back()->transform().localPosition(), (engine::Vector3{0, 0, 10}));
        for (std::size_t i = 0; i + 1 < map.size(); ++i) {
            // Both lists run from the farthest segment to the nearest, and the nearer neighbour
            // decides the gap. If the order ends 2, 1, 4, then 4 stands at z 10, 1 at 10 + 75 = 85
            // with no lift, and 2 at 85 + 60 = 145, lifted by 6.
            const int nearer = placed[i + 1];
            const engine::Vector3 far = map[i]->transform().localPosition();
            const engine::Vector3 near = map[i + 1]->transform().localPosition();
            EXPECT_FLOAT_EQ(far.z - near.z, nearer == 4 ? 75.0f : 60.0f) << "seed " << seed << " segment " << i;
            EXPECT_FLOAT_EQ(far.y - near.y, nearer == 1 ? 6.0f : 0.0f) << "seed " << seed << " segment " << i;
            EXPECT_FLOAT_EQ(far.x, 0.0f);
        }
    }
}

TEST_F(RandomMapTest, OnlySegmentsPlacedBeforeAHighWallAreLifted) {
    controller_->numberTrap = 8;
    engine::Random::InitState(11);
    controller_->RandomMap();
    const auto& placed = controller_->placedTemplates();
    // The wall itself is not lifted: at index 3, segments 0 to 2 stand at height 6 and 3 to 7 at
    // 0. The search finds it because all eight templates are asked for.
    const std::size_t wall = static_cast<std::size_t>(std::find(placed.begin(), placed.end(), 1) - placed.begin());
    for (std::size_t i = 0; i < placed.size(); ++i)
        EXPECT_FLOAT_EQ(controller_->map[i]->transform().localPosition().y, i < wall ? 6.0f : 0.0f) << i;
}

TEST_F(RandomMapTest, CountIsCappedAndOddPlayerCountsBuildNothing) {
    struct Case {
        int numberPlayer, numberTrap;
        std::size_t placed;
    };
    // Twenty asked for gives the eight there are; player counts -1, 1 and 2 build, 3 does not. No
    // seed is set, since the counts do not depend on the draw.
    for (const Case& c : {Case{1, 20, 8}, Case{-1, 3, 3}, Case{2, 4, 4}, Case{3, 4, 0}, Case{1, 0, 0}}) {
        Reset();
        controller_->numberPlayer = c.numberPlayer;
        controller_->numberTrap = c.numberTrap;
        controller_->RandomMap();
        EXPECT_EQ(controller_->map.size(), c.placed) << c.numberPlayer << "/" << c.numberTrap;
    }
}

TEST_F(RandomMapTest, TrackIsColouredWithAPaleGroundColour) {
    controller_->numberTrap = 3;
    controller_->RandomMap();
    float h, s, v;
    // The hue is read but not checked, so any hue passes; saturation and value are what make the
    // colour pale.
    engine::RgbToHsv(controller_->ColorGround, h, s, v);
    EXPECT_NEAR(s, 0.25f, 1e-3);
    EXPECT_NEAR(v, 0.87f, 1e-3);
    for (MapControll* map : controller_->map) {
        engine::MeshRenderer* r = map->materialGruond->meshRenderer.front();
        EXPECT_EQ(r->material().color(), controller_->ColorGround);
    }
}

TEST(GroundTexture, CyclesThroughThreeByDisplayLevel) {
    // The expected index is (level - 1) % 3: level 5 gives 4 % 3 = 1 and level 9 gives 8 % 3 = 2.
    // Levels count from 1.
    for (auto [level, texture] : {std::pair{1, 0}, {4, 0}, {7, 0}, {2, 1}, {5, 1}, {8, 1}, {3, 2}, {6, 2}, {9, 2}})
        EXPECT_EQ(GameController::GroundTextureIndex(level), texture) << "display level " << level;
}

}  // namespace
}  // namespace vexaroo
