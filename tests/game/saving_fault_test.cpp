// The game over saved data it cannot write: the player is told once, in the game's words, and plays on;
// and one data folder serves one game at a time.
#include "game_host_fixture.hpp"

#include "content/autopilot.hpp"
#include "economy/profile.hpp"
#include "engine/prefs/pref_store.hpp"
#include "engine/sqlite_fault_vfs.hpp"

namespace vexaroo {
namespace {

class SavingFaultTest : public testing_support::GameHostTest {
protected:
    // Under every store the game opens, and outliving the game (the fixture's tear-down ends it).
    vxtest::FaultVfs vfs;

    Autopilot& Pilot() {
        auto& p = host->world().CreateObject("Autopilot").AddComponent<Autopilot>();
        p.input = &host->input();
        host->world().DontDestroyOnLoad(p.gameObject());
        return p;
    }
    int CannotSaveDialogs() const {
        int n = 0;
        for (const auto& e : Events("dialog")) n += e.value("text", "") == GameManager::kCannotSave;
        return n;
    }
};

TEST_F(SavingFaultTest, ADiskThatFillsDuringPlayIsToldOnceOutsideTheRaceAndTheGameGoesOn) {
    testing_support::ScratchDir dir;
    HostOptions options;
    options.dataDir = dir.str();
    options.seed = 5;
    Start(options);
    ASSERT_TRUE(FramesUntil([&] { return InLobby(); }));
    Autopilot& pilot = Pilot();
    ASSERT_TRUE(FramesUntil([&] { return gameState() == static_cast<int>(GameState::IN_GAME); }));
    vfs.SetDiskFull(true);
    const int goldBefore = gm().profile().GetGold();

    ASSERT_TRUE(FramesUntil([&] { return pilot.results() >= 3; }, 60 * 60 * 4));
    EXPECT_GT(host->world().prefs().unsavedChanges(), 0u);
    EXPECT_EQ(CannotSaveDialogs(), 1);
    // Told over a screen, not in the middle of a race.
    int state = -1;
    for (const auto& e : trace) {
        if (e.value("event", "") == "game_state") state = e.value("state", "") == "IN_GAME" ? 1 : 0;
        if (e.value("event", "") == "dialog" && e.value("text", "") == GameManager::kCannotSave) {
            EXPECT_EQ(state, 0) << e.dump();
        }
    }
    // The session keeps what was won.
    EXPECT_GT(gm().profile().GetGold(), goldBefore);
}

TEST_F(SavingFaultTest, ASecondGameOnTheSameDataFolderIsRefusedWithAClearMessage) {
    testing_support::ScratchDir dir;
    HostOptions options;
    options.dataDir = dir.str();
    Start(options);
    std::string error;
    EXPECT_EQ(GameHost::Create(options, error), nullptr);
    EXPECT_NE(error.find("another copy of the game"), std::string::npos) << error;
    EXPECT_NE(error.find(dir.str()), std::string::npos) << error;
    // Its own folder is fine, and so is this one once the first game has gone.
    testing_support::ScratchDir other;
    HostOptions elsewhere = options;
    elsewhere.dataDir = other.str();
    EXPECT_NE(GameHost::Create(elsewhere, error), nullptr) << error;
    Trace::ClearSink();
    host.reset();
    EXPECT_NE(GameHost::Create(options, error), nullptr) << error;
}

}  // namespace
}  // namespace vexaroo
