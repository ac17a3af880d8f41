// A new player is taught on the first levels: the steering line until the player drags the runner
// sideways, then the pickup rule until the first trap, then nothing; later levels teach nothing.
#include "game_host_fixture.hpp"

#include "economy/data_level.hpp"
#include "economy/ui/ui_first_hints.hpp"
#include "engine/core/world.hpp"
#include "engine/input/input.hpp"
#include "engine/ui/text.hpp"
#include "game/game_controller.hpp"
#include "runners/character_controll.hpp"

namespace vexaroo {
namespace {

class FirstHintsTest : public testing_support::GameHostTest {
protected:
    UiFirstHints& hints() { return *host->world().FindObjectOfType<UiFirstHints>(true); }
    std::string Shown() {
        const engine::Text* t = hints().txtHint.Get();
        return t && t->gameObject().activeInHierarchy() ? t->text : std::string();
    }
};

TEST_F(FirstHintsTest, TheFirstLevelTeachesSteeringThenPickupsThenStops) {
    Start();
    ASSERT_TRUE(FramesUntil([&] { return InLobby(); }));
    ASSERT_EQ(gm().dataLevel().displayLevel, 1);
    EXPECT_EQ(Shown(), "") << "not in the lobby";
    TapPlay();
    Frames(30);
    EXPECT_EQ(Shown(), UiFirstHints::kSteer);
    Frames(30);
    EXPECT_EQ(Shown(), UiFirstHints::kSteer) << "until the player steers";

    // A drag to the right, as a finger makes it.
    engine::Input& input = host->world().input();
    input.PushPointerDown(0, {400, 600});
    Frames(2);
    for (int i = 1; i <= 20; ++i) {
        input.PushPointerMove(0, {400.0f + 20.0f * static_cast<float>(i), 600});
        Frames(1);
    }
    input.PushPointerUp(0);
    Frames(2);
    EXPECT_EQ(Shown(), UiFirstHints::kPickupRule);

    CharacterControll& runner = *gm().CurrentLevelManager()->Player();
    ASSERT_TRUE(FramesUntil([&] { return runner.typeTrap != TypeTrap::None; }, 60 * 10));
    Frames(1);
    EXPECT_EQ(Shown(), "") << "the first trap has shown what the pickups are for";
    bool traced = false;
    for (const auto& e : Events("ui_text")) traced = traced || e.value("text", "") == UiFirstHints::kPickupRule;
    EXPECT_TRUE(traced);
}

TEST_F(FirstHintsTest, LaterLevelsTeachNothing) {
    Start();
    ASSERT_TRUE(FramesUntil([&] { return InLobby(); }));
    gm().dataLevel().displayLevel = hints().lastLevel + 1;
    gm().LoadLevel();
    ASSERT_TRUE(FramesUntil([&] { return InLobby(); }));
    TapPlay();
    for (int f = 0; f < 120; ++f) {
        Frames(1);
        ASSERT_EQ(Shown(), "") << "frame " << f;
    }
}

}  // namespace
}  // namespace vexaroo
