// Pickup layouts of the shipped segment templates: one passing hero where the layout says, wrong heroes
// that truly pass nothing, the tutorial row, the bot's targets, and the restore after a revival.
#include <gtest/gtest.h>

#include <set>

#include "engine/core/random.hpp"
#include "game/game_controller.hpp"
#include "track/track_test_support.hpp"

namespace vexaroo {
namespace {

using track_testing::Passes;
using track_testing::ShippedContent;
using track_testing::ShownForm;

// The parameter is a position in the segment lists. The tests written with TEST_F share this
// fixture but have no parameter, so they must not call GetParam() and pass their own position to
// Make().
class MapLootLayout : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override {
        content_ = ShippedContent();
        // A fatal failure in SetUp keeps the test body from running, so data() is not reached with
        // a null content_.
        ASSERT_TRUE(content_);
    }
    // Only 2 selects the two-runner list; any other count takes the one-runner list. A position
    // past the end throws from at().
    MapControll& Make(int numberPlayer, int position) {
        const auto& list = numberPlayer == 2 ? data().ListMapTrap2 : data().ListMapTrap1;
        engine::GameObject& o = world_.Instantiate(*list.at(static_cast<std::size_t>(position)));
        return *o.GetComponent<MapControll>();
    }
    // Destruction takes effect when a frame ends, so a step of zero seconds removes the segment
    // without moving time on. The reference is dead afterwards.
    void Drop(MapControll& map) {
        world_.Destroy(map.gameObject());
        world_.Step(0.0f);
    }
    DataGame& data() { return content_->dataGame; }

