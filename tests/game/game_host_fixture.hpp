#pragma once
// Boots the whole game headless for end-to-end tests and records its trace.
#include <gtest/gtest.h>

#include <filesystem>
#include <chrono>
#include <functional>
#include <thread>
#include <stdexcept>

#include <unistd.h>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "content/game_host.hpp"
#include "economy/data_level.hpp"
#include "economy/ui/ui_controller.hpp"
#include "economy/ui/ui_main_lobby.hpp"
#include "engine/input/scripted_input.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/rect_transform.hpp"
#include "game/game_controller.hpp"
#include "game/game_fsm.hpp"
#include "game/game_manager.hpp"
#include "game/trace.hpp"
#include "services/analytics.hpp"
#include "services/startup/loading_start_manager.hpp"

namespace vexaroo::testing_support {

// A scratch folder for saved data, removed at the end.
class ScratchDir {
public:
    ScratchDir() {
        path_ = std::filesystem::temp_directory_path() /
                ("vexaroo-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter_++));
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~ScratchDir() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    std::string str() const { return path_.string(); }

private:
    std::filesystem::path path_;
    static inline int counter_ = 0;
};

class GameHostTest : public ::testing::Test {
protected:
    std::unique_ptr<GameHost> host;
    std::vector<nlohmann::json> trace;

    void TearDown() override {
        Trace::ClearSink();
        host.reset();
    }

    // Boots a game; a host that cannot start fails the test.
    void Start(HostOptions options = {}) {
        if (options.dataDir.empty()) options.memoryPrefs = true;
        std::string error;
        host = GameHost::Create(options, error);
        // Throwing ends the test at once (gtest reports it), wherever Start was called from.
        if (!host) throw std::runtime_error("the game did not start: " + error);
        Trace::SetSink([this](const nlohmann::json& e) { trace.push_back(e); });
        host->Boot();
    }

    GameManager& gm() { return *host->gameManager(); }
    int gameState() { return gm().GameStateController().GetCurrentState(); }

    void Frames(int n) { host->driver().Frames(n); }
    // Steps until the condition holds; fails the test after maxFrames.
    bool FramesUntil(const std::function<bool()>& done, int maxFrames = 600) {
        const int used = host->driver().Until(done, maxFrames);
        EXPECT_GE(used, 0) << "condition not reached in " << maxFrames << " frames";
        return used >= 0;
    }
    // Analytics gets ready when its dependency check answers from another thread: wait in real time.
    void WaitForAnalytics() {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!Analytics::Ready() && std::chrono::steady_clock::now() < deadline) {
            Frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ASSERT_TRUE(Analytics::Ready()) << "analytics never became ready";
    }
    bool InLobby() { return gameState() == static_cast<int>(GameState::LOBBY) && gm().CurrentLevelManager(); }

    // The first level of data/levels.json that a bot races on.
    static constexpr int kTwoRunnerLevel = 3;
    // Boots with the seed and loads the two-runner level: back in the lobby, with its bot built unless
    // `waitForBot` is false (a test that builds the bot itself when the scene has none).
    void LoadTwoRunnerLevel(std::uint32_t seed, bool waitForBot = true) {
        HostOptions options;
        options.seed = seed;
        Start(options);
        ASSERT_TRUE(FramesUntil([&] { return InLobby(); }));
        gm().dataLevel().level = kTwoRunnerLevel;
        gm().dataLevel().levelType = LevelType::NormalLevel;
        gm().LoadLevel();
        ASSERT_TRUE(FramesUntil([&] {
            return InLobby() && gm().CurrentLevelManager()->numberPlayer == 2 &&
                   (!waitForBot || gm().CurrentLevelManager()->bot);
        }));
    }
    bool SplashFinished() {
        const LoadingStartManager* splash = LoadingStartManager::Instance();
        return splash && splash->state() == LoadingStartManager::SplashState::Finished;
    }

    // Taps a button through the input path, as a finger would.
    void TapButton(engine::Button& button) {
        auto* rect = button.gameObject().GetComponent<engine::RectTransform>();
        ASSERT_NE(rect, nullptr);
        host->input().Tap(rect->ComputeRect().center());
        Frames(3);
    }
    void TapPlay() {
        engine::Button* play = gm().uiController->uiMainLobby->PlayButton();
        ASSERT_NE(play, nullptr);
        TapButton(*play);
    }

    std::vector<nlohmann::json> Events(const std::string& name) const {
        std::vector<nlohmann::json> out;
        for (const auto& e : trace)
            if (e.value("event", "") == name) out.push_back(e);
        return out;
    }
    bool HasAnalytics(const std::string& name) const {
        for (const auto& e : Events("analytics"))
            if (e.value("name", "") == name) return true;
        return false;
    }
};

}  // namespace vexaroo::testing_support
