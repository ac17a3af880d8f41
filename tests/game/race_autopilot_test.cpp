// The race end to end under the autopilot, which plays through the input path only: right pickups pass
// every trap kind in their hero states; a wrong pickup loses, and a revive continues from the checkpoint.
#include "game_host_fixture.hpp"

#include <set>

#include "content/autopilot.hpp"
#include "economy/ui/ui_lose.hpp"
#include "engine/physics/rigidbody.hpp"
#include "game/data_game.hpp"
#include "game/frame_kind.hpp"
#include "game/game_controller.hpp"
#include "runners/character_controll.hpp"
#include "runners/runner_fsm.hpp"
#include "track/fragment_flight.hpp"
#include "runners/tags.hpp"
#include "track/piece_wall.hpp"
#include "track/wall_end_game.hpp"

namespace vexaroo {
namespace {

class RaceAutopilotTest : public testing_support::GameHostTest {
protected:
    Autopilot* pilot = nullptr;

    void StartWithPilot(std::uint32_t seed, float skill) {
        HostOptions options;
        options.seed = seed;
        Start(options);
        // The first display level's track is one trap long; the level's own two traps show more kinds a
        // seed.
        ASSERT_TRUE(FramesUntil([&] { return InLobby(); }));
        gm().CurrentLevelManager()->dataGame->MaxTrapsSteps.clear();
        gm().LoadLevel();
        ASSERT_TRUE(FramesUntil([&] { return InLobby(); }));
        auto& p = host->world().CreateObject("Autopilot").AddComponent<Autopilot>();
        p.input = &host->input();
        p.skill = skill;
        p.seed = seed;
        host->world().DontDestroyOnLoad(p.gameObject());
        pilot = &p;
    }
    CharacterControll& runner() { return *gm().CurrentLevelManager()->Player(); }
    bool RunnerIn(characterState state) {
        GameController* level = gm().CurrentLevelManager();
        return level && level->Player() && level->Player()->characterFSM->CurrentState() == state;
    }
    std::vector<nlohmann::json> Traps() const { return Events("trap"); }
};

TEST_F(RaceAutopilotTest, RightPickupsPassEveryTrapKindAndReachTheFinish) {
    std::set<std::string> kindsPassed, heroStates;
    for (std::uint32_t seed = 1; seed <= 12 && kindsPassed.size() < 5; ++seed) {
        trace.clear();
        StartWithPilot(seed, 1.0f);
        ASSERT_TRUE(FramesUntil([&] { return RunnerIn(characterState::Boxing); }, 60 * 90))
            << "seed " << seed << ": the runner did not reach the finish";
        const auto traps = Traps();
        EXPECT_FALSE(traps.empty());
        for (const auto& t : traps) {
            EXPECT_TRUE(t["passed"].get<bool>()) << "seed " << seed << ": " << t.dump();
            kindsPassed.insert(t["kind"].get<std::string>());
        }
        for (const auto& s : Events("runner_state")) heroStates.insert(s["state"].get<std::string>());
        // After each trap the runner went back to its own form.
        const auto forms = Events("form");
        ASSERT_FALSE(forms.empty());
        EXPECT_EQ(forms.back()["form"], "Human") << "seed " << seed;
        EXPECT_GE(pilot->picks(), static_cast<int>(traps.size()));
        Trace::ClearSink();
        host.reset();
    }
    EXPECT_EQ(kindsPassed, (std::set<std::string>{"Water", "HighWall", "Wall", "Abyss", "Enermy"}));
    // The traps were crossed in hero states: some flight and some punch or hammer among them.
    auto any = [&](std::initializer_list<const char*> names) {
        for (const char* n : names)
            if (heroStates.count(n)) return true;
        return false;
    };
    EXPECT_TRUE(any({"Fly", "FlyIronMan", "FlyDoctorStrange"}));
    EXPECT_TRUE(any({"Punch", "PunchRockMan", "AttackThor"}));
}

// In a level as built, a runner that dies on the track falls as a ragdoll onto it: its body and its
// limbs come to rest on the ground, not through it.
TEST_F(RaceAutopilotTest, ARagdollComesToRestOnTheTrack) {
    Start(HostOptions{});
    ASSERT_TRUE(FramesUntil([&] { return InLobby(); }));
    TapPlay();
    ASSERT_TRUE(FramesUntil([&] { return RunnerIn(characterState::Run); }, 60 * 3));
    Frames(10);
    runner().characterFSM->ChageState(characterState::Die);
    Frames(80);
    EXPECT_GT(runner().transform().position().y, -0.3f);
    for (engine::Rigidbody* limb : runner().RigidbodiesRagdoll) EXPECT_GT(limb->transform().position().y, -0.3f);
}

// In a level as built, a wall punched through throws its fragments onto the segment's ground: each
// comes to rest lying on it (or, past the track's side, falls away), and none is left in the physics.
TEST_F(RaceAutopilotTest, APunchedWallsFragmentsComeToRestOnTheTrack) {
    PieceWall* broken = nullptr;
    for (std::uint32_t seed = 1; seed <= 6 && !broken; ++seed) {
        trace.clear();
        StartWithPilot(seed, 1.0f);
        // A wall on the track, broken by a runner's hand (the finish wall's pieces break under the boss).
        auto punched = [&] {
            for (const auto& e : Events("wall_broken"))
                if (e["by"] != Tags::Boss) return true;
            return false;
        };
        // A track without a wall: the next seed (no failure: which seed lays one depends on the data).
        if (host->driver().Until(punched, 60 * 90) < 0) continue;
        for (PieceWall* wall : host->world().FindObjectsOfType<PieceWall>())
            if (wall->pieceWallControll && wall->pieceWallControll->isBrooked && !wall->gameObject().GetComponentInParent<WallEndGame>())
                broken = wall;
    }
    ASSERT_NE(broken, nullptr) << "no level of the first six seeds broke a wall";
    ASSERT_NE(broken->flight, nullptr);
    // The frame-cost report counts the frames of their flight as race frames with debris.
    const FrameMarks marks = MarkFrame(gm());
    Frames(1);
    ASSERT_GT(FragmentFlight::MovingEverywhere(), 0u);
    EXPECT_EQ(ClassifyFrame(gm(), marks), FrameKind::RaceDebris);
    ASSERT_TRUE(FramesUntil([&] { return FragmentFlight::MovingEverywhere() == 0; }, 60 * 5));
    const float ground = broken->transform().position().y;
    int resting = 0;
    for (std::size_t i = 0; i < broken->listPieceWall.size(); ++i) {
        engine::Rigidbody* piece = broken->listPieceWall[i];
        EXPECT_FALSE(piece->enabled()) << "out of the physics";
        if (!piece->gameObject().activeSelf()) continue;  // fell past the side
        ASSERT_TRUE(broken->flight->IsResting(i)) << i;
        ++resting;
        const float y = piece->transform().position().y;
        EXPECT_GT(y, ground) << i << ": on the ground, not in it";
        EXPECT_LT(y, ground + 1.5f) << i << ": lying down, not standing where it stood";
    }
    EXPECT_GT(resting, static_cast<int>(broken->listPieceWall.size()) / 2) << "most land on the track";
}

TEST_F(RaceAutopilotTest, WrongPickupLosesThenReviveContinuesFromTheCheckpoint) {
    StartWithPilot(2, 0.0f);
    ASSERT_TRUE(FramesUntil([&] { return !Traps().empty(); }, 60 * 60));
    EXPECT_FALSE(Traps().front()["passed"].get<bool>());
    ASSERT_TRUE(FramesUntil([&] { return RunnerIn(characterState::Die); }, 60 * 5));
    const double diedAt = host->world().time().time();
    ASSERT_TRUE(FramesUntil([&] { return gm().uiController->uiLose->IsShow(); }, 60 * 3));
    // The lose screen comes 1.5 s of game time after the ragdoll starts (the failure's slow-down
    // makes that a little longer in real time).
    EXPECT_NEAR(host->world().time().time() - diedAt, 1.5, 0.05);

    const engine::Vector3 checkpoint = runner().PositionRevive;
    gm().Revive();
    // As the revive video's reward does: the lose screen goes (else the autopilot taps its retry).
    gm().uiController->uiLose->Show(false, false);
    EXPECT_TRUE(InLobby());
    EXPECT_TRUE(RunnerIn(characterState::Idle));
    EXPECT_NEAR(runner().transform().position().z, checkpoint.z, 0.01);

    // The next tap on play continues the race from there.
    pilot->skill = 1.0f;
    ASSERT_TRUE(FramesUntil([&] { return RunnerIn(characterState::Run); }, 60 * 3));
    const float z = runner().transform().position().z;
    Frames(30);
    EXPECT_GT(runner().transform().position().z, z + 5.0f);
}

}  // namespace
}  // namespace vexaroo
