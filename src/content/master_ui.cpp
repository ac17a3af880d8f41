/*
 * Builds the main portrait canvas in code: the steering joystick, the duel widgets, the screens,
 * the rating prompt, the race HUD, the top bar and the covers. BuildMasterUi calls one builder per
 * part; a builder creates its objects, adds the component that drives them and fills that
 * component's fields with handles to the pieces it must change later. The finished parts are then
 * handed to UiController, through which the rest of the game reaches them. Creation order matters
 * twice: later siblings draw over earlier ones, and some builders need an earlier result, as the
 * hearts need the force bar and the race HUD needs the hearts.
 */
#include "content/master_ui.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "content/bot_prefab.hpp"
#include "content/startup_ui.hpp"

#include "economy/ui/element_tab_bottom.hpp"
#include "economy/ui/force_bar.hpp"
#include "economy/ui/heart_controll.hpp"
#include "economy/ui/item_chest.hpp"
#include "economy/ui/lucky_wheel.hpp"
#include "economy/ui/lucky_wheel_cells.hpp"
#include "economy/ui/popup_chest_key.hpp"
#include "economy/ui/popup_rate_game.hpp"
#include "economy/ui/popup_reward_end_game.hpp"
#include "economy/ui/shop_character.hpp"
#include "economy/ui/shop_preview.hpp"
#include "economy/ui/tap_controll.hpp"
#include "economy/ui/ui_build_kit.hpp"
#include "economy/ui/ui_controller.hpp"
#include "economy/ui/ui_desktop_settings.hpp"
#include "economy/ui/ui_coin_pop.hpp"
#include "economy/ui/ui_fail_flash.hpp"
#include "economy/ui/ui_first_hints.hpp"
#include "economy/ui/ui_image_fill.hpp"
#include "economy/ui/ui_lose.hpp"
#include "economy/ui/ui_main_lobby.hpp"
#include "economy/ui/ui_pause.hpp"
#include "economy/ui/ui_race_hud.hpp"
#include "economy/ui/back_key.hpp"
#include "economy/ui/ui_setting.hpp"
#include "economy/ui/ui_top.hpp"
#include "economy/ui/ui_trace_watcher.hpp"
#include "economy/ui/ui_win.hpp"
#include "engine/core/object.hpp"
#include "engine/core/world.hpp"
#include "engine/tween/tweens.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/joystick.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/scroll_view_paged.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/ui_input_router.hpp"
#include "engine/ui/ui_model.hpp"
#include "foundation/constants.hpp"

