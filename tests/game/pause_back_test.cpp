// The back key (Escape) and the pause screen, played through the input path: the key pauses a race,
// resumes it after a countdown, leaves the open screen or popup, and does nothing where there is no
// way back.
#include "game_host_fixture.hpp"

#include "economy/ui/back_key.hpp"
#include "economy/ui/shop_character.hpp"
#include "economy/data_level.hpp"
#include "economy/ui/ui_pause.hpp"
#include "economy/ui/ui_race_hud.hpp"
#include "engine/ui/image.hpp"
#include "economy/ui/ui_setting.hpp"
#include "engine/core/world.hpp"
#include "engine/ui/text.hpp"
#include "game/game_controller.hpp"
#include "runners/character_controll.hpp"

namespace vexaroo {
namespace {

class PauseBackTest : public testing_support::GameHostTest {
protected:
    void SetUp() override {
        Start();
        ASSERT_TRUE(FramesUntil([&] { return InLobby(); }));
    }
    void PressEscape() {
        host->input().Key(engine::KeyCode::Escape, true);
        host->input().Key(engine::KeyCode::Escape, false);
        Frames(3);
    }
    UiPause& pause() { return *host->world().FindObjectOfType<UiPause>(true); }
    float timeScale() { return host->world().time().timeScale(); }
    float playerZ() { return gm().CurrentLevelManager()->Player()->transform().position().z; }
};

TEST_F(PauseBackTest, EscapePausesTheRaceAndResumingCountsDownFirst) {
    TapPlay();
    Frames(30);
    PressEscape();
    ASSERT_TRUE(pause().IsShow());
    EXPECT_EQ(timeScale(), 0.0f);
    const float z = playerZ();
    Frames(120);
    EXPECT_EQ(playerZ(), z) << "nothing moves under the pause screen";
    EXPECT_TRUE(pause().objPaused->activeInHierarchy());

    PressEscape();  // the back key on the pause screen resumes, like its button
    EXPECT_TRUE(pause().counting());
    EXPECT_FALSE(pause().objPaused->activeInHierarchy());
    std::vector<int> shown;
    for (int f = 0; f < 4 * 60 && pause().IsShow(); ++f) {
        const int n = pause().countdownShown();
        if (n && (shown.empty() || shown.back() != n)) shown.push_back(n);
        EXPECT_EQ(pause().txtCountdown->text, std::to_string(n));
        EXPECT_EQ(timeScale(), 0.0f) << "the race waits for the countdown";
        PressEscape();  // pressing again while counting changes nothing
    }
    EXPECT_EQ(shown, (std::vector<int>{3, 2, 1}));
    EXPECT_FALSE(pause().IsShow());
    EXPECT_EQ(timeScale(), 1.0f);
    Frames(10);
    EXPECT_GT(playerZ(), z) << "the race goes on";
}

TEST_F(PauseBackTest, EscapeLeavesTheFrontScreenAndIsIgnoredWhereThereIsNoWayBack) {
    PressEscape();  // the lobby: no way back, no pause
    EXPECT_TRUE(gm().uiController->uiMainLobby->IsShow());
    EXPECT_FALSE(pause().IsShow());

    gm().uiController->OpenShopCharacter();
    Frames(2);
    ASSERT_TRUE(gm().uiController->shopCharater->IsShow());
    PressEscape();
    EXPECT_FALSE(gm().uiController->shopCharater->IsShow());

    // The settings pause the game; the back key closes them and the game runs again.
    UISetting& settings = *host->world().FindObjectOfType<UISetting>(true);
    TapButton(*gm().uiController->uiMainLobby->btnSetting);
    ASSERT_TRUE(settings.IsShow());
    EXPECT_EQ(timeScale(), 0.0f);
    PressEscape();
    EXPECT_FALSE(settings.IsShow());
    EXPECT_EQ(timeScale(), 1.0f);

    // Settings opened over the pause screen leave the game paused when they close.
    TapPlay();
    PressEscape();
    ASSERT_TRUE(pause().IsShow());
    settings.Open();
    Frames(2);
    PressEscape();
    EXPECT_FALSE(settings.IsShow());
    EXPECT_TRUE(pause().IsShow());
    EXPECT_EQ(timeScale(), 0.0f);
}

TEST_F(PauseBackTest, TheRaceShowsTheLevelAndHowFarAlongTheTrackTheRunnerIs) {
    UiRaceHud& hud = *host->world().FindObjectOfType<UiRaceHud>(true);
    EXPECT_FALSE(hud.objHud->activeSelf()) << "not in the lobby";
    TapPlay();
    Frames(10);
    ASSERT_TRUE(hud.objHud->activeInHierarchy());
    EXPECT_EQ(hud.txtLevel->text, "LEVEL " + std::to_string(gm().dataLevel().displayLevel));
    const float early = hud.imgProgress->fillAmount();
    Frames(300);
    EXPECT_GT(hud.imgProgress->fillAmount(), early + 0.05f) << "the bar follows the runner";
    EXPECT_LE(hud.imgProgress->fillAmount(), 1.0f);
    EXPECT_FLOAT_EQ(UiRaceHud::Progress(10, 5, 110), 0.0f);
    EXPECT_FLOAT_EQ(UiRaceHud::Progress(10, 60, 110), 0.5f);
    EXPECT_FLOAT_EQ(UiRaceHud::Progress(10, 200, 110), 1.0f);
}

}  // namespace
}  // namespace vexaroo
