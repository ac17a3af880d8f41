// The network watch: losing the network freezes the game behind the cover, its return unfreezes it,
// and the remote switch can turn the watch off.
#include "game_host_fixture.hpp"

#include <fstream>

#include "engine/core/log.hpp"
#include "services/brivo_remote_config.hpp"

namespace vexaroo {
namespace {

using testing_support::GameHostTest;
using testing_support::ScratchDir;

class NetworkWatchTest : public GameHostTest {
protected:
    bool CoverShown() { return gm().uiController->PopupCheckInternet->activeSelf(); }
    float TimeScale() { return host->world().time().timeScale(); }
};

TEST_F(NetworkWatchTest, LossFreezesWithinOneIntervalAndReturnUnfreezesWithinASecond) {
    Start();
    ASSERT_TRUE(FramesUntil([&] { return InLobby(); }));
    TapPlay();
    host->SetOnline(false);
    // The check runs every 5 s of real time while online.
    ASSERT_TRUE(FramesUntil([&] { return CoverShown(); }, 5 * 60 + 2));
    EXPECT_EQ(TimeScale(), 0.0f);
    EXPECT_TRUE(gm().isNointernet);
    EXPECT_EQ(gm().timeToCheckInternet, 1.0f);

    // Frozen: game time stands still while real time runs on.
    const double gameTime = host->world().time().time();
    Frames(30);
    EXPECT_EQ(host->world().time().time(), gameTime);

    host->SetOnline(true);
    ASSERT_TRUE(FramesUntil([&] { return !CoverShown(); }, 60 + 2));
    EXPECT_EQ(TimeScale(), 1.0f);
    EXPECT_FALSE(gm().isNointernet);
    EXPECT_EQ(gm().timeToCheckInternet, 5.0f);
}

TEST_F(NetworkWatchTest, RemoteSwitchOffMeansNeverFreezing) {
    ScratchDir dir;
    {
        std::ofstream published(dir.str() + "/remote_config.json");
        published << R"({"config_check_internet": false})";
    }
    HostOptions options;
    options.dataDir = dir.str();
    options.network = NetworkMode::Off;
    options.keepLog = true;
    Start(options);
    // Remote values are published once analytics is ready and the fetch has been activated.
    WaitForAnalytics();  // remote config starts once analytics is ready, and reads its file off the main thread
    bool published = false;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!published && std::chrono::steady_clock::now() < deadline) {
        Frames(1);
        published = !BrivoRemoteConfig::GetBoolConfig("config_check_internet", true);
        if (!published) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    if (!published) for (const auto& r : engine::Log::Records()) ADD_FAILURE() << r.message;
    ASSERT_TRUE(published);
    Frames(12 * 60);
    EXPECT_FALSE(CoverShown());
    EXPECT_EQ(TimeScale(), 1.0f);
}

}  // namespace
}  // namespace vexaroo
