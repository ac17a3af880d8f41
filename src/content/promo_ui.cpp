#include "content/promo_ui.hpp"

#include <string>

#include "economy/ui/ui_build_kit.hpp"
#include "engine/core/object.hpp"
#include "engine/core/world.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "services/promo/app_info_item.hpp"
#include "services/promo/more_game_panel.hpp"
#include "services/promo/promo_video_player.hpp"

namespace vexaroo {
namespace {
constexpr engine::Vector2 kCenter{0.5f, 0.5f};
constexpr engine::Vector2 kTop{0.5f, 1.0f};
constexpr engine::Vector2 kBottom{0.5f, 0.0f};

template <class T>
engine::Handle<T> H(T& target) {
    return target.template handleAs<T>();
}
}  // namespace

MoreGamePanel& BuildPromoPanel(engine::GameObject& screen, const PromoSettings& settings) {
    engine::World::ConstructionScope scope(screen.world());
    engine::GameObject& obj = uikit::Pinned(screen, "MoreGamePanel", {kBottom, {0, 210}, {1040, 370}});
    auto& panel = obj.AddComponent<MoreGamePanel>();
    panel.settings = &settings;
    panel.isShow = true;  // it shows with its screen
    uikit::Label(obj, "Title", {kTop, {0, -10}, {600, 50}}, "MORE GAMES", 36);
    for (int i = 0; i < 3; ++i) {
        engine::Button& button = uikit::MakeButton(obj, "Slot" + std::to_string(i),
                                                   {kBottom, {340.0f * static_cast<float>(i - 1), 160}, {320, 300}},
                                                   "ui_promo_slot");
        engine::GameObject& slotObj = button.gameObject();
        engine::GameObject& frame = uikit::Stretched(slotObj, "Frame");
        uikit::AddImage(frame, "", {0.10f, 0.11f, 0.18f, 0.92f}).raycastTarget = false;
        engine::GameObject& icon = uikit::Pinned(slotObj, "Icon", {kTop, {0, -100}, {296, 168}});
        engine::Image& picture = uikit::AddImage(icon, "");
        picture.raycastTarget = false;
        picture.preserveAspect = true;
        auto& slot = slotObj.AddComponent<AppInfoItem>();
        slot.settings = &settings;
        slot.button = H(button);
        slot.gAds = frame.handle();
        slot.Icon = H(picture);
        slot.Name = H(uikit::Label(slotObj, "Name", {kBottom, {0, 90}, {300, 46}}, "", 34));
        slot.Des = H(uikit::Label(slotObj, "Des", {kBottom, {0, 40}, {300, 60}}, "", 22));
        slot.videoPlayer = H(slotObj.AddComponent<PromoVideoPlayer>());
        panel.listGames.push_back(H(slot));
    }
    return panel;
}

}  // namespace vexaroo