namespace vexaroo {
namespace {

using engine::Button;
using engine::GameObject;
using engine::Image;
using engine::Text;
using engine::Vector2;
using uikit::Place;

// Black at three quarters opacity, so what lies behind a dimmed screen stays faintly visible. The
// dimmed screens, the rating prompt and the no-internet cover share it.
constexpr engine::Color kDim{0, 0, 0, 0.75f};
constexpr engine::Color kSilhouette{0.2f, 0.2f, 0.2f, 0.6f};

// Anchor points of a parent, for reading the layouts below.
constexpr Vector2 kCenter{0.5f, 0.5f};
// Y grows upwards. An offset from a top anchor is therefore negative to go down into the parent,
// and one from a bottom anchor is positive to go up. In the same way, right-hand anchors take
// negative x offsets.
constexpr Vector2 kTop{0.5f, 1.0f};
constexpr Vector2 kBottom{0.5f, 0.0f};
constexpr Vector2 kLeft{0.0f, 0.5f};
constexpr Vector2 kRight{1.0f, 0.5f};
constexpr Vector2 kTopLeft{0.0f, 1.0f};
constexpr Vector2 kTopRight{1.0f, 1.0f};

// Components keep handles to one another instead of raw pointers, so code that runs later asks
// Get() and finds null if the target is gone. The word template before handleAs is required
// because the type of target depends on T; without it the angle bracket would be read as a
// comparison.
template <class T>
engine::Handle<T> H(T& target) {
    return target.template handleAs<T>();
}

// A full-screen screen object: a group (for fades), optionally a dimming backdrop that swallows taps
// meant for what lies behind, and the screen component itself.
template <class S>
S& MakeScreen(GameObject& parent, std::string name, bool dimmed) {
    // The group, the backdrop and the screen component share one stretched object, so switching
    // that object off takes the entire screen away. The backdrop is left as a raycast target,
    // unlike the decorative images in the builders below which turn that off; this is what stops
    // taps from going through it.
    GameObject& obj = uikit::Stretched(parent, std::move(name));
    obj.AddComponent<engine::CanvasGroup>();
    if (dimmed) uikit::AddImage(obj, "ui_bg_dim", kDim);
    return obj.AddComponent<S>();
}

// Builders hide a piece last, after its children and handles are set up. The handle stays usable
// while the object is inactive, so its owner can switch it on later.
void Hide(GameObject& obj) { obj.SetActive(false); }

// The close button of a screen that has no field for it: it is the back key on screen.
void CloseButton(UICanvas& screen, const Place& place) {
    // The listener holds a handle and not the reference it was given, because the button may be
    // pressed long after this function has returned. If the screen no longer exists, the press
    // does nothing. Screens whose closing needs more than a back press wire their own button
    // instead, as BuildSettings does with Close.
    Button& close = uikit::MakeButton(screen.gameObject(), "BtnClose", place, "ui_btn_close");
    close.onClick.AddListener([target = screen.handleAs<UICanvas>()] {
        if (UICanvas* s = target.Get()) s->OnBackPressed();
    });
}

// Adds three empty key pictures to out, left to right, so index 0 is the leftmost key. The middle
// one stands on the parent's centre: a spacing of 100 gives x = -100, 0 and 100. The images are
// handed out rather than the objects because an owner shows a key by changing a picture that stays
// in place; the chest popup instead keeps one object per lit key.
void KeySlots(GameObject& parent, std::vector<engine::Handle<Image>>& out, float spacing, float size) {
    for (int i = 0; i < 3; ++i) {
        GameObject& slot = uikit::Pinned(parent, "Key" + std::to_string(i),
                                         {kCenter, {spacing * static_cast<float>(i - 1), 0}, {size, size}});
        Image& image = uikit::AddImage(slot, "ui_key_empty");
        image.raycastTarget = false;
        out.push_back(H(image));
    }
}

// A filled bar whose fill glides (health bars).
UIImageFill& GlidingFill(Image& fill) {
    // The glide component sits on the same object as the image it fills. The duel code holds this
    // component and not the image, so health and power changes go through it.
    auto& glide = fill.gameObject().AddComponent<UIImageFill>();
    glide.image = H(fill);
    return glide;
}

// ---- Duel widgets ---------------------------------------------------------------------------------

ForceBar& BuildForceBar(GameObject& duel) {
    // The hand's limits are set before the hand is made because it starts at MinPosition. The bar
    // is 700 wide, so its half is 350; at 320 the outer edge of the 30 wide hand is at 335 and
    // still lies on the bar. Widening the hand or narrowing the bar means adjusting both limits.
    GameObject& obj = uikit::Pinned(duel, "ForceBar", {kCenter, {0, -200}, {700, 80}});
    uikit::AddImage(obj, "ui_force_bar").raycastTarget = false;
    uikit::Label(obj, "Name", {kTop, {0, 40}, {700, 56}}, "STOP FOR THE KNOCKOUT!", 40).bold = true;
    auto& bar = obj.AddComponent<ForceBar>();
    bar.MaxPosition = 320;
    bar.MinPosition = -320;
    GameObject& hand = uikit::Pinned(obj, "Hand", {kCenter, {bar.MinPosition, 0}, {30, 120}});
    uikit::AddImage(hand, "ui_force_hand").raycastTarget = false;
    bar.hand = H(*hand.GetComponent<engine::RectTransform>());
    Hide(obj);
    return bar;
}

// Needs a force bar that is already built, since the hearts keep a handle to its object. Both
// health bars start full (fill 1) and the power bar starts empty (fill 0).
HeartControll& BuildHearts(GameObject& duel, ForceBar& forceBar) {
    GameObject& obj = uikit::Stretched(duel, "HeartControll");
    auto& hearts = obj.AddComponent<HeartControll>();
    Image& player = uikit::FillBar(obj, "HeartPlayer", {kTopLeft, {290, -300}, {480, 90}}, "ui_heart_frame",
                                   "ui_heart_fill_player", 1);
    Image& boss = uikit::FillBar(obj, "HeartBoss", {kTopRight, {-290, -300}, {480, 90}}, "ui_heart_frame",
                                 "ui_heart_fill_boss", 1);
    // FillBar returns the inner fill image, and its parent is the panel that holds the bar. The
    // panels are what gets hidden and handed out, so the name label goes with its bar. The power
    // bar is a child of the player's panel for the same reason: hiding that panel hides the power
    // as well, with no separate switch.
    GameObject& playerPanel = player.transform().parent()->gameObject();
    GameObject& bossPanel = boss.transform().parent()->gameObject();
    uikit::Label(playerPanel, "Name", {kTop, {0, 30}, {480, 50}}, "YOU", 36);
    uikit::Label(bossPanel, "Name", {kTop, {0, 30}, {480, 50}}, "BOSS", 36);
    // The punch power of the two-runner duel goes with the player's health.
    Image& power =
        uikit::FillBar(playerPanel, "PowerBar", {kBottom, {0, -50}, {480, 40}}, "ui_power_frame", "ui_power_fill", 0);
    uikit::Label(power.transform().parent()->gameObject(), "Name", {kLeft, {70, 0}, {120, 40}}, "POWER", 26);
    hearts.HeartFillPlayer = H(GlidingFill(player));
    hearts.HeartFillBoss = H(GlidingFill(boss));
    hearts.FillBar = H(GlidingFill(power));
    // The player's panel handle is used twice: here by the duel, and again in BuildRaceHud, which
    // receives it as the object that hides the race HUD. It has to be set before BuildRaceHud is
    // called.
    hearts.HeartPlayer = playerPanel.handle();
    hearts.HeartBoss = bossPanel.handle();
    hearts.ForceBar = forceBar.gameObject().handle();
    Hide(playerPanel);
    Hide(bossPanel);
    return hearts;
}

TapControll& BuildTap(GameObject& duel) {
    GameObject& obj = uikit::Stretched(duel, "TapControll");
    auto& tap = obj.AddComponent<TapControll>();
    Button& button =
        uikit::MakeButton(obj, "BtnTap", {kBottom, {0, 380}, {520, 520}}, "ui_btn_tap", TapControll::kPrompt);
    tap.btnTap = H(button);
    // The prompt is the button's own label, a child named Text that MakeButton creates for a
    // button given a caption. The lookup is by that name, so the button must be made with some
    // text, even if the text is replaced during play.
    tap.Text = H(*button.gameObject().transform().Find("Text")->gameObject().GetComponent<Text>());
    Hide(obj);
    return tap;
}

// ---- Screens --------------------------------------------------------------------------------------

UiMainLobby& BuildLobby(GameObject& screens) {
    // No backdrop: the lobby is a frame around the runner standing on the track.
    auto& lobby = MakeScreen<UiMainLobby>(screens, "UiMainLobby", false);
    GameObject& obj = lobby.gameObject();
    // The texts given here are starting values. Those whose handle is stored in a field can be
    // changed by the owning component once real data is known.
    lobby.txtCurentLevel = H(uikit::Label(obj, "TxtCurentLevel", {kTop, {0, -260}, {800, 120}}, "LEVEL 1", 72));
    GameObject& keys = uikit::Pinned(obj, "Keys", {kTop, {0, -380}, {300, 90}});
    KeySlots(keys, lobby.listImgKeys, 100, 80);
    // Two columns flank the runner, spin and gift on the left, shop and settings on the right. The
    // upper buttons stand at y 220 and the lower at y -10, which leaves 40 units between two
    // buttons 190 high.
    lobby.btnLuckySpin =
        H(uikit::MakeButton(obj, "BtnLuckySpin", {kLeft, {120, 220}, {190, 190}}, "ui_btn_spin", "SPIN"));
    lobby.btnGift = H(uikit::MakeButton(obj, "BtnGift", {kLeft, {120, -10}, {190, 190}}, "ui_btn_gift", "GIFT"));
    lobby.btnSkin = H(uikit::MakeButton(obj, "BtnSkin", {kRight, {-120, 220}, {190, 190}}, "ui_btn_skin", "SHOP"));
    lobby.btnSetting = H(uikit::MakeButton(obj, "BtnSetting", {kRight, {-120, -10}, {150, 150}}, "ui_btn_setting"));
    // These two are anchored to the bottom corners, (0,0) and (1,0), with mirrored x offsets. At
    // 170 from the edge and 300 wide, each keeps 20 units clear of the side of the screen on a
    // canvas of any height.
    lobby.AnimationLeft = uikit::Pinned(obj, "AnimationLeft", {{0, 0}, {170, 760}, {300, 400}}).handle();
    lobby.AnimationRight = uikit::Pinned(obj, "AnimationRight", {{1, 0}, {-170, 760}, {300, 400}}).handle();
    Button& play = uikit::MakeButton(obj, "BtnPlay", {kBottom, {0, 320}, {620, 190}}, "ui_btn_play", "PLAY");
    lobby.btnHide = play.gameObject().handle();
    return lobby;
}

// The reward picture is made of two images in exactly the same place: a grey silhouette below and
// the real picture above it, filled vertically. As the fill grows from 0 to 1 the picture replaces
// its silhouette, so a fill of 0.4 shows 40 percent of its height. Both rectangles must be moved
// or resized together or the two stop lining up.
UiWin& BuildWin(GameObject& screens) {
    auto& win = MakeScreen<UiWin>(screens, "UiWin", true);
    GameObject& obj = win.gameObject();
    uikit::Label(obj, "Title", {kTop, {0, -360}, {900, 140}}, "LEVEL COMPLETE!", 90);
    GameObject& bg = uikit::Pinned(obj, "IconRewardBg", {kCenter, {0, 330}, {360, 360}});
    Image& silhouette = uikit::AddImage(bg, "", kSilhouette);
    silhouette.raycastTarget = false;
    win.iconRewardBg = H(silhouette);
    GameObject& icon = uikit::Pinned(obj, "IconReward", {kCenter, {0, 330}, {360, 360}});
    Image& reveal = uikit::AddImage(icon, "");
    reveal.raycastTarget = false;
    reveal.type = engine::ImageType::Filled;
    reveal.fillMethod = engine::FillMethod::Vertical;
    reveal.setFillAmount(0);
    win.iconReward = H(reveal);
    // The percentage label stands at the same point as the bar and is created after it, which puts
    // the number on top of the fill.
    win.imgProcessReward =
        H(uikit::FillBar(obj, "ProcessReward", {kCenter, {0, 80}, {700, 60}}, "ui_bar_frame", "ui_bar_fill", 0));
    win.txtProcessReward = H(uikit::Label(obj, "TxtProcessReward", {kCenter, {0, 80}, {300, 60}}, "0%", 44));
    Text& coinReward = uikit::Label(obj, "TxtCoinReward", {kCenter, {0, 180}, {300, 70}}, "+0", 52);
    win.txtCoinReward = H(coinReward);
    Hide(coinReward.gameObject());
    // The two buttons stand clear of the cross-promotion panel below them (promo_ui.cpp).
    Button& bonus = uikit::MakeButton(obj, "BtnX3Coin", {kCenter, {0, -200}, {620, 170}}, "ui_btn_video", "+300");
    win.btnX3Coin = H(bonus);
    // The amounts on both buttons are the buttons' own captions, looked up by the child name Text.
    // Storing them as txtCoinBonus here and txtCoin below lets the screen rewrite the sums without
    // touching the buttons.
    win.txtCoinBonus = H(*bonus.gameObject().transform().Find("Text")->gameObject().GetComponent<Text>());
    Button& collect =
        uikit::MakeButton(obj, "BtnCollectGold", {kCenter, {0, -400}, {520, 140}}, "ui_btn_collect", "COLLECT 100");
    win.btnCollectGold = H(collect);
    win.txtCoin = H(*collect.gameObject().transform().Find("Text")->gameObject().GetComponent<Text>());
    GameObject& fx = uikit::Stretched(obj, "Fx");
    win.objFx = fx.handle();
    Hide(fx);
    return win;
}

// The countdown ring and the revive button share a centre. The ring is 440 across and the button
// 360, and the button is created second, so it covers the middle and leaves a rim 40 units wide.
// The ring fills radially from 0, and only that rim shows the progress.
UiLose& BuildLose(GameObject& screens) {
    auto& lose = MakeScreen<UiLose>(screens, "UiLose", true);
    GameObject& obj = lose.gameObject();
    uikit::Label(obj, "Title", {kTop, {0, -360}, {900, 140}}, "LEVEL FAILED", 90);
    GameObject& ring = uikit::Pinned(obj, "RingSkipLevel", {kCenter, {0, 180}, {440, 440}});
    Image& countdown = uikit::AddImage(ring, "ui_ring");
    countdown.raycastTarget = false;
    countdown.type = engine::ImageType::Filled;
    countdown.fillMethod = engine::FillMethod::Radial360;
    countdown.setFillAmount(0);
    lose.imgSkipLevelBg = H(countdown);
    lose.btnSkipLevel =
        H(uikit::MakeButton(obj, "BtnSkipLevel", {kCenter, {0, 180}, {360, 360}}, "ui_btn_revive_video", "REVIVE"));
    // The retry's label is its first child: the lost two-runner duel renames it.
    lose.btnRetry = H(uikit::MakeButton(obj, "BtnRetry", {kCenter, {0, -360}, {480, 140}}, "ui_btn_retry", "RETRY"));
    return lose;
}

// The video and claim buttons stand in the same place, y -280, and claim starts hidden. Whoever
// shows one must hide the other. The whole rewards group is hidden as well, until the opening
// reveals it.
PopupRewardEndGame& BuildRewardPopup(GameObject& screens) {
    auto& popup = MakeScreen<PopupRewardEndGame>(screens, "PopupRewardEndGame", true);
    GameObject& panel = uikit::Pinned(popup.gameObject(), "Panel", {kCenter, {0, 0}, {900, 1100}});
    uikit::AddImage(panel, "ui_panel");
    uikit::Label(panel, "Title", {kTop, {0, -90}, {800, 110}}, "NEW REWARD!", 72);
    GameObject& rewards = uikit::Pinned(panel, "Rewards", {kCenter, {0, 120}, {460, 460}});
    popup.objParentRewards = rewards.handle();
    // The picture and the replacement coins are children of the rewards group. Showing the group
    // brings up the picture alone, because the coin label is hidden on its own account and has to
    // be switched on separately.
    Image& icon = uikit::AddImage(uikit::Stretched(rewards, "Icon"), "");
    icon.raycastTarget = false;
    popup.imgIcon = H(icon);
    Text& replace = uikit::Label(rewards, "TxtCoinReplace", {kBottom, {0, -40}, {300, 70}}, "+0", 52);
    popup.txtCoinReplace = H(replace);
    Hide(replace.gameObject());
    Hide(rewards);
    popup.btnVideo =
        H(uikit::MakeButton(panel, "BtnVideo", {kCenter, {0, -280}, {560, 150}}, "ui_btn_video", "GET IT"));
    popup.btnClose =
        H(uikit::MakeButton(panel, "BtnClose", {kCenter, {0, -450}, {360, 100}}, "ui_btn_text", "NO, THANKS"));
    Button& claim = uikit::MakeButton(panel, "BtnClaim", {kCenter, {0, -280}, {480, 150}}, "ui_btn_claim", "CLAIM");
    popup.btnClaim = H(claim);
    Hide(claim.gameObject());
    // The opening: the panel settles, then the prize is revealed.
    popup.ActionOpen = [target = H(popup)] {
        // The handle is looked up twice. The popup must exist when the opening starts, and it may
        // have been destroyed or replaced during the 0.3 seconds before the reveal, so the delayed
        // call checks again before using it.
        PopupRewardEndGame* shown = target.Get();
        if (!shown) return;
        engine::tween::DelayedCall(shown->gameObject(), 0.3f, [target] {
            if (PopupRewardEndGame* p = target.Get()) p->ActiveReward();
        });
    };
    return popup;
}

// One chest: the closed chest is its button; opening it hides the button and shows what was inside.
ItemChest& BuildChest(GameObject& row, int index, const Place& place) {
    // The coin, the picture and the amount are hidden one by one, since a chest may hold either
    // kind of prize. The closed chest button is created last so that it lies over them, and the
    // prizes take no taps.
    GameObject& obj = uikit::Pinned(row, "Chest" + std::to_string(index), place);
    auto& chest = obj.AddComponent<ItemChest>();
    GameObject& coin = uikit::Pinned(obj, "RewardCoin", {kCenter, {0, 30}, {150, 150}});
    uikit::AddImage(coin, "ui_icon_coin").raycastTarget = false;
    chest.objRewardCoin = coin.handle();
    Hide(coin);
    Image& icon = uikit::AddImage(uikit::Pinned(obj, "IconReward", {kCenter, {0, 30}, {170, 170}}), "");
    icon.raycastTarget = false;
    chest.imgIconReward = H(icon);
    Hide(icon.gameObject());
    Text& amount = uikit::Label(obj, "TxtAmountCoin", {kBottom, {0, 20}, {260, 60}}, "+0", 48);
    amount.raycastTarget = false;
    chest.txtAmountCoin = H(amount);
    Hide(amount.gameObject());
    chest.btnChest = H(uikit::MakeButton(obj, "BtnChest", {kCenter, {0, 0}, {240, 200}}, "ui_chest"));
    return chest;
}

// The layout grows downwards with the number of chests. With 9 chests there are 3 rows: the panel
// runs from 640 down to -20 - 375 - 205 = -600, so it is 1240 high and centred at y 20. The
// buttons below the chests stand at -20 - 375 - 110 = -505, inside the panel. The panel's own row
// count, (numberChest + 2) / 3, must keep giving the same result as rows further down.
PopupChestKey& BuildChestPopup(GameObject& screens, int numberChest) {
    auto& popup = MakeScreen<PopupChestKey>(screens, "PopupChestKey", true);
    GameObject& obj = popup.gameObject();
    // A panel under the prize, the keys and the chests, so the lobby behind does not show through them.
    const float panelTop = 640, panelBottom = -20 - 125.0f * static_cast<float>((numberChest + 2) / 3) - 205;
    GameObject& panel = uikit::Pinned(obj, "Panel", {kCenter, {0, (panelTop + panelBottom) * 0.5f},
                                                     {1000, panelTop - panelBottom}});
    uikit::AddImage(panel, "ui_panel_chest", {0.32f, 0.24f, 0.42f, 0.96f}).raycastTarget = false;
    uikit::Label(obj, "Title", {kTop, {0, -260}, {900, 120}}, "OPEN CHESTS", 80);
    GameObject& prize = uikit::Pinned(obj, "IconReward", {kCenter, {0, 520}, {200, 200}});
    Image& prizeIcon = uikit::AddImage(prize, "");
    prizeIcon.raycastTarget = false;
    popup.imgIconReward = H(prizeIcon);
    GameObject& keys = uikit::Pinned(obj, "Keys", {kCenter, {0, 370}, {360, 90}});
    // Here a key is a whole object to be shown or hidden, already carrying the lit picture, and
    // not a slot that changes its sprite as in KeySlots.
    for (int i = 0; i < 3; ++i) {
        GameObject& key = uikit::Pinned(keys, "Key" + std::to_string(i),
                                        {kCenter, {110.0f * static_cast<float>(i - 1), 0}, {85, 85}});
        uikit::AddImage(key, "ui_key_lit").raycastTarget = false;
        popup.listObjKeys.push_back(key.handle());
    }
    // The chests, three to a row, the rows centred on the middle of the screen.
    constexpr int kColumns = 3;
    // Rounds up, so a part-filled row still gets its space: 7 chests give (7 + 2) / 3 = 3 rows.
    // Zero chests give no rows and the loop below adds nothing.
    const int rows = (numberChest + kColumns - 1) / kColumns;
    GameObject& row = uikit::Pinned(obj, "Chests", {kCenter, {0, -20}, {960, 250.0f * static_cast<float>(rows)}});
    for (int i = 0; i < numberChest; ++i) {
        // Columns come out at x -310, 0 and 310, and rows are spread evenly around the holder's
        // centre. With 9 chests, chest 7 is in column 1 of row 2, so x = 0 and y = 250 * (1 - 2) =
        // -250. A short last row fills from the left and is not centred. The index order of
        // listChest is the reading order on screen.
        const float x = 310.0f * static_cast<float>(i % kColumns - 1);
        const float y = 250.0f * ((static_cast<float>(rows) - 1) * 0.5f - static_cast<float>(i / kColumns));
        popup.listChest.push_back(H(BuildChest(row, i, {kCenter, {x, y}, {300, 240}})));
    }
    // Half the height of the rows, then 110 more below the holder's centre at -20. With 3 rows the
    // lowest chest ends at -390 and these buttons, 150 high, begin at -430, so 40 units stay free.
    // Video and done share this place and both start hidden; at most one of them should be up at a
    // time.
    const float below = -20 - 125.0f * static_cast<float>(rows) - 110;
    Button& video = uikit::MakeButton(obj, "BtnVideo", {kCenter, {0, below}, {520, 150}}, "ui_btn_video", "+3 KEYS");
    popup.btnVideo = H(video);
    Hide(video.gameObject());
    Button& done = uikit::MakeButton(obj, "BtnDone", {kCenter, {0, below}, {420, 150}}, "ui_btn_collect", "DONE");
    popup.btnDone = H(done);
    Hide(done.gameObject());
    popup.btnClose = H(uikit::MakeButton(obj, "BtnClose", {kTopRight, {-90, -260}, {110, 110}}, "ui_btn_close"));
    return popup;
}

LuckyWheel& BuildWheel(GameObject& screens) {
    auto& wheel = MakeScreen<LuckyWheel>(screens, "LuckyWheel", true);
    GameObject& obj = wheel.gameObject();
    uikit::Label(obj, "Title", {kTop, {0, -215}, {900, 100}}, "LUCKY SPIN", 72);
    GameObject& disc = uikit::Pinned(obj, "Wheel", {kCenter, {0, 250}, {800, 800}});
    uikit::AddImage(disc, "ui_wheel").raycastTarget = false;
    wheel.wheel = disc.handle();
    // The slots are children of the disc, so they turn with it. The pointer is added to the screen
    // instead and therefore stays still while the wheel spins.
    GameObject& slots = uikit::Stretched(disc, "Slots");
    // Slot i sits i eighths of a turn clockwise from the top: turning the wheel by i eighths
    // anticlockwise brings it under the pointer.
    for (int i = 0; i < LuckyWheel::NUMBER_PIECE_OF_WHEEL; ++i) {
        // The angle in radians, an eighth of a turn (a quarter of pi) per slot. Sine gives x and
        // cosine gives y, which starts at the top and runs clockwise: slot 2 has a = 90 degrees
        // and lands at (280, 0), on the right. The step is a fixed eighth, so it has to change
        // along with NUMBER_PIECE_OF_WHEEL.
        const float a = static_cast<float>(i) * 0.25f * 3.14159265f;
        GameObject& cellObj = uikit::Pinned(slots, "Slot" + std::to_string(i),
                                            {kCenter, {280.0f * std::sin(a), 280.0f * std::cos(a)}, {150, 150}});
        auto& cell = cellObj.AddComponent<RewardLuckyWheel>();
        Image& icon = uikit::AddImage(uikit::Pinned(cellObj, "Icon", {kCenter, {0, 10}, {120, 120}}), "");
        icon.raycastTarget = false;
        cell.iconReward = H(icon);
        cell.txtNumberCoin = H(uikit::Label(cellObj, "TxtNumberCoin", {kBottom, {0, 0}, {150, 50}}, "0", 36));
        // Pushed in slot order, so an index in this list is also the number of eighths to turn the
        // wheel.
        wheel.listItemRewards.push_back(H(cell));
    }
    GameObject& pointer = uikit::Pinned(obj, "Pointer", {kCenter, {0, 660}, {90, 120}});
    uikit::AddImage(pointer, "ui_wheel_pointer").raycastTarget = false;
    wheel.btnFreeSpin =
        H(uikit::MakeButton(obj, "BtnFreeSpin", {kCenter, {0, -330}, {480, 150}}, "ui_btn_spin_free", "FREE SPIN"));
    GameObject& clock = uikit::Pinned(obj, "ClockFreeSpin", {kCenter, {0, -430}, {360, 60}});
    wheel.objClockFreeSpin = clock.handle();
    wheel.txtClockFreeSpin = H(uikit::AddText(clock, "07H 00M", 40));
    Hide(clock);
    wheel.btnVideoSpin =
        H(uikit::MakeButton(obj, "BtnVideoSpin", {kCenter, {0, -540}, {480, 150}}, "ui_btn_video", "SPIN"));
    wheel.txtNumberDaily = H(uikit::Label(obj, "TxtNumberDaily", {kCenter, {320, -540}, {140, 80}}, "0", 48));
    // The bar takes its width from the wheel's own WidthBar, and the reward cells below receive
    // the same value, so positions worked out from it fit what is drawn. A literal width here
    // would let them drift apart.
    Image& track = uikit::FillBar(obj, "TrackWatchVideo", {kCenter, {0, -730}, {wheel.WidthBar, 40}}, "ui_bar_frame",
                                  "ui_bar_fill", 0);
    wheel.imgBarProcessWatchVideo = H(track);
    GameObject& trackObj = track.transform().parent()->gameObject();
    // Anchored to the bar's left end, so the point's x is simply its distance along the bar,
    // starting at 0. The count is a child of the point and travels with it.
    GameObject& point = uikit::Pinned(trackObj, "Point", {kLeft, {0, 0}, {70, 70}});
    uikit::AddImage(point, "ui_track_point").raycastTarget = false;
    wheel.rectPointNumberWatchVideoSpin = H(*point.GetComponent<engine::RectTransform>());
    wheel.txtNumberWatchVideo = H(uikit::AddText(uikit::Stretched(point, "Text"), "0", 32));
    GameObject& frees = uikit::Pinned(trackObj, "FreeRewards", {kLeft, {0, 80}, {wheel.WidthBar, 120}});
    for (int i = 0; i < 4; ++i) {
        GameObject& cellObj = uikit::Pinned(frees, "FreeReward" + std::to_string(i), {kLeft, {0, 10}, {110, 110}});
        auto& cell = cellObj.AddComponent<ItemFreeReward>();
        cell.WidthBar = wheel.WidthBar;
        // The order is part of the meaning: the component picks a background by index. The cell
        // starts out with the second sprite, the plain one.
        cell.listSprBg = {"ui_cell_bg_equipped", "ui_cell_bg"};
        Image& bg = uikit::AddImage(cellObj, "ui_cell_bg");
        bg.raycastTarget = false;
        cell.imgBg = H(bg);
        Image& icon = uikit::AddImage(uikit::Pinned(cellObj, "Icon", {kCenter, {0, 8}, {84, 84}}), "");
        icon.raycastTarget = false;
        cell.icon = H(icon);
        cell.txtNumberSpin = H(uikit::Label(cellObj, "TxtNumberSpin", {kBottom, {0, -24}, {110, 40}}, "0", 30));
        wheel.listItemFreeSpin.push_back(H(cell));
    }
    CloseButton(wheel, {kTopRight, {-90, -260}, {110, 110}});
    return wheel;
}

// One item cell: its picture (a tap tries the item on), the price or video progress, and the five
// behaviour buttons, of which Init shows the ones that apply.
ItemSkinShop& BuildShopCell(GameObject& page, ShopCharacter& shop, TypeEquipment type, int index, const Place& place) {
    // The view button is made before the component's fields are set, and its own image doubles as
    // the cell's background. The item's icon is laid over it with taps off, so pressing the
    // picture still reaches the button.
    GameObject& obj = uikit::Pinned(page, "Item" + std::to_string(index), place);
    Button& view = uikit::MakeButton(obj, "BtnView", {kCenter, {0, 40}, {280, 220}}, "ui_cell_bg");
    auto& cell = obj.AddComponent<ItemSkinShop>();
    cell.type = type;
    cell.shopCharacter = H(shop);
    cell.btnView = H(view);
    cell.imgBg = H(*view.gameObject().GetComponent<Image>());
    Image& icon = uikit::AddImage(uikit::Pinned(view.gameObject(), "Icon", {kCenter, {0, 0}, {170, 170}}), "");
    icon.raycastTarget = false;
    cell.icon = H(icon);
    const Place below{kBottom, {0, 40}, {270, 80}};
    struct B {
        TypeButtonBehavior behaviour;
        const char* name;
        const char* sprite;
        const char* text;
    };
    // Each behaviour gets its own button, though a given item needs just some of them. Spin, coin
    // and video have their own heights; coin, remove and use share the lowest place, so no two of
    // those three should be shown together.
    for (const B& b : {B{TypeButtonBehavior::SPIN, "BtnSpin", "ui_btn_spin", "SPIN"},
                       B{TypeButtonBehavior::UNLOCK_BY_COIN, "BtnCoin", "ui_btn_collect", "0"},
                       B{TypeButtonBehavior::UNLOCK_BY_VIDEO, "BtnVideo", "ui_btn_video", "0/1"},
                       B{TypeButtonBehavior::REMOVE, "BtnRemove", "ui_btn_text", "REMOVE"},
                       B{TypeButtonBehavior::USE, "BtnUse", "ui_btn_claim", "USE"}}) {
        // A fresh copy on every pass, so the raises below do not add up. Measured from the cell's
        // bottom, the shared place is at 40, video at 40 + 85 = 125 and spin at 40 + 170 = 210.
        // With buttons 80 high this leaves 5 units between neighbours.
        Place at = below;
        // With COIN and VIDEO both offered, the video button sits above the price.
        if (b.behaviour == TypeButtonBehavior::UNLOCK_BY_VIDEO) at.offset.y += 85;
        if (b.behaviour == TypeButtonBehavior::SPIN) at.offset.y += 170;
        Button& button = uikit::MakeButton(obj, b.name, at, b.sprite, b.text);
        // The array is indexed by the enum value, not by the order of the loop, so the list above
        // can be reordered freely. A new behaviour needs an entry here and room in
        // listBtnBehavior.
        cell.listBtnBehavior[static_cast<std::size_t>(b.behaviour)] = H(button);
        Text* label = button.gameObject().transform().Find("Text")->gameObject().GetComponent<Text>();
        if (b.behaviour == TypeButtonBehavior::UNLOCK_BY_COIN) cell.txtCoin = H(*label);
        if (b.behaviour == TypeButtonBehavior::UNLOCK_BY_VIDEO) cell.txtVideo = H(*label);
        Hide(button.gameObject());
    }
    return cell;
}

// Builds one tab button and one paged content area per kind of equipment. The data is used solely
// to count items, so that there are enough pages; null data is accepted and gives one page per
// tab. The cells get their type and their shop here, but not the item they stand for.
ShopCharacter& BuildShop(GameObject& screens, const DataShopSkin* data) {
    auto& shop = MakeScreen<ShopCharacter>(screens, "ShopCharacter", false);
    GameObject& obj = shop.gameObject();
    uikit::AddImage(obj, "ui_bg_shop");
    GameObject& preview = uikit::Pinned(obj, "Preview", {kTop, {0, -560}, {1080, 700}});
    // The figure: the skin's picture with the hat over its head and the skill's badge at its side.
    GameObject& figureObj = uikit::Pinned(preview, "Figure", {kCenter, {-40, -30}, {420, 420}});
    // The figure's body image is on the figure object itself, with the hat and the skill as its
    // children. They are placed relative to the body, so moving or scaling the figure carries them
    // along.
    auto& figure = figureObj.AddComponent<ShopPreviewFigure>();
    Image& body = uikit::AddImage(figureObj, "");
    body.raycastTarget = false;
    figure.imgBody = H(body);
    Image& hat = uikit::AddImage(uikit::Pinned(figureObj, "Hat", {kTop, {0, -20}, {170, 130}}), "");
    hat.raycastTarget = false;
    figure.imgHat = H(hat);
    Hide(hat.gameObject());
    Image& skill = uikit::AddImage(uikit::Pinned(figureObj, "Skill", {kLeft, {-60, -60}, {110, 110}}), "");
    skill.raycastTarget = false;
    figure.imgSkill = H(skill);
    shop.previewFigure = H(figure);
    shop.transPets = uikit::Pinned(preview, "Pets", {kCenter, {300, -150}, {220, 220}}).handle();
    GameObject& tabs = uikit::Pinned(obj, "TabsTop", {kTop, {0, -980}, {1000, 120}});
    GameObject& contents = uikit::Pinned(obj, "Contents", {kBottom, {0, 540}, {1000, 760}});
    struct T {
        TypeEquipment type;
        const char* name;
        const char* title;
    };
    constexpr int kColumns = 3, kRows = 2, kPerPage = kColumns * kRows;
    const T kinds[] = {{TypeEquipment::SKIN, "Skin", "SKINS"},
                       {TypeEquipment::PET, "Pet", "PETS"},
                       {TypeEquipment::HAT, "Hat", "HATS"},
                       {TypeEquipment::SKILL, "Skill", "SKILLS"}};
    // The position in kinds is the tab number: the tab button stores it as its type, and
    // listTabsTop and listContents are filled in the same order, so one index selects both.
    // Subtracting 1.5 centres the four buttons, at x -367.5, -122.5, 122.5 and 367.5, with 10
    // units between buttons 235 wide.
    for (int t = 0; t < 4; ++t) {
        const T& kind = kinds[t];
        Button& tabButton = uikit::MakeButton(tabs, std::string("Tab") + kind.name,
                                              {kCenter, {245.0f * (static_cast<float>(t) - 1.5f), 0}, {235, 110}},
                                              "ui_tab", kind.title);
        GameObject& topObj = tabButton.gameObject();
        auto& top = topObj.AddComponent<TabTopShopCharacter>();
        top.type = t;
        top.btnTab = H(tabButton);
        top.imgButton = H(*topObj.GetComponent<Image>());
        shop.listTabsTop.push_back(H(top));

        GameObject& tabObj = uikit::Stretched(contents, std::string("Content") + kind.name);
        auto& tab = tabObj.AddComponent<TabEquipmentCharacter>();
        tab.type = kind.type;
        auto& scroll = tabObj.AddComponent<engine::ScrollViewPaged>();
        GameObject& strip = uikit::Stretched(tabObj, "Pages");
        // The strip that holds the pages is also the content the scroll view moves. The tab keeps
        // the same handle as the parent of its pages.
        scroll.content = strip.handle();
        tab.scrollViewController = H(scroll);
        tab.rectTransParent = strip.handle();
        const std::size_t items = data ? data->List(kind.type).size() : 0;
        // Rounds up to whole pages of 6 and keeps at least one, so a tab with no items still has a
        // page to show. For example 13 items give (13 + 5) / 6 = 3 pages. Pages are built with all
        // their cells, so this makes 18 cells and leaves 5 without an item.
        const int pages = std::max(1, static_cast<int>((items + kPerPage - 1) / kPerPage));
        for (int p = 0; p < pages; ++p) {
            // Pages lie side by side, 1000 units apart, which is also the page width and the width
            // of the contents area. Changing one of the three means changing the others.
            GameObject& page = uikit::Pinned(strip, "Page" + std::to_string(p),
                                             {kCenter, {1000.0f * static_cast<float>(p), 0}, {1000, 760}});
            tab.listPageItems.push_back(page.handle());
            for (int c = 0; c < kPerPage; ++c) {
                // Three columns at x -320, 0 and 320, the first three cells in the upper row and
                // the rest in the lower. Cell 4 is therefore in the middle of the lower row at (0,
                // -190). The index passed on, p * 6 + c, matches the cell's place in listItems:
                // cell 4 of page 2 is item 16.
                const float x = 320.0f * static_cast<float>(c % kColumns - 1);
                const float y = c < kColumns ? 190.0f : -190.0f;
                tab.listItems.push_back(H(BuildShopCell(page, shop, kind.type, p * kPerPage + c, {kCenter, {x, y}, {300, 370}})));
            }
        }
        shop.listContents.push_back(H(tab));
    }
    GameObject& dots = uikit::Pinned(obj, "TabBottom", {kBottom, {0, 120}, {400, 40}});
    for (int i = 0; i < 4; ++i) {
        GameObject& dot = uikit::Pinned(dots, "Dot" + std::to_string(i),
                                        {kCenter, {60.0f * (static_cast<float>(i) - 1.5f), 0}, {36, 36}});
        Image& image = uikit::AddImage(dot, "ui_dot_off");
        image.raycastTarget = false;
        // The first sprite is the lit dot and the second the unlit one. All four dots start unlit,
        // and the shop lights the right one through these elements.
        auto& element = dot.AddComponent<ElementTabBottom>();
        element.imgIcon = H(image);
        element.listSprTab = {"ui_dot_on", "ui_dot_off"};
        shop.listObjTabBottom.push_back(H(element));
    }
    // Created after the tabs and the cells so that it appears over them, and with taps off so that
    // it does not block the buttons while it is up.
    Text& poor = uikit::Label(obj, "NotEnoughtGold", {kCenter, {0, 0}, {600, 90}}, "NOT ENOUGH GOLD!", 52);
    poor.raycastTarget = false;
    shop.objNotEnoughtGold = poor.gameObject().handle();
    Hide(poor.gameObject());
    CloseButton(shop, {kTopLeft, {90, -260}, {110, 110}});
    return shop;
}

// The settings panel: dark ink on the cream panel, a switch per setting (green ON, grey OFF), then the
// desktop's own rows, the privacy button (added by the start-up screens at y -320) and the store page.
constexpr engine::Color kInk{0.22f, 0.15f, 0.10f, 1};

// Labels form the left column and controls the right. A label centred at x -150 and 460 wide spans
// -380 to 80, and a control 260 wide at x 240 begins at 110, so the two do not meet. Left
// alignment makes the texts start on one line whatever their length.
Text& InkLabel(GameObject& panel, std::string name, float y, std::string_view text) {
    Text& label = uikit::Label(panel, std::move(name), {kCenter, {-150, y}, {460, 90}}, text, 44);
    label.color = kInk;
    label.alignment = engine::TextAlignment::MiddleLeft;
    return label;
}

// Both strings are object names, not captions: the label is created blank, and the caller finds it
// by that name and writes its text. The name passed here and the one looked up by the caller must
// therefore be the same.
Button& SwitchRow(GameObject& panel, std::string label, std::string button, float y) {
    InkLabel(panel, std::move(label), y, "");
    return uikit::MakeButton(panel, std::move(button), {kCenter, {240, y}, {260, 96}}, "ui_btn_toggle_on", "ON");
}

// The component is added to the settings panel itself, next to the rows it controls. Rows keep a
// step of 120 below MUSIC and SOUND: steering at 240, pause at 120, full screen at 0 and quality
// at -120.
void BuildDesktopRows(GameObject& panel) {
    auto& rows = panel.AddComponent<UiDesktopSettings>();
    Button& pause = SwitchRow(panel, "LabelPauseOnFocusLoss", "BtnPauseOnFocusLoss", 120);
    panel.transform().Find("LabelPauseOnFocusLoss")->gameObject().GetComponent<Text>()->text = "PAUSE WHEN AWAY";
    rows.btnPauseOnFocusLoss = H(pause);
    Button& full = SwitchRow(panel, "LabelFullscreen", "BtnFullscreen", 0);
    panel.transform().Find("LabelFullscreen")->gameObject().GetComponent<Text>()->text = "FULL SCREEN";
    rows.btnFullscreen = H(full);
    InkLabel(panel, "LabelSensitivity", 240, "STEERING");
    // The minus button, the value and the plus button are laid edge to edge: 100 to 180, 180 to
    // 300 and 300 to 380. A wider value text needs the two buttons moved outwards.
    rows.btnSensitivityDown =
        H(uikit::MakeButton(panel, "BtnSensitivityDown", {kCenter, {140, 240}, {80, 80}}, "ui_btn_step", "-"));
    Text& value = uikit::Label(panel, "TxtSensitivity", {kCenter, {240, 240}, {120, 80}}, "1.00x", 36);
    value.color = kInk;
    rows.txtSensitivity = H(value);
    rows.btnSensitivityUp =
        H(uikit::MakeButton(panel, "BtnSensitivityUp", {kCenter, {340, 240}, {80, 80}}, "ui_btn_step", "+"));
    InkLabel(panel, "LabelQuality", -120, "QUALITY");
    rows.btnQuality = H(uikit::MakeButton(panel, "BtnQuality", {kCenter, {240, -120}, {260, 96}}, "ui_btn_choice", "MEDIUM"));
}

// Vertical space is shared out between several builders. MUSIC and SOUND take y 480 and 360,
// BuildDesktopRows continues down to -120, and RATE US stands at -470. The gap between the last
// two is needed for the privacy button, so a further row cannot simply follow at -240 without
// checking that it fits.
UISetting& BuildSettings(GameObject& screens) {
    auto& settings = MakeScreen<UISetting>(screens, "UISetting", true);
    GameObject& panel = uikit::Pinned(settings.gameObject(), "Panel", {kCenter, {0, 0}, {900, 1300}});
    uikit::AddImage(panel, "ui_panel");
    uikit::Label(panel, "Title", {kTop, {0, -80}, {700, 100}}, "SETTINGS", 70).color = kInk;
    InkLabel(panel, "LabelMusic", 480, "MUSIC");
    Button& music = uikit::MakeButton(panel, "BtnMusic", {kCenter, {240, 480}, {260, 96}}, "ui_btn_toggle_on", "ON");
    settings.btnMusic = H(music);
    // The switch's caption is kept next to the button, as the component has to change the word as
    // well as react to the press.
    settings.txtMusic = H(*music.gameObject().transform().Find("Text")->gameObject().GetComponent<Text>());
    InkLabel(panel, "LabelSound", 360, "SOUND");
    Button& sound = uikit::MakeButton(panel, "BtnSound", {kCenter, {240, 360}, {260, 96}}, "ui_btn_toggle_on", "ON");
    settings.btnSound = H(sound);
    settings.txtSound = H(*sound.gameObject().transform().Find("Text")->gameObject().GetComponent<Text>());
    BuildDesktopRows(panel);
    settings.btnRateUs =
        H(uikit::MakeButton(panel, "BtnRateUs", {kCenter, {0, -470}, {400, 110}}, "ui_btn_rate", "RATE US"));
    // Closing also resumes the game: it is bound to the screen's Close, not to the back key's hide.
    Button& close = uikit::MakeButton(panel, "BtnClose", {kTopRight, {-20, -20}, {100, 100}}, "ui_btn_close");
    close.onClick.AddListener([target = H(settings)] {
        if (UISetting* s = target.Get()) s->Close();
    });
    return settings;
}

// The pause screen: the title and the resume button, or the countdown that replaces them.
UiPause& BuildPause(GameObject& screens) {
    auto& pause = MakeScreen<UiPause>(screens, "UiPause", true);
    GameObject& obj = pause.gameObject();
    // The title and the resume button sit in one group, with the countdown beside it and not
    // inside, so one can be hidden while the other shows. The dimming backdrop belongs to the
    // screen object and stays up for both.
    GameObject& paused = uikit::Stretched(obj, "Paused");
    uikit::Label(paused, "Title", {kCenter, {0, 260}, {900, 160}}, UiPause::kTitle, 120);
    pause.btnResume =
        H(uikit::MakeButton(paused, "BtnResume", {kCenter, {0, -40}, {560, 170}}, "ui_btn_play", "RESUME"));
    pause.objPaused = paused.handle();
    Text& count = uikit::Label(obj, "TxtCountdown", {kCenter, {0, 100}, {400, 360}}, "3", 300);
    pause.txtCountdown = H(count);
    Hide(count.gameObject());
    return pause;
}

// The settings buttons of the lobby and the top bar open the settings screen (and pause the game).
void OpensSettings(Button& button, UISetting& settings) {
    // Shared by the two gear buttons. The settings screen must be built first, and the handle
    // keeps a press harmless should the screen be gone.
    button.onClick.AddListener([target = H(settings)] {
        if (UISetting* s = target.Get()) s->Open();
    });
}

// The rating prompt, over every screen: five stars and a confirm button.
PopupRateGame& BuildRatePrompt(GameObject& root) {
    // This prompt hangs from the canvas root and not from Screens. The start-up pass over the
    // screens therefore does not reach it, and it has to hide itself at the end. Being created
    // after Screens is what puts it on top of them.
    GameObject& obj = uikit::Stretched(root, "PopupRateGame");
    uikit::AddImage(obj, "ui_bg_dim", kDim);
    auto& prompt = obj.AddComponent<PopupRateGame>();
    prompt.listSprStar = {"ui_star_empty", "ui_star_full"};
    GameObject& panel = uikit::Pinned(obj, "Panel", {kCenter, {0, 0}, {900, 700}});
    uikit::AddImage(panel, "ui_panel");
    uikit::Label(panel, "Title", {kTop, {0, -90}, {800, 110}}, "RATE US", 72);
    uikit::Label(panel, "Message", {kCenter, {0, 120}, {800, 90}}, "Do you like this game?", 44);
    // The buttons and their images go into two lists with the same index, so star i can be both
    // pressed and redrawn. They stand at x -300 to 300 in steps of 150. The sprite list is filled
    // before this loop because the first sprite is used here.
    for (int i = 0; i < 5; ++i) {
        Button& star = uikit::MakeButton(panel, "BtnStar" + std::to_string(i),
                                         {kCenter, {150.0f * static_cast<float>(i - 2), -20}, {130, 130}},
                                         prompt.listSprStar[0]);
        prompt.listBtnStar.push_back(H(star));
        prompt.listImgStar.push_back(H(*star.gameObject().GetComponent<Image>()));
    }
    prompt.btnConfirm =
        H(uikit::MakeButton(panel, "BtnConfirm", {kBottom, {0, 110}, {420, 130}}, "ui_btn_collect", "RATE"));
    Hide(obj);
    return prompt;
}

// ---- Bars and covers ------------------------------------------------------------------------------

// Under the top bar during the race: the level and how far along the track the runner is.
void BuildRaceHud(GameObject& root, const HeartControll& hearts) {
    // The component is on the outer object, which stays active, and the visible parts are in the
    // child Hud. The component can thus hide and show its own display without switching itself
    // off. The hints, the coin pops and the failure flash are built the same way.
    GameObject& obj = uikit::Stretched(root, "UiRaceHud");
    auto& hud = obj.AddComponent<UiRaceHud>();
    GameObject& shown = uikit::Stretched(obj, "Hud");
    hud.objHud = shown.handle();
    hud.txtLevel = H(uikit::Label(shown, "TxtLevel", {kTop, {0, -190}, {500, 60}}, "LEVEL 1", 44));
    hud.imgProgress =
        H(uikit::FillBar(shown, "Progress", {kTop, {0, -245}, {640, 34}}, "ui_bar_frame", "ui_bar_fill", 0));
    // The HUD receives the player's health panel as the object that hides it. This is why the duel
    // widgets have to exist before the race HUD.
    hud.objHidesHud = hearts.HeartPlayer;

    // Against the bot: the rank at the bar's left, both runners as labelled markers on it, the player's
    // in the player's blue, the bot's in its own yellow (its vest's), and a line when the bot stumbles.
    GameObject& race = uikit::Stretched(shown, "Race");
    hud.objRace = race.handle();
    Text& rank = uikit::Label(race, "TxtRank", {kTopLeft, {75, -245}, {130, 90}}, UiRaceHud::kFirst, 60);
    rank.bold = true;
    hud.txtRank = H(rank);
    GameObject& lane = uikit::Pinned(race, "Positions", {kTop, {0, -245}, {hud.barWidth, 34}});
    // Makes one marker and returns the handle used to move it. The lane is hud.barWidth wide and
    // the marker is placed from its centre, so the start of the track is -barWidth / 2, halfway is
    // 0 and the finish is +barWidth / 2. The captured references are fine because the lambda is
    // called just below and not stored.
    auto marker = [&](const char* name, std::string_view label, engine::Color color, float labelY) {
        GameObject& m = uikit::Pinned(lane, name, {kCenter, {-hud.barWidth / 2, 0}, {26, 54}});
        uikit::AddImage(m, "ui_bg_dim", color).raycastTarget = false;
        Text& text = uikit::Label(m, "Text", {kCenter, {0, labelY}, {160, 40}}, label, 28);
        text.color = color;
        text.bold = true;
        return H(*m.GetComponent<engine::RectTransform>());
    };
    // The bot's marker is made first so that the player's is drawn over it when the two runners
    // are level.
    hud.markerBot = marker("MarkerBot", UiRaceHud::kBotName, kBotColor, -82);
    // Both labels under the bar (the level is above it), staggered so that they never overlap.
    hud.markerPlayer = marker("MarkerPlayer", "YOU", {0.3f, 0.65f, 1.0f, 1}, -48);
    Text& news = uikit::Label(shown, "TxtBotNews", {kTop, {0, -420}, {800, 80}}, "", 56);
    news.color = kBotColor;
    news.bold = true;
    hud.txtBotNews = H(news);
    Hide(news.gameObject());
    GameObject& tag = uikit::Pinned(shown, "BotTag", {{0.5f, 0.5f}, {0, 0}, {190, 58}});
    uikit::AddImage(tag, "ui_bg_dim", {0.1f, 0.1f, 0.1f, 0.8f}).raycastTarget = false;
    uikit::Label(tag, "Text", {kCenter, {0, 0}, {190, 58}}, UiRaceHud::kBotName, 36).color = kBotColor;
    hud.botTag = H(*tag.GetComponent<engine::RectTransform>());
    Hide(tag);
    // The tag, the race group and the HUD are hidden separately. Showing the HUD alone brings up
    // the level and the progress bar; the rank, the markers and the tag need their own switch, so
    // a race without the bot can leave them off.
    Hide(race);
    Hide(shown);

    // The first levels' lines about steering and pickups, low over the track, under the runner.
    GameObject& hints = uikit::Stretched(root, "FirstHints");
    auto& hint = hints.AddComponent<UiFirstHints>();
    // On a dark band: the track under it is light.
    GameObject& band = uikit::Pinned(hints, "Hint", {kBottom, {0, 300}, {1040, 110}});
    uikit::AddImage(band, "ui_bg_dim", {0, 0, 0, 0.6f}).raycastTarget = false;
    Text& hintText = uikit::Label(band, "TxtHint", {kCenter, {0, 0}, {1000, 110}}, UiFirstHints::kSteer, 42);
    hintText.bold = true;
    hint.txtHint = H(hintText);
    hint.objHint = band.handle();
    Hide(band);

    // The coins' "+1" over the runner.
    GameObject& pops = uikit::Stretched(root, "CoinPops");
    auto& pop = pops.AddComponent<UiCoinPop>();
    // A fixed pool, made in advance and hidden, so picking up coins reuses labels instead of
    // creating objects during the run. The array has a place for each of the kPops labels; one
    // created later in the list draws over the earlier ones.
    for (std::size_t i = 0; i < UiCoinPop::kPops; ++i) {
        Text& t = uikit::Label(pops, "Pop" + std::to_string(i), {kCenter, {0, 0}, {200, 80}}, "+1", 64);
        t.bold = true;
        t.color = {1.0f, 0.86f, 0.2f, 1};
        pop.texts[i] = H(t);
        Hide(t.gameObject());
    }
}

UiTop& BuildTopBar(GameObject& root) {
    GameObject& obj = engine::ui::CreateElement(root, "UiTop");
    auto* rt = obj.GetComponent<engine::RectTransform>();
    // The anchors span the full width of the top edge, so a sizeDelta of 0 in x means exactly as
    // wide as the canvas. With the pivot at the top and a height of 160, the bar hangs down from
    // the edge. It is set by hand because Place describes a single anchor point and cannot stretch
    // along one axis.
    rt->anchorMin = {0, 1};
    rt->anchorMax = {1, 1};
    rt->pivot = {0.5f, 1};
    rt->anchoredPosition = {0, 0};
    rt->sizeDelta = {0, 160};
    auto& top = obj.AddComponent<UiTop>();
    GameObject& coin = uikit::Pinned(obj, "Coin", {kLeft, {80, 0}, {90, 90}});
    uikit::AddImage(coin, "ui_icon_coin").raycastTarget = false;
    top.transCoin = coin.handle();
    top.txtGold = H(uikit::Label(obj, "TxtGold", {kLeft, {260, 0}, {240, 90}}, "0", 56));
    // The key panel rests above the screen's edge and slides down into view when keys change.
    GameObject& keys = uikit::Pinned(obj, "Keys", {kTop, {0, 135}, {340, 100}});
    uikit::AddImage(keys, "ui_key_panel").raycastTarget = false;
    // At rest the panel's centre is 135 above the bar's top edge. It is 100 high, so its lower
    // side is 85 above the screen and nothing of it shows.
    KeySlots(keys, top.listImgKeys, 105, 80);
    top.objKey = keys.handle();
    top.btnSetting = H(uikit::MakeButton(obj, "BtnSetting", {kRight, {-80, 0}, {110, 110}}, "ui_btn_setting"));
    return top;
}

GameObject& BuildLoadingCover(GameObject& root) {
    GameObject& obj = uikit::Stretched(root, "Loading");
    uikit::AddImage(obj, "ui_loading_bg");
    uikit::Label(obj, "Text", {kCenter, {0, 0}, {800, 120}}, "LOADING...", 72);
    Hide(obj);
    return obj;
}

// Made after the loading cover and so drawn over it. Like that cover it has no component of its
// own; UiController is given the object and switches it on and off.
GameObject& BuildNoInternetCover(GameObject& root) {
    GameObject& obj = uikit::Stretched(root, "PopupCheckInternet");
    uikit::AddImage(obj, "ui_bg_dim", kDim);
    GameObject& panel = uikit::Pinned(obj, "Panel", {kCenter, {0, 0}, {860, 520}});
    uikit::AddImage(panel, "ui_panel");
    uikit::Label(panel, "Title", {kCenter, {0, 110}, {760, 120}}, "No Internet!", 76);
    uikit::Label(panel, "Message", {kCenter, {0, -70}, {760, 160}}, "Please check your connection and try again.", 40);
    Hide(obj);
    return obj;
}

GameObject& BuildJoystick(GameObject& root) {
    // Steering is a drag anywhere on the screen; no graphic, so it never takes a tap from a button.
    GameObject& obj = uikit::Stretched(root, std::string(Constants::MAIN_JOINSTICK));
    auto& stick = obj.AddComponent<engine::Joystick>();
    // The object and the component take their name from the same constant, so the two cannot get
    // out of step.
    stick.name = Constants::MAIN_JOINSTICK;
    stick.floating = true;
    stick.radius = 160;
    return obj;
}

}  // namespace

// Returns a controller that belongs to the world, so the caller must not delete it. A null parent
// puts the canvas at the top level. Null shopData builds the shop with one page per tab, and
// numberChest may be any value because it is limited before use.
UiController& BuildMasterUi(engine::World& world, engine::Transform* parent, const DataShopSkin* shopData,
                            int numberChest) {
    // Everything wakes together once wired: no screen runs its creation hook on half-set fields.
    engine::World::ConstructionScope scope(world);

    GameObject& root = world.CreateObject("Canvas", parent);
    root.AddComponent<engine::RectTransform>().Stretch();
    auto& canvas = root.AddComponent<engine::Canvas>();
    // Positions and sizes in the builders above are in these units. Since the width is matched,
    // the canvas is 1080 wide on every screen and just the height varies, which is why parts near
    // the top or bottom edge are anchored there and not measured from the centre.
    canvas.referenceResolution = {1080, 1920};
    canvas.matchWidthOrHeight = 0;  // portrait: keep the width, taller phones get more height
    root.AddComponent<engine::UiInputRouter>();
    root.AddComponent<BackKey>();
    root.AddComponent<UiTraceWatcher>();
    auto& ui = root.AddComponent<UiController>();

    ui.ObjJoyStick = BuildJoystick(root).handle();

    GameObject& duel = uikit::Stretched(root, "Duel");
    // The force bar comes before the hearts, which take a reference to it.
    ForceBar& forceBar = BuildForceBar(duel);
    ui.forceBar = H(forceBar);
    ui.heartControll = H(BuildHearts(duel, forceBar));
    ui.tapControll = H(BuildTap(duel));

    // Over the race and the duel, under every screen.
    GameObject& flash = uikit::Stretched(root, "FailFlash");
    auto& failFlash = flash.AddComponent<UiFailFlash>();
    GameObject& flashPicture = uikit::Stretched(flash, "Picture");
    // The red starts fully transparent and its object hidden, so nothing shows until the flash
    // component raises the alpha. Taps pass through it even while it is visible.
    uikit::AddImage(flashPicture, "ui_bg_dim", {0.9f, 0.05f, 0.05f, 0}).raycastTarget = false;
    failFlash.image = H(*flashPicture.GetComponent<Image>());
    Hide(flashPicture);

    // The name is relied on elsewhere: BuildMasterScene finds this object as Screens to add the
    // advert dialogs to it. Renaming it would leave them out without an error.
    GameObject& screens = uikit::Stretched(root, "Screens");
    UiMainLobby& lobby = BuildLobby(screens);
    ui.uiMainLobby = H(lobby);
    ui.shopCharater = H(BuildShop(screens, shopData));
    ui.luckeyWheel = H(BuildWheel(screens));
    ui.uiWin = H(BuildWin(screens));
    ui.uiLose = H(BuildLose(screens));
    // Limits the popup to what its layout can hold: 20 becomes 12, which is 4 rows and a panel
    // down to -20 - 500 - 205 = -725. A negative count becomes 0 and gives a popup without chests.
    ui.popupChestKey = H(BuildChestPopup(screens, std::clamp(numberChest, 0, 12)));
    ui.popupRewardEndGame = H(BuildRewardPopup(screens));
    UISetting& settings = BuildSettings(screens);
    if (Button* open = lobby.btnSetting.Get()) OpensSettings(*open, settings);
    BuildPause(screens);
    BuildPrivacyPopup(screens, settings);

    // Only the lobby is up at start; the rest wait for the game to open them.
    for (engine::Transform* child : screens.transform().children()) {
        // Runs after the screens are built, and sets isShow together with the active state so that
        // the two agree from the start. Children without a UICanvas are left as they are. A screen
        // added to Screens after this loop is not covered and must set its own state.
        auto* screen = child->gameObject().GetComponent<UICanvas>();
        if (!screen) continue;
        screen->isShow = screen == &lobby;
        child->gameObject().SetActive(screen->isShow);
    }

    BuildRatePrompt(root);
    BuildRaceHud(root, *ui.heartControll);
    UiTop& top = BuildTopBar(root);
    // The settings screen exists by now, so the second gear can be tied to it in the same way as
    // the lobby's.
    if (Button* open = top.btnSetting.Get()) {
        OpensSettings(*open, settings);
        // One gear on screen: the lobby's own while the lobby shows, the top bar's everywhere else.
        engine::Handle<GameObject> topGear = open->gameObject().handle();
        lobby.ActionOpen = [topGear] {
            if (GameObject* gear = topGear.Get()) gear->SetActive(false);
        };
        lobby.ActionClose = [topGear] {
            if (GameObject* gear = topGear.Get()) gear->SetActive(true);
        };
        // The loop above marked the lobby as shown directly, without opening it, so ActionOpen has
        // not run for this first appearance. Without this line both gears would be on screen until
        // the lobby was closed and opened again.
        Hide(open->gameObject());  // the lobby is up at start
    }
    ui.uiTop = H(top);
    // The two covers are created last and so lie over everything else on this canvas, the top bar
    // and the rating prompt included. New elements that belong under them must be built before
    // this point.
    ui.Loading = BuildLoadingCover(root).handle();
    ui.PopupCheckInternet = BuildNoInternetCover(root).handle();
    return ui;
}

}  // namespace vexaroo
