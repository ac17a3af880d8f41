#pragma once
// The chest popup: a row of chests opened with keys, one of which may hold the current track prize.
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
};

}  // namespace vexaroo
