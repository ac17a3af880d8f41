/*
 * Lets the player pick a number of stars and confirm, opening the store address for one particular
 * count. Star clicks set the choice and repaint the row, and the confirm button runs Hide, which
 * acts on that choice.
 */
#include "economy/ui/popup_rate_game.hpp"

#include <string>

#include "audio/sound_manager.hpp"
#include "engine/core/world.hpp"
#include "engine/net/network.hpp"
#include "engine/ui/button.hpp"
#include "game/open_address.hpp"
#include "engine/ui/image.hpp"
#include "services/brivo_config.hpp"

namespace vexaroo {

PopupRateGame* PopupRateGame::Find(engine::World& world) {
    // The registered instance comes first; the world is searched only when there is none.
    if (PopupRateGame* shown = Instance()) return shown;
    return world.FindObjectOfType<PopupRateGame>(true);
}

void PopupRateGame::OnAwake() {
    if (isDestroy) return;
    if (engine::Button* confirm = btnConfirm.Get()) confirm->onClick.AddListener([this] { Hide(); });
}

void PopupRateGame::Start() {
    for (std::size_t i = 0; i < listBtnStar.size(); ++i)
        if (engine::Button* b = listBtnStar[i].Get())
            b->onClick.AddListener([this, index = static_cast<int>(i) + 1] { OnClickStar(index); });
    for (const auto& image : listImgStar)
        if (engine::Image* img = image.Get()) img->sprite = listSprStar[0];
    star = 0;
}

void PopupRateGame::Show() {
    isShow = true;
    gameObject().SetActive(true);
}

void PopupRateGame::OnClickStar(int index) {
    star = index;
    // The whole row is cleared first, so going from five stars down to two turns the other three
    // off.
    for (const auto& image : listImgStar)
        if (engine::Image* img = image.Get()) img->sprite = listSprStar[0];
    for (int i = 0; i < index && i < static_cast<int>(listImgStar.size()); ++i)
        if (engine::Image* img = listImgStar[static_cast<std::size_t>(i)].Get()) img->sprite = listSprStar[1];
    Sound().PlaySoundButton();
}

void PopupRateGame::Hide() {
    // Without a chosen star, confirming does nothing and the popup stays open.
    if (star <= 0) return;
    if (star == kStarsThatOpenTheStore) OpenAddress(world(), std::string(BrivoConfig::OPEN_LINK_RATE));
    if (gameObject().destroyPending()) return;
    Sound().PlaySoundButton();
    gameObject().SetActive(false);
}

}  // namespace vexaroo
