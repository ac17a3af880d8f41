#pragma once
// The lobby between races: the level name, the play button and the doors to the wheel, the shop, the
// settings and the gift box.
#include <functional>
#include <vector>

#include "economy/ui/ui_canvas.hpp"
#include "foundation/vocabulary.hpp"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace vexaroo {

// An item of a shop list as the gift box sees it: the wheel-only ones are never given away.
struct GiftCandidate {
    int id = 0;
    TypeUnlockSkin typeUnlock = TypeUnlockSkin::NONE;
};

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
    // The shop's skin and hat lists, which the gift box draws from.
    std::vector<GiftCandidate> giftSkins;
    std::vector<GiftCandidate> giftHats;

    // Draws a whole number in [minInclusive, maxExclusive); tests fix it.
    std::function<int(int, int)> randomRange;

    static constexpr int kGiftItemFrom = 80;  // draws of 80..99 of 0..99 give an item: one gift in five
    static constexpr int kGiftCoinMin = 200;
    static constexpr int kGiftCoinMax = 999;

    // Every lobby visit offers the gift again; leaving the lobby takes the play button with it.
    void Show(bool _isShown, bool isHideMain = false) override;
    void ActiveMainLobby() { Show(true, false); }
    void SetLayoutKey();

    // The play button itself, or null.
    engine::Button* PlayButton() const;

    // Play: ignored while the level is still loading; otherwise the race starts and the lobby hides.
    void OnClickPlay();
    void OnClickLuckySpin();
    void OnClickSkin();
    void OnClickSetting();
    void OnClickGift();
    // What the gift video pays.
    void ReceiveGift();
    // A cheat for the designers' builds; nothing in the game calls it.
    void Hack();

protected:
    void Awake() override;
    void Start() override;

private:
    void Refresh();
    int Draw(int minInclusive, int maxExclusive);
    int DrawCandidate(const std::vector<GiftCandidate>& list, TypeEquipment type);
};

}  // namespace vexaroo
