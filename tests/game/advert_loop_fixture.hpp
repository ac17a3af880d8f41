#pragma once
// What the tests of adverts in the game's loop share: the game's own advertising from a clean start, a
// level decided at once, and an autopilot that plays on across level loads.
#include "game_host_fixture.hpp"

#include <cstdint>

#include "content/autopilot.hpp"
#include "economy/ui/screen_ads.hpp"
#include "economy/ui/ui_win.hpp"
#include "game/game_controller.hpp"
#include "runners/bot_controll.hpp"
#include "runners/character_controll.hpp"
#include "services/ads/sim_ad_network.hpp"
#include "services/ads/talvo_ad_manager.hpp"

namespace vexaroo::testing_support {

class AdvertLoopTest : public GameHostTest {
protected:
    void SetUp() override {
        TalvoAdManager::ResetForTests();
        ScreenAds::SetRewardRequestForTests({});  // the game's own advertising, always
    }

    bool AdvertPlaying() { return SimAdNetwork::Instance() && SimAdNetwork::Instance()->showing(); }

    // The race starts through the play button and is won at once; the runners then stand still, so
    // what follows is the win screen's and the adverts' alone.
    void WinLevelAtOnce() {
        TapPlay();
        GameController& level = *gm().CurrentLevelManager();
        level.result = LevelResult::Win;
        level.isEndGame = true;
        if (level.player) level.player->setEnabled(false);
        if (level.bot) level.bot->setEnabled(false);
        gm().EndCurrentLevel(LevelResult::Win);
        ASSERT_TRUE(gm().uiController->uiWin->IsShow());
    }

    // An exact autopilot with its taps on the host's input; the caller sets its hand or skill.
    Autopilot& AddAutopilot(std::uint32_t seed) {
        auto& p = host->world().CreateObject("Autopilot").AddComponent<Autopilot>();
        p.input = &host->input();
        p.seed = seed;
        host->world().DontDestroyOnLoad(p.gameObject());
        return p;
    }
};

}  // namespace vexaroo::testing_support
