#pragma once
// The lobby between races: the level name, the play button and the doors to the wheel, the shop, the
// settings and the gift box.
#include <vector>

#include "economy/ui/ui_canvas.hpp"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace vexaroo {

class UiMainLobby : public UICanvas {
public:
    // ---- Designer-set -------------------------------------------------------------------------------
    // The play button's object: the game shows it again whenever a level starts loading or the player
    // revives, so it is handled as an object (its Button sits on it).
    engine::Handle<engine::GameObject> btnHide;
    engine::Handle<engine::Button> btnLuckySpin;
    engine::Handle<engine::Button> btnSkin;  // the equipment shop
    engine::Handle<engine::Button> btnSetting;
    engine::Handle<engine::Button> btnGift;
    engine::Handle<engine::GameObject> AnimationLeft;  // decoration, animated by itself
    engine::Handle<engine::GameObject> AnimationRight;
    std::vector<engine::Handle<engine::Image>> listImgKeys;  // three key slots
    engine::Handle<engine::Text> txtCurentLevel;

    // Every lobby visit offers the gift again; leaving the lobby takes the play button with it.
    void Show(bool _isShown, bool isHideMain = false) override;
    void ActiveMainLobby() { Show(true, false); }

    // The play button itself, or null.
    engine::Button* PlayButton() const;

    // Play: ignored while the level is still loading; otherwise the race starts and the lobby hides.
    void OnClickPlay();

protected:
    void Awake() override;
};

}  // namespace vexaroo
