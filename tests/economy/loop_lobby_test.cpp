// The lobby, the top bar and the settings screen in the running game: the gift box, the key slots, the
// coin count-up, the music and sound switches, the store link and the pause while settings are open.
#include "loop_fixture.hpp"

#include <algorithm>

#include "audio/sound_manager.hpp"
#include "economy/data_texture.hpp"
#include "economy/ui/popup_reward_end_game.hpp"
#include "economy/ui/ui_main_lobby.hpp"
#include "economy/ui/ui_setting.hpp"
#include "economy/ui/ui_top.hpp"
#include "engine/media/audio_source.hpp"
#include "engine/net/fake_network.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/ui_model.hpp"

namespace vexaroo::looptest {
namespace {

// Tests here drive the running lobby through button taps or direct data calls, then read back
// widgets, saved data and traced events. BootLobby has to come first in each one, because ui(),
// data() and settings() all reach into the booted game. A tap on the gift only files a video
// request with the fixture's desk; the prize follows when the test calls WatchToTheEnd.
class LobbyTest : public LoopTest {
protected:
    // A fixture member, not a local of BootLobby, because the data manager is handed its address
    // and uses it after BootLobby returns.
    DataTexture icons;
    void BootLobby() {
        icons.ListIconSprKey = {"key_lit", "key_empty"};
        Boot();
        // Set after Boot, since data() goes through the running game's manager.
        data().dataTexture = &icons;
    }
    UISetting& settings() { return *host->world().FindObjectOfType<UISetting>(true); }
    // Counts by sprite name, so the same check serves the lobby's slots and the top bar's.
    static int Lit(const std::vector<engine::Handle<engine::Image>>& slots) {
        return static_cast<int>(std::count_if(slots.begin(), slots.end(), [](const auto& s) { return s->sprite == "key_lit"; }));
    }
    // Scripted draws, in the order the lobby asks for them.
    void Draws(std::vector<int> values) {
        // The queue is shared, so the lambda can outlive this call and any copy of it carries on
        // the same sequence.
        auto queue = std::make_shared<std::vector<int>>(std::move(values));
        ui().uiMainLobby->randomRange = [queue](int lo, int) {
            // An exhausted script yields the lower bound. Scripted values are returned unclamped,
            // so each case must keep its own numbers in range.
            if (queue->empty()) return lo;
            const int v = queue->front();
            queue->erase(queue->begin());
            return v;
        };
    }
};

TEST_F(LobbyTest, KeySlotsLightOnePerKeyUpToThree) {
    BootLobby();
    // Seven keys still light three slots: the count may exceed the slots, the display may not.
    for (auto [keys, lit] : {std::pair{0, 0}, {2, 2}, {3, 3}, {7, 3}}) {
        data().SetKey(keys);
        ui().uiMainLobby->SetLayoutKey();
        ui().uiTop->SetLayoutKey(false);
        EXPECT_EQ(Lit(ui().uiMainLobby->listImgKeys), lit) << keys << " keys";
        EXPECT_EQ(Lit(ui().uiTop->listImgKeys), lit) << keys << " keys";
    }
}

TEST_F(LobbyTest, TheTopBarCountsCoinsUpAndSlidesTheKeysIntoViewOnAKey) {
    BootLobby();
    const int start = data().GetGold();
    ASSERT_EQ(ui().uiTop->txtGold->text, std::to_string(start));
    gm().profile().AddGold(300, "test");
    Frames(9);  // halfway through the 0.3 s count-up
    // Strict bounds on both sides show a value in motion without tying the test to an easing
    // curve.
    const int shown = std::stoi(ui().uiTop->txtGold->text);
    EXPECT_GT(shown, start);
    EXPECT_LT(shown, start + 300);
    // With the nine frames already run this makes 27 frames, or 0.45 s, well past the 0.3 s
    // count-up.
    Seconds(0.3f);
    EXPECT_EQ(ui().uiTop->txtGold->text, std::to_string(start + 300));
    gm().profile().AddGold(-50, "test");
    Seconds(0.4f);
    EXPECT_EQ(ui().uiTop->txtGold->text, std::to_string(start + 250)) << "the reused count-up runs again";

    auto* panel = ui().uiTop->objKey->GetComponent<engine::RectTransform>();
    ASSERT_FLOAT_EQ(panel->anchoredPosition.y, UiTop::kKeyPanelRestY);
    gm().profile().AddKey(1, "test");
    // Nobody calls SetLayoutKey here, unlike in the slot test: adding the key through the profile
    // must refresh the slots by itself.
    EXPECT_EQ(Lit(ui().uiTop->listImgKeys), 1);
    Seconds(1.5f);
    EXPECT_FLOAT_EQ(panel->anchoredPosition.y, UiTop::kKeyPanelShownY) << "in view, holding for a second";
    // 3.6 s after the key was added, the slide in, the hold and the slide back must all be over.
    Seconds(2.1f);
    EXPECT_FLOAT_EQ(panel->anchoredPosition.y, UiTop::kKeyPanelRestY);
}

TEST_F(LobbyTest, TheGiftPaysAnItemOneTimeInFiveElseCoins) {
    struct Case {
        const char* what;
        bool skinOwned;
        std::vector<int> draws;  // skin pick, hat pick, the 0..99 draw, then the coins
        TypeEquipment grantedType;
        int grantedId;  // -1: coins
        int coins;
    };
    // The first two rows sit on either side of the threshold: 80 to 99 is twenty values in a
    // hundred, one in five. They also show a skin going before a hat when both are available. In
    // the third row no skin is left to pick, so that draw is skipped and the list starts with the
    // hat pick.
    const Case cases[] = {
        {"a draw of 80 gives the skin", false, {0, 0, 80, 0}, TypeEquipment::SKIN, 1, 0},
        {"a draw of 79 gives coins", false, {0, 0, 79, 555}, TypeEquipment::SKIN, -1, 555},
        {"with every open skin owned, the hat", true, {0, 80, 0}, TypeEquipment::HAT, 3, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BootLobby();
        UiMainLobby& lobby = *ui().uiMainLobby;
        // Skin 2 carries the SPIN flag and is kept out, so skin 1 is the only candidate; marking
        // it owned leaves just hat 3.
        lobby.giftSkins = {{1, TypeUnlockSkin::NONE}, {2, TypeUnlockSkin::SPIN | TypeUnlockSkin::COIN}};
        lobby.giftHats = {{3, TypeUnlockSkin::VIDEO}};
        if (c.skinOwned) data().SetUnlockSkin(TypeEquipment::SKIN, 1);
        // Replaces the random source of this boot's lobby, so it must follow BootLobby and precede
        // the tap.
        Draws(c.draws);
        const int coinsBefore = data().GetGold();

        TapButton(*lobby.btnGift);
        ASSERT_EQ(videos.placements, std::vector<std::string>{"video_reward_gift_box"});
        EXPECT_TRUE(lobby.btnGift->gameObject().activeSelf()) << "nothing before the video pays";
        videos.WatchToTheEnd();
        EXPECT_FALSE(lobby.btnGift->gameObject().activeSelf()) << "one gift per lobby visit";
        EXPECT_FALSE(data().GetTimeLoginOpenGift().empty());
        EXPECT_FALSE(data().GetUnlockSkin(TypeEquipment::SKIN, 2)) << "wheel-only skins are never given";
        PopupRewardEndGame& popup = *ui().popupRewardEndGame;
        const auto gifts = Events("gift");
        ASSERT_EQ(gifts.size(), 1u);
        // The fallbacks match the table: an event without an id reads as -1, which means coins,
        // and one without coins reads as 0.
        EXPECT_EQ(gifts[0].value("id", -1), c.grantedId);
        EXPECT_EQ(gifts[0].value("coins", 0), c.coins);
        if (c.grantedId >= 0) { EXPECT_EQ(gifts[0].value("type", ""), EnumName(c.grantedType)); }
        if (c.grantedId >= 0) {
            EXPECT_TRUE(data().GetUnlockSkin(c.grantedType, c.grantedId));
            EXPECT_EQ(data().GetIdEquipSkin(c.grantedType), c.grantedId);
            ASSERT_TRUE(popup.IsShow());
            EXPECT_EQ(popup._reward.Id, c.grantedId);
            EXPECT_FALSE(popup.txtCoinReplace->gameObject().activeSelf()) << "shows the item, not its coins";
            EXPECT_TRUE(popup.btnClaim->gameObject().activeSelf());
            EXPECT_FALSE(popup.btnVideo->gameObject().activeSelf());
            // Claiming only closes the popup; the unchanged gold below shows that an item does not
            // pay coins as well.
            TapButton(*popup.btnClaim);
            EXPECT_FALSE(popup.IsShow());
            EXPECT_EQ(data().GetGold(), coinsBefore);
        } else {
            EXPECT_FALSE(popup.IsShow());
            EXPECT_EQ(data().GetGold(), coinsBefore + c.coins);
        }
        // Showing the lobby again counts as a new visit and brings the gift back, even though an
        // opening time is now stored.
        lobby.Show(true);
        EXPECT_TRUE(lobby.btnGift->gameObject().activeSelf());
        // Repeats between cases what teardown and setup do between tests. The sink is detached
        // before the host goes, so shutdown events do not reach the trace. A fresh desk and an
        // empty trace let the next case expect exactly one placement and one gift event.
        VideoDesk::Uninstall();
        Trace::ClearSink();
        host.reset();
        trace.clear();
        videos = VideoDesk{};
        videos.Install();
    }
}

TEST_F(LobbyTest, SettingsPauseTheGameSwitchMusicAndSoundAndOpenTheStorePage) {
    BootLobby();
    TapButton(*ui().uiMainLobby->btnSetting);
    UISetting& screen = settings();
    ASSERT_TRUE(screen.IsShow());
    // Game time stands still from here until the screen closes, so the taps below must work
    // without it.
    EXPECT_EQ(host->world().time().timeScale(), 0.0f);
    EXPECT_EQ(TextOf(screen.txtMusic), "ON");
    EXPECT_EQ(TextOf(screen.txtSound), "ON");
    SoundManager& sound = *SoundManager::Instance();

    TapButton(*screen.btnMusic);
    EXPECT_EQ(TextOf(screen.txtMusic), "OFF");
    EXPECT_FALSE(data().GetMusicSetting());
    EXPECT_TRUE(sound.bgMusic->mute());
    TapButton(*screen.btnSound);
    EXPECT_EQ(TextOf(screen.txtSound), "OFF");
    EXPECT_FALSE(data().GetSoundSetting());
    EXPECT_TRUE(sound.fxSound->mute());
    TapButton(*screen.btnMusic);
    EXPECT_EQ(TextOf(screen.txtMusic), "ON");
    EXPECT_TRUE(data().GetMusicSetting());
    EXPECT_FALSE(sound.bgMusic->mute());

    TapButton(*screen.btnRateUs);
    // The fake network records the addresses it is asked to open, so the store link can be checked
    // without leaving the game.
    auto* network = dynamic_cast<engine::FakeNetwork*>(&host->world().network());
    ASSERT_NE(network, nullptr);
    EXPECT_EQ(network->openedUrls(), std::vector<std::string>{"market://details?id=com.talvo.vexaroo"});

    engine::Button* close = engine::ui::FindButton(screen.transform(), "Panel/BtnClose");
    ASSERT_NE(close, nullptr);
    TapButton(*close);
    EXPECT_FALSE(screen.IsShow());
    EXPECT_EQ(host->world().time().timeScale(), 1.0f);
    // One gear on screen: in the lobby its own; once the lobby is gone the top bar's opens the same screen.
    EXPECT_FALSE(ui().uiTop->btnSetting->gameObject().activeSelf());
    ui().uiMainLobby->Show(false);
    EXPECT_TRUE(ui().uiTop->btnSetting->gameObject().activeSelf());
    TapButton(*ui().uiTop->btnSetting);
    EXPECT_TRUE(screen.IsShow());
}

TEST_F(LobbyTest, SettingsReadTheStoredSwitchesWhenFirstOpened) {
    BootLobby();
    // Only the stored value changes, with no button pressed, so the OFF label can come from
    // nowhere but the saved setting.
    data().SetSoundSetting(false);
    settings().Open();
    EXPECT_EQ(TextOf(settings().txtSound), "OFF");
    EXPECT_EQ(TextOf(settings().txtMusic), "ON");
}

}  // namespace
}  // namespace vexaroo::looptest
