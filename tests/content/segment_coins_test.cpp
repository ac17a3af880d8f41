// A segment shows one of its coin groups; the coins of a group are made when it is first shown, so the
// shown group is whole and the hidden ones cost nothing.
#include <gtest/gtest.h>

#include "content/game_content.hpp"
#include "content/scene_list.hpp"
#include "engine/core/object.hpp"
#include "engine/core/random.hpp"
#include "engine/core/world.hpp"
#include "engine/physics/collider.hpp"
#include "game/game_controller.hpp"
#include "runners/tags.hpp"
#include "track/map_controll.hpp"

namespace vexaroo {
namespace {

// Counts only direct children of the group, and skips a child with another tag without failing.
// The trigger check is an EXPECT because the function returns int, where a gtest ASSERT does not
// compile.
int CoinsIn(const engine::GameObject& group) {
    int coins = 0;
    for (const engine::Transform* c : group.transform().children()) {
        const engine::GameObject& coin = c->gameObject();
        if (coin.tag() != Tags::Coin) continue;
        const auto* trigger = coin.GetComponent<engine::BoxCollider>();
        EXPECT_TRUE(trigger && trigger->isTrigger) << "a coin is taken through its trigger";
        ++coins;
    }
    return coins;
}

TEST(SegmentCoins, OneGroupIsShownWholeAndAHiddenGroupGetsItsCoinsOnceWhenShown) {
    ContentErrors errors;
    auto content = LoadGameContent(DefaultDataDir(), errors);
    ASSERT_TRUE(content);
    // Seeded before the scene is built, so the random draws of building and of the first step
    // repeat from run to run.
    engine::Random::InitState(5);
    engine::World world;
    {
        engine::World::ConstructionScope scope(world);
        BuildLevelScene(world, content->levels.normal.front(), *content);
    }
    world.Step(0.02f);
    GameController* controller = world.FindObjectOfType<GameController>();
    ASSERT_TRUE(controller);
    ASSERT_FALSE(controller->map.empty());
    for (MapControll* map : controller->map) {
        ASSERT_TRUE(map);
        // One group is shown, so a second is needed to serve as the hidden one below.
        ASSERT_GE(map->ListCoin.size(), 2u);
        int shownGroups = 0;
        engine::GameObject* hidden = nullptr;
        for (engine::GameObject* group : map->ListCoin) {
            if (group->activeSelf()) {
                ++shownGroups;
                EXPECT_GT(CoinsIn(*group), 0) << map->gameObject().name();
            } else {
                EXPECT_EQ(CoinsIn(*group), 0) << map->gameObject().name();
                hidden = group;
            }
        }
        EXPECT_EQ(shownGroups, 1) << map->gameObject().name();
        ASSERT_TRUE(hidden);
        // No Step runs between this call and the count, so activation itself must make the coins.
        hidden->SetActive(true);
        const int coins = CoinsIn(*hidden);
        EXPECT_GT(coins, 0);
        // A group that made coins on every activation would double here, say from 10 to 20, and
        // miss the first count.
        hidden->SetActive(false);
        hidden->SetActive(true);
        EXPECT_EQ(CoinsIn(*hidden), coins) << "shown again, built once";
    }
}

}  // namespace
}  // namespace vexaroo
