#pragma once
// The whole game booted headless, with the player's side of rewarded videos played by the test: a tap
// on a video button asks for a video, and the test decides whether the player watches it to the end.
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "../game/game_host_fixture.hpp"
#include "content/game_content.hpp"
#include "economy/player_data_manager.hpp"
#include "economy/profile.hpp"
#include "economy/ui/reward_end_game.hpp"
#include "economy/ui/screen_ads.hpp"
#include "engine/ui/text.hpp"
#include "game/game_controller.hpp"
#include "runners/bot_controll.hpp"
#include "runners/character_controll.hpp"
#include "services/ads/sim_ad_network.hpp"
#include "services/ads/talvo_ad_manager.hpp"

namespace vexaroo::looptest {

// Stands in for the advert network: remembers each request and pays it when the test says so.
struct VideoDesk {
    RewardAdStatus answer = RewardAdStatus::ShowVideoReward;
    std::vector<std::string> placements;
    std::vector<ScreenAds::RewardCallback> pending;

    void Install() {
        ScreenAds::SetRewardRequestForTests([this](ScreenAds::RewardCallback paid, std::string placement) {
            placements.push_back(placement);
            if (answer == RewardAdStatus::ShowVideoReward || answer == RewardAdStatus::ShowInterstitialReward)
                pending.push_back(std::move(paid));
            return answer;
        });
    }
    static void Uninstall() { ScreenAds::SetRewardRequestForTests({}); }
    // The player watched the last video asked for to its end.
    void WatchToTheEnd() {
        ASSERT_FALSE(pending.empty()) << "no video was asked for";
        auto paid = std::move(pending.back());
        pending.pop_back();
        paid(1);
    }
};

class LoopTest : public testing_support::GameHostTest {
protected:
    VideoDesk videos;

    void SetUp() override {
        TalvoAdManager::ResetForTests();
        videos.Install();
    }
    void TearDown() override {
        VideoDesk::Uninstall();
        GameHostTest::TearDown();
    }

    void Boot(HostOptions options = {}) {
        Start(std::move(options));
        ASSERT_TRUE(FramesUntil([&] { return InLobby(); }));
        Frames(10);  // analytics and remote configuration settle a few frames after start
        // An advert at start (the app-open one) holds the game's time and takes the taps: let it end.
        UntilTheAdvertCloses();
    }
    // A full-screen advert holds the game's time and takes every tap until it closes by itself: a player
    // waits for it before tapping on.
    void UntilTheAdvertCloses() {
        ASSERT_TRUE(FramesUntil([&] { return !SimAdNetwork::Instance() || !SimAdNetwork::Instance()->showing(); }, 60 * 10));
    }

    UiController& ui() { return *gm().uiController; }
    PlayerDataManager& data() { return *gm().playerDataManager; }
    void Seconds(float s) { Frames(static_cast<int>(std::ceil(s * 60.0f))); }

    // From the lobby: the race starts through the play button and is won (or lost) at once. The
    // runners then stand still, so nothing of the race (a coin, a trap) acts behind the end screens.
    void WinLevel() {
        TapPlay();
        StopTheRace(LevelResult::Win);
        gm().EndCurrentLevel(LevelResult::Win);
    }
    void LoseLevel() {
        TapPlay();
        StopTheRace(LevelResult::Lose);
        gm().GameStateController().ChangeState(GameState::END_GAME);
    }
    void StopTheRace(LevelResult result) {
        GameController& level = *gm().CurrentLevelManager();
        level.result = result;
        level.isEndGame = true;
        if (level.player) level.player->setEnabled(false);
        if (level.bot) level.bot->setEnabled(false);
    }

    static std::string TextOf(const engine::Handle<engine::Text>& text) { return text ? text->text : "(none)"; }
    static bool Shown(const engine::Handle<engine::Text>& text) {
        return text && text->gameObject().activeInHierarchy();
    }

    std::vector<std::string> Interstitials() const { return TalvoAdManager::interstitialRequests(); }
    std::vector<std::string> Dialogs() const {
        std::vector<std::string> out;
        for (const auto& e : Events("dialog")) out.push_back(e.value("text", ""));
        return out;
    }
};

}  // namespace vexaroo::looptest
