#pragma once
// The chest popup: a row of chests opened with keys, one of which may hold the current track prize.
//
// A chest costs one key and pays coins; the first chest opened after a video watched in this popup is
// the prize chest instead. A video pays three keys and is offered once the keys run out; after the
// second video the done button (keep the keys) replaces it. Closing gives up the keys earned here and
// not spent, never the ones the player came with.
#include <vector>

#include "economy/ui/reward_end_game.hpp"
#include "economy/ui/ui_canvas.hpp"

namespace engine {
class Button;
class GameObject;
class Image;
}  // namespace engine

namespace vexaroo {

class ItemChest;

class PopupChestKey : public UICanvas {
public:
    static constexpr int kKeysPerVideo = 3;
    static constexpr int kVideosForDone = 2;

    // ---- Designer-set -------------------------------------------------------------------------------
    std::vector<engine::Handle<engine::GameObject>> listObjKeys;  // three key icons
    std::vector<engine::Handle<ItemChest>> listChest;
    engine::Handle<engine::Image> imgIconReward;
    engine::Handle<engine::Button> btnVideo;
    engine::Handle<engine::Button> btnClose;
    engine::Handle<engine::Button> btnDone;

    RewardEndGame reward;
    int NumberWatchVideo = 0;  // videos watched in this opening
    bool IsOpenPrize = false;

    // Right after the popup is shown, with the prize one chest may hold.
    virtual void Init(const RewardEndGame& reward);
    // A chest was opened (its key is already taken): the key icons and the video and done buttons.
    void SetLayoutKey();
    void OnClickVideo();
    void OnClickClose();
    void OnClickDone();
    // What the video pays.
    void ReceiveVideoKeys();
    // The back key closes, as the close button does.
    void OnBackPressed() override;

protected:
    void Awake() override;

private:
    friend class ItemChest;
    void Hide();
    int keysBrought_ = 0;    // held when this opening began
    int chestsOpened_ = 0;   // in this opening
};

}  // namespace vexaroo
