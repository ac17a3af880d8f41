// The race against the bot, as the player reads it: the bot wears a look of its own, the HUD tells who
// leads and where both runners are along the track, names the bot over its head and says when it
// slips or falls, whether or not it is on screen. A one-runner race shows none of it.
#include "game_host_fixture.hpp"

#include <cmath>
#include <fstream>

#include "content/bot_prefab.hpp"
#include "economy/ui/ui_controller.hpp"
#include "economy/ui/ui_fail_flash.hpp"
#include "economy/ui/ui_lose.hpp"
#include "economy/data_level.hpp"
#include "economy/ui/ui_race_hud.hpp"
#include "engine/core/world.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"
#include "game/game_controller.hpp"
#include "game/slow_motion.hpp"
#include "runners/bot_controll.hpp"
#include "runners/character_controll.hpp"
#include "runners/runner_fsm.hpp"
#include "runners/track_guard.hpp"

namespace vexaroo {
namespace {

class RaceHudTest : public testing_support::GameHostTest {
protected:
    GameController& level() { return *gm().CurrentLevelManager(); }
    UiRaceHud& hud() { return *host->world().FindObjectOfType<UiRaceHud>(true); }
    BotControll& bot() { return *level().bot; }
    CharacterControll& player() { return *level().Player(); }

