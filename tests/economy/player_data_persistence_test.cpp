/*
 * Checks that player data survives in the SQLite file between game runs, both after an orderly end
 * and after the process is killed. One helper writes a known set of values and another expects the
 * same set, so the two have to be changed together. Each test writes with one run and then opens a
 * second run over the same file, which starts with no cached state and must get its values from
 * disk. The kill test does its writing in a forked child, which reports its progress to the parent
 * through a pipe.
 */
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "economy/player_data_manager.hpp"
#include "economy/profile.hpp"
#include "engine/core/object.hpp"
#include "engine/core/world.hpp"
#include "engine/prefs/sqlite_pref_store.hpp"

namespace vexaroo {
namespace {

namespace fs = std::filesystem;

// A game run over the store file: its own world, store and master-scene data objects.
struct GameRun {
    explicit GameRun(const std::string& file) {
        auto owned = std::make_unique<engine::SqlitePrefStore>(file);
        // Read before the store is moved into the world, since the pointer is empty afterwards.
        // The tests assert this flag so that they do not go on with a store that is not backed by
        // the file.
        persistent = owned->persistent();
        world.SetPrefs(std::move(owned));
        data = &world.CreateObject("PlayerDataManager").AddComponent<PlayerDataManager>();
        profile = std::make_unique<Profile>(*data);
    }
    engine::World world;
    bool persistent = false;
    PlayerDataManager* data = nullptr;
    // Declared last and so destroyed first, while the world that owns the manager it was built on
    // still exists.
    std::unique_ptr<Profile> profile;
};

const DataLevel kLevel{14, LevelType::Tutorial, 23, true};

// A value other than the default for every key; coins are left to each test.
void WriteEverything(PlayerDataManager& d, Profile& p) {
    // Also raises the highest level reached, which is why 14 is expected for it later without a
    // setter of its own.
    d.SetDataLevel(kLevel);
    d.SetUnlockSkin(TypeEquipment::HAT, 3);
    d.SetUnlockSkin(TypeEquipment::PET, 11);
    // Equips skin 6 without unlocking it, so only the equipped id is stored for this kind.
    d.SetIdEquipSkin(TypeEquipment::SKIN, 6);
    d.SetNumberWatchVideoSkin(TypeEquipment::SKIN, 6, 2);
    p.AddKey(4, "test");
    d.SetCurrentIndexRewardEndGame(7);
    d.SetProcessReceiveRewardEndGame(2);
    d.SetNumberWatchDailyVideo(1);
    d.SetFreeSpin(false);
    d.SetNumberWatchVideoSpin(19);
    d.SetTimeLoginSpinFreeWheel("03/07/2024 09:05:00");
    d.SetTimeLoginSpinVideo("03/08/2024 10:00:00");
    d.SetTimeLoginOpenGift("03/09/2024 11:30:15");
    d.SetSoundSetting(false);
    d.SetMusicSetting(false);
    d.SetShowRate(true);
}

void ExpectEverything(PlayerDataManager& d) {
    EXPECT_EQ(d.GetDataLevel(), kLevel);
    EXPECT_EQ(d.GetMaxLevelReached(), 14);
    // Not written by the helper above: creating a Profile unlocks and equips the first skill.
    EXPECT_TRUE(d.GetUnlockSkin(TypeEquipment::SKILL, 0));
    EXPECT_EQ(d.GetIdEquipSkin(TypeEquipment::SKILL), 0);
    EXPECT_TRUE(d.GetUnlockSkin(TypeEquipment::HAT, 3));
    EXPECT_EQ(d.GetIdEquipSkin(TypeEquipment::HAT), 3);
    EXPECT_TRUE(d.GetUnlockSkin(TypeEquipment::PET, 11));
    EXPECT_EQ(d.GetIdEquipSkin(TypeEquipment::PET), 11);
    EXPECT_EQ(d.GetIdEquipSkin(TypeEquipment::SKIN), 6);
    EXPECT_EQ(d.GetNumberWatchVideoSkin(TypeEquipment::SKIN, 6), 2);
    EXPECT_EQ(d.GetKey(), 4);
    EXPECT_EQ(d.GetCurrentIndexRewardEndGame(), 7);
    EXPECT_EQ(d.GetProcessReceiveRewardEndGame(), 2);
    EXPECT_EQ(d.GetNumberWatchDailyVideo(), 1);
    EXPECT_FALSE(d.GetFreeSpin());
    EXPECT_EQ(d.GetNumberWatchVideoSpin(), 19);
    EXPECT_EQ(d.GetTimeLoginSpinFreeWheel(), "03/07/2024 09:05:00");
    EXPECT_EQ(d.GetTimeLoginSpinVideo(), "03/08/2024 10:00:00");
    EXPECT_EQ(d.GetTimeLoginOpenGift(), "03/09/2024 11:30:15");
    EXPECT_FALSE(d.GetSoundSetting());
    EXPECT_FALSE(d.GetMusicSetting());
    EXPECT_TRUE(d.GetShowRate());
}

class PlayerDataPersistence : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp fills in the X characters in place, so this must be a writable array and not a
        // pointer to a literal.
        char tmpl[] = "/tmp/vx-playerdata-XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        dir_ = tmpl;
        file_ = (dir_ / "prefs.sqlite3").string();
    }
    void TearDown() override {
        std::error_code ec;
        // The error_code overload keeps a failed cleanup from throwing out of the teardown.
        fs::remove_all(dir_, ec);
    }
    fs::path dir_;
    std::string file_;
};

