#pragma once
// One chest of the chest popup: closed until tapped with a key, then showing what it held (coins, or the
// popup's prize item).
#include "economy/ui/reward_end_game.hpp"
#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace vexaroo {

class PopupChestKey;

class ItemChest : public engine::Component {
public:
    // ---- Designer-set -------------------------------------------------------------------------------
    engine::Handle<engine::Button> btnChest;        // the closed chest
    engine::Handle<engine::Image> imgIconReward;    // the item, when the prize comes out
    engine::Handle<engine::GameObject> objRewardCoin;  // the coin picture, when coins come out
    engine::Handle<engine::Text> txtAmountCoin;
    engine::Handle<PopupChestKey> popupChestKey;
    RewardEndGame _reward;

    // Closed again, for a new opening of the popup.
    void Init(PopupChestKey& popup, const RewardEndGame& reward);
    void OnClickChest();
    // Whether it has been opened in this opening.
    bool IsOpen() const;

protected:
    void Awake() override;
};

}  // namespace vexaroo
