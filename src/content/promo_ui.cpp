/*
 * Builds a panel with a title and a row of three game slots near the bottom of a screen. Each slot
 * is a button whose frame, picture, labels and video player are handed to an AppInfoItem, and the
 * panel collects these items in its list. The panel and the slots all take the address of the
 * caller's settings, which must therefore outlive them.
 */
#include "content/promo_ui.hpp"

#include <string>

#include "economy/ui/ui_build_kit.hpp"
#include "engine/core/object.hpp"
#include "engine/core/world.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "services/ads/banner_strip.hpp"
#include "services/promo/app_info_item.hpp"
#include "services/promo/more_game_panel.hpp"
#include "services/promo/promo_video_player.hpp"

namespace vexaroo {
namespace {
constexpr engine::Vector2 kCenter{0.5f, 0.5f};
// Offsets count upwards from the anchor, so children pinned to the top use negative y and those at
// the bottom positive.
constexpr engine::Vector2 kTop{0.5f, 1.0f};
constexpr engine::Vector2 kBottom{0.5f, 0.0f};
// The panel stands on the banner's strip (the screens are laid out 1080 wide), clear of the end screens'
// buttons above it.
constexpr float kPanelBottom = 1080.0f * kBannerHeightPerWidth + 10.0f;
// Slots reach from 2 to 272 and the title takes the top 44, from 276 to 320, so a lower panel
// would make them overlap.
constexpr float kPanelHeight = 320.0f;

template <class T>
engine::Handle<T> H(T& target) {
    return target.template handleAs<T>();
}
}  // namespace

MoreGamePanel& BuildPromoPanel(engine::GameObject& screen, const PromoSettings& settings) {
    // Stays open until the function returns, by which time all fields and handles are set.
    engine::World::ConstructionScope scope(screen.world());
    engine::GameObject& obj =
        uikit::Pinned(screen, "MoreGamePanel", {kBottom, {0, kPanelBottom + kPanelHeight / 2}, {1040, kPanelHeight}});
    auto& panel = obj.AddComponent<MoreGamePanel>();
    panel.settings = &settings;
    panel.isShow = true;  // it shows with its screen
    uikit::Label(obj, "Title", {kTop, {0, -22}, {600, 44}}, "MORE GAMES", 34);
    for (int i = 0; i < 3; ++i) {
        // Centres fall at x -340, 0 and 340; with a width of 320 that leaves gaps of 20 and fits
        // the panel's 1040.
        engine::Button& button = uikit::MakeButton(obj, "Slot" + std::to_string(i),
                                                   {kBottom, {340.0f * static_cast<float>(i - 1), 137}, {320, 270}},
                                                   "ui_promo_slot");
        engine::GameObject& slotObj = button.gameObject();
        engine::GameObject& frame = uikit::Stretched(slotObj, "Frame");
        // Frame and picture ignore raycasts so that taps reach the slot's button.
        uikit::AddImage(frame, "", {0.10f, 0.11f, 0.18f, 0.92f}).raycastTarget = false;
        engine::GameObject& icon = uikit::Pinned(slotObj, "Icon", {kTop, {0, -84}, {264, 150}});
        engine::Image& picture = uikit::AddImage(icon, "");
        picture.raycastTarget = false;
        picture.preserveAspect = true;
        auto& slot = slotObj.AddComponent<AppInfoItem>();
        slot.settings = &settings;
        slot.button = H(button);
        slot.gAds = frame.handle();
        slot.Icon = H(picture);
        slot.Name = H(uikit::Label(slotObj, "Name", {kBottom, {0, 84}, {300, 40}}, "", 30));
        slot.Des = H(uikit::Label(slotObj, "Des", {kBottom, {0, 36}, {300, 52}}, "", 22));
        slot.videoPlayer = H(slotObj.AddComponent<PromoVideoPlayer>());
        panel.listGames.push_back(H(slot));
    }
    return panel;
}

}  // namespace vexaroo