TEST_F(PlayerDataPersistence, EverythingWrittenIsReadBackAfterARestart) {
    {
        // The inner scope ends this run, and with it the store, before the second run opens the
        // file.
        GameRun run(file_);
        ASSERT_TRUE(run.persistent);
        WriteEverything(*run.data, *run.profile);
        run.profile->AddGold(320, "test");
    }
    GameRun next(file_);
    ASSERT_TRUE(next.persistent);
    ExpectEverything(*next.data);
    EXPECT_EQ(next.data->GetGold(), 320);
}

// The player swipes the game away (or the phone dies) right after a change: nothing that was
// acknowledged may be lost. The child reports each change after its setter returned; the parent kills
// it mid-stream while it keeps earning coins.
TEST_F(PlayerDataPersistence, KilledGameLosesNoValueWhoseSetterReturned) {
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    // Forked before any store is opened, so no SQLite connection is carried across the fork.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(fds[0]);
        auto* run = new GameRun(file_);  // never destroyed: the process is killed
        // _exit leaves without running the test framework's exit handlers in the child; the
        // different codes tell the parent which step failed.
        if (!run->persistent) _exit(2);
        WriteEverything(*run->data, *run->profile);
        if (write(fds[1], "written\n", 8) != 8) _exit(3);
        for (int coins = 1; coins <= 100000; ++coins) {
            run->profile->AddGold(1, "coin_pickup");
            // Sent after AddGold has returned, so a number that reaches the parent stands for
            // coins the store has already accepted.
            const std::string line = std::to_string(coins) + "\n";
            if (write(fds[1], line.data(), line.size()) != static_cast<ssize_t>(line.size())) _exit(4);
        }
        sleep(30);  // bounded, should the parent never kill
        _exit(5);
    }
    // With the parent's copy of the write end closed, read returns 0 if the child exits early,
    // instead of waiting for more.
    close(fds[1]);

    // Read until "written" and some coins have been acknowledged, then kill without warning.
    std::string received;
    long lastCoins = 0;
    bool written = false;
    constexpr long kCoinsBeforeKill = 25;
    while (lastCoins < kCoinsBeforeKill) {
        pollfd p{fds[0], POLLIN, 0};
        // Gives up after 20 seconds without data; the checks after the loop then report the
        // failure.
        if (poll(&p, 1, 20000) <= 0) break;
        char buf[256];
        const ssize_t n = read(fds[0], buf, sizeof buf);
        if (n <= 0) break;
        received.append(buf, static_cast<std::size_t>(n));
        std::size_t end;
        // A read can end in the middle of a line, so complete lines are taken off the front and
        // the remainder waits for the next read.
        while ((end = received.find('\n')) != std::string::npos) {
            const std::string line = received.substr(0, end);
            received.erase(0, end + 1);
            if (line == "written")
                written = true;
            else
                lastCoins = std::stol(line);
        }
    }
    kill(child, SIGKILL);
    int status = 0;
    // Reaps the child before the file is opened again, so the writer is gone by then.
    ASSERT_EQ(waitpid(child, &status, 0), child);
    close(fds[0]);
    ASSERT_TRUE(written) << "child exited early with status " << status;
    // A child that had already exited by itself would not show SIGKILL here, so this proves that
    // it was stopped while still running.
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "status " << status;
    ASSERT_GE(lastCoins, kCoinsBeforeKill);

    GameRun next(file_);
    ASSERT_TRUE(next.persistent);
    ExpectEverything(*next.data);
    // At least, not equal: the child may have stored more coins than the parent had read, for
    // example 31 in the file when 25 was the last number seen.
    EXPECT_GE(next.data->GetGold(), lastCoins);
}

}  // namespace
}  // namespace vexaroo