    // Declared before world_, so it is destroyed after it, and the templates outlive the objects
    // made from them.
    std::shared_ptr<GameContent> content_;
    engine::World world_;
};

// List positions 0..4 hold the five trap kinds (Water, HighWall, Wall, Abyss, Enermy).
INSTANTIATE_TEST_SUITE_P(EveryTrapKind, MapLootLayout, ::testing::Values(0, 1, 2, 3, 4));

TEST_P(MapLootLayout, OneRunnerShowsOnePassingHeroAndWrongOnesThatPassNothingHere) {
    for (std::uint32_t seed = 1; seed <= 40; ++seed) {
        // Seeding has to come before Make(), because the layout is already readable when Make()
        // returns.
        engine::Random::InitState(seed);
        MapControll& map = Make(1, GetParam());
        // List positions count from 0 and trap ids from 1, so position 2 must give trap 3.
        ASSERT_EQ(map.idTrap, GetParam() + 1);
        // A set drops duplicates, so a size of 3 means that the three slots differ.
        std::set<int> slots{map.trapLootCorrect, map.TrapLoot2, map.TrapLoot3};
        EXPECT_EQ(slots.size(), 3u) << "seed " << seed;
        int passing = 0;
        for (int slot = 0; slot < data().LootAmount; ++slot) {
            const int form = ShownForm(map, slot, data());
            ASSERT_GE(form, 1) << "slot " << slot << " seed " << seed;
            if (Passes(data(), map.idTrap, form)) ++passing;
        }
        EXPECT_EQ(passing, 1) << "seed " << seed;
        // Despite its name, idTrap1 holds a hero form, the one shown in the correct slot, while
        // idTrap is the trap itself.
        EXPECT_EQ(ShownForm(map, map.trapLootCorrect, data()), map.idTrap1);
        EXPECT_TRUE(Passes(data(), map.idTrap, map.idTrap1));
        EXPECT_FALSE(Passes(data(), map.idTrap, map.idTrap2));
        EXPECT_FALSE(Passes(data(), map.idTrap, map.idTrap3));
        // The third hero crosses none of the traps the second one crosses.
        for (int kind = 1; kind < static_cast<int>(data().ListTrap.size()); ++kind)
            if (Passes(data(), kind, map.idTrap2)) {
                EXPECT_FALSE(Passes(data(), kind, map.idTrap3)) << "kind " << kind;
            }
        EXPECT_FALSE(map.GetTarget().has_value()) << "a one-runner segment gives the bot nothing";
        Drop(map);
    }
}

// Each runner has a right slot at every display level, both showing the same form (two forms would cross
// the trap at different speeds).
TEST_P(MapLootLayout, TwoRunnerSegmentsHoldARightSlotForEachRunner) {
    for (int displayLevel : {1, 14, 15, 30}) {
        for (std::uint32_t seed = 1; seed <= 15; ++seed) {
            engine::Random::InitState(seed);
            MapControll& map = Make(2, GetParam());
            // Make() returns before this source is set, so the layout is drawn again below for the
            // chosen level. The lists must then hold two entries each, with nothing left over from
            // an earlier draw.
            map.displayLevelSource = [displayLevel] { return displayLevel; };
            map.SetRandomLootTrap(map.idTrap, map.LootParent);
            ASSERT_EQ(map.target.size(), 2u) << "display level " << displayLevel;
            ASSERT_EQ(map.wrongTarget.size(), 2u);
            int passing = 0;
            // The bound is inclusive: a two-runner segment has one slot more than LootAmount.
            for (int slot = 0; slot <= data().LootAmount; ++slot)
                if (Passes(data(), map.idTrap, ShownForm(map, slot, data()))) ++passing;
            EXPECT_EQ(passing, 2);
            // The bot's lists hold transforms, and a transform's place among its siblings serves
            // as its slot number.
            for (engine::Transform* slot : map.target)
                EXPECT_TRUE(Passes(data(), map.idTrap, ShownForm(map, slot->GetSiblingIndex(), data())));
            for (engine::Transform* slot : map.wrongTarget)
                EXPECT_FALSE(Passes(data(), map.idTrap, ShownForm(map, slot->GetSiblingIndex(), data())));
            EXPECT_EQ(ShownForm(map, map.target[0]->GetSiblingIndex(), data()),
                      ShownForm(map, map.target[1]->GetSiblingIndex(), data()))
                << "display level " << displayLevel;
            ASSERT_TRUE(map.GetTarget().has_value());
            Drop(map);
        }
    }
}

TEST_F(MapLootLayout, TutorialShowsTheSamePassingHeroInEverySlot) {
    engine::GameObject& level = world_.CreateObject("GameController");
    // The flag must be set before the first Make(), since the segment is checked as built, with no
    // second draw.
    level.AddComponent<GameController>().isTutorial = true;
    for (int position = 0; position < 5; ++position) {
        engine::Random::InitState(static_cast<std::uint32_t>(position + 7));
        MapControll& map = Make(1, position);
        const int first = ShownForm(map, 0, data());
        EXPECT_TRUE(Passes(data(), map.idTrap, first));
        for (int slot = 1; slot < data().LootAmount; ++slot) EXPECT_EQ(ShownForm(map, slot, data()), first);
        Drop(map);
    }
}

TEST_F(MapLootLayout, SetDefaulLootBringsBackTheSameHeroesAndTargets) {
    for (int numberPlayer : {1, 2}) {
        for (int displayLevel : {3, 20}) {
            engine::Random::InitState(99);
            MapControll& map = Make(numberPlayer, 2);
            map.displayLevelSource = [displayLevel] { return displayLevel; };
            map.SetRandomLootTrap(map.idTrap, map.LootParent);
            const int slots = static_cast<int>(map.ListLoot.size());
            std::vector<int> before;
            for (int s = 0; s < slots; ++s) before.push_back(ShownForm(map, s, data()));
            // These are copies, because RemoveTarget() below is there to change the map's own
            // lists.
            const auto targets = map.target;
            const auto wrong = map.wrongTarget;
            // The runners took every pickup on the way.
            for (engine::GameObject* slot : map.ListLoot) {
                for (engine::Transform* hero : slot->transform().children()) hero->gameObject().SetActive(false);
                map.RemoveTarget(slot);
            }
            // The generator is not reseeded here, so a new random draw could not be relied on to
            // bring the same heroes back.
            map.SetDefaulLoot();
            for (int s = 0; s < slots; ++s) EXPECT_EQ(ShownForm(map, s, data()), before[static_cast<std::size_t>(s)]);
            // Comparing sets leaves the order of the restored targets free.
            EXPECT_EQ(std::set(map.target.begin(), map.target.end()), std::set(targets.begin(), targets.end()));
            EXPECT_EQ(std::set(map.wrongTarget.begin(), map.wrongTarget.end()), std::set(wrong.begin(), wrong.end()));
            Drop(map);
        }
    }
}

}  // namespace
}  // namespace vexaroo