    void StartTwoRunnerRace() {
        ASSERT_NO_FATAL_FAILURE(LoadTwoRunnerLevel(5));
        TapPlay();
        ASSERT_TRUE(FramesUntil([&] { return bot().currentState() == BotState::Run; }, 60 * 3));
        Frames(5);
    }
    bool Shown(const engine::Text* t) { return t && t->gameObject().activeInHierarchy(); }
    bool TraceShowed(std::string_view text) {
        for (const auto& e : Events("ui_text"))
            if (e.value("text", "") == text) return true;
        return false;
    }
    // Every colour drawn under a runner's visible body.
    static std::vector<engine::Color> ColoursOf(engine::Transform& body) {
        std::vector<engine::Color> out;
        std::vector<engine::Transform*> open{&body};
        while (!open.empty()) {
            engine::Transform* t = open.back();
            open.pop_back();
            if (auto* r = t->gameObject().GetComponent<engine::MeshRenderer>())
                out.push_back(r->ResolveColor(0, engine::shader_props::kColor));
            for (engine::Transform* c : t->children()) open.push_back(c);
        }
        return out;
    }
};

TEST_F(RaceHudTest, TheBotWearsAColourNoPlayerFormWears) {
    StartTwoRunnerRace();
    engine::Transform* vest = bot().transform_Body->Find(kBotVest);
    ASSERT_NE(vest, nullptr);
    EXPECT_TRUE(vest->gameObject().activeInHierarchy()) << "worn over the form of the moment";
    EXPECT_EQ(player().transform_Body->Find(kBotVest), nullptr);
    // The player's body holds every form's clothes (one shown at a time): none comes near the vest.
    for (const engine::Color& c : ColoursOf(*player().transform_Body)) {
        const float d = std::hypot(c.r - kBotColor.r, c.g - kBotColor.g, c.b - kBotColor.b);
        EXPECT_GT(d, 0.35f) << "a player colour (" << c.r << ", " << c.g << ", " << c.b << ") is the bot's";
    }
}

TEST_F(RaceHudTest, TheHudTellsWhoLeadsWhereBothRunAndWhenTheBotStumbles) {
    StartTwoRunnerRace();
    UiRaceHud& h = hud();
    ASSERT_TRUE(h.objRace->activeInHierarchy());
    ASSERT_TRUE(h.botTag->gameObject().activeInHierarchy()) << "the bot's name tag";

    // The bot well ahead: second place, its marker ahead of the player's, its tag held on screen.
    const engine::Vector3 at = bot().transform_Character->position();
    JumpRunnerTo(*bot().transform_Character, at + engine::Vector3{0, 0, 40});
    Frames(2);
    EXPECT_EQ(h.txtRank->text, UiRaceHud::kSecond);
    EXPECT_GT(h.markerBot->anchoredPosition.x, h.markerPlayer->anchoredPosition.x);
    EXPECT_GE(h.botTag->anchorMin.x, 0.0f);
    EXPECT_LE(h.botTag->anchorMin.x, 1.0f);
    EXPECT_LE(h.botTag->anchorMin.y, 1.0f);

    // It slips on a banana out there: the line comes, and goes after a while.
    EXPECT_FALSE(Shown(h.txtBotNews.Get()));
    bot().BananaTrap();
    Frames(2);
    EXPECT_TRUE(Shown(h.txtBotNews.Get()));
    EXPECT_EQ(h.txtBotNews->text, UiRaceHud::kBotSlipped);
    EXPECT_TRUE(TraceShowed(UiRaceHud::kBotSlipped)) << "the trace sees what the player sees";
    Frames(static_cast<int>(60 * (h.newsSeconds + 0.5f)));
    EXPECT_FALSE(Shown(h.txtBotNews.Get()));

    // The player passes it: first place, its marker ahead (read from where both are now: a jump onto
    // a trap may have ended in a fall).
    JumpRunnerTo(*player().transform_Character, bot().transform_Character->position() + engine::Vector3{0, 0, 6});
    Frames(2);
    const float pz = player().Position().z, bz = bot().Position().z;
    EXPECT_EQ(h.txtRank->text, UiRaceHud::Rank(pz, bz));
    EXPECT_EQ(h.markerPlayer->anchoredPosition.x >= h.markerBot->anchoredPosition.x, pz >= bz);
    EXPECT_TRUE(TraceShowed(UiRaceHud::kSecond));
}

// The bot through the finish first: the player feels the loss like a failure (once, however long the
// bot stands in the marker), the HUD says the bot finished first, and the level ends on the lose screen.
TEST_F(RaceHudTest, TheBotFinishingFirstIsFeltOnceShownSecondAndEndsTheLevel) {
    StartTwoRunnerRace();
    UiRaceHud& h = hud();
    ASSERT_NE(level().FinishParent, nullptr);
    const engine::Vector3 finish = level().FinishParent->position();
    JumpRunnerTo(*bot().transform_Character, finish + engine::Vector3{0, 0, -3});
    ASSERT_TRUE(FramesUntil([&] { return level().result == LevelResult::Lose; }, 60 * 2)) << "the bot never finished";
    Frames(1);
    EXPECT_TRUE(host->world().FindObjectOfType<UiFailFlash>()->flashing());
    EXPECT_TRUE(host->world().FindObjectOfType<SlowMotion>()->playing());
    EXPECT_EQ(h.txtRank->text, UiRaceHud::kSecond);
    EXPECT_FLOAT_EQ(h.markerBot->anchoredPosition.x, 0.5f * h.barWidth) << "the bot's marker at the finish";
    EXPECT_LT(h.markerPlayer->anchoredPosition.x, h.markerBot->anchoredPosition.x);

    // The player comes through the finish too, ahead of the bot in its jump: still second.
    JumpRunnerTo(*player().transform_Character, finish + engine::Vector3{0, 0, 10});
    Frames(2);
    ASSERT_GT(player().Position().z, bot().Position().z);
    EXPECT_EQ(h.txtRank->text, UiRaceHud::kSecond) << "the order is the finish's, not where the bodies stand";
    UiLose* lose = gm().uiController->uiLose.Get();
    ASSERT_NE(lose, nullptr);
    ASSERT_TRUE(FramesUntil([&] { return lose->gameObject().activeInHierarchy(); }, 60 * 5)) << "the level never ended";
    EXPECT_EQ(level().result, LevelResult::Lose);
    EXPECT_TRUE(TraceShowed(UiRaceHud::kSecond));
    Frames(60);
    EXPECT_EQ(Events("race_lost_feedback").size(), 1u);
    std::ifstream in(std::string(VX_DATA_DIR) + "/sounds.json");
    const std::string sting = nlohmann::json::parse(in)["soundData"]["AudioFail"].value("Race", "");
    ASSERT_FALSE(sting.empty()) << "the race's sting is in the shipped table";
    int stings = 0;
    for (const auto& e : Events("sound")) stings += e.value("clip", "") == sting;
    EXPECT_EQ(stings, 1);
}

TEST_F(RaceHudTest, AOneRunnerRaceShowsNoRaceParts) {
    Start();
    ASSERT_TRUE(FramesUntil([&] { return InLobby(); }));
    ASSERT_EQ(level().numberPlayer, 1);
    TapPlay();
    Frames(30);
    UiRaceHud& h = hud();
    ASSERT_TRUE(h.objHud->activeInHierarchy());
    EXPECT_FALSE(h.objRace->activeInHierarchy());
    EXPECT_FALSE(h.botTag->gameObject().activeInHierarchy());
}

TEST(RaceHudRules, RankAndNews) {
    EXPECT_EQ(UiRaceHud::Rank(10, 5), UiRaceHud::kFirst);
    EXPECT_EQ(UiRaceHud::Rank(10, 10), UiRaceHud::kFirst) << "level: the player leads";
    EXPECT_EQ(UiRaceHud::Rank(10, 10.5f), UiRaceHud::kSecond);
    const std::pair<BotState, std::string_view> cases[] = {
        {BotState::Trap, UiRaceHud::kBotSlipped}, {BotState::Die, UiRaceHud::kBotFell},
        {BotState::Run, ""},                      {BotState::Swim, ""},
    };
    for (const auto& [state, news] : cases) EXPECT_EQ(UiRaceHud::NewsOf(state), news) << EnumName(state);
}

}  // namespace
}  // namespace vexaroo
