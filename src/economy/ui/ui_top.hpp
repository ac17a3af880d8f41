#pragma once
// The top bar, always on screen: the coin count and the key slots, animated when the wallet changes.
// Not a screen: it never hides.
#include <cstdint>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"
#include "engine/tween/tween_handle.hpp"
#include "foundation/vocabulary.hpp"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
class World;
}  // namespace engine

namespace vexaroo {

class PlayerDataManager;
struct DataTexture;

// Lights the first min(keys, 3) slots with the lit key and leaves the rest empty (lobby and top bar).
void DrawKeySlots(const std::vector<engine::Handle<engine::Image>>& slots, int keys, const DataTexture* icons);

// The store of the running game: the game manager's, else the first one in the world.
PlayerDataManager* FindPlayerData(engine::World& world);

class UiTop : public engine::Component {
public:
    // ---- Designer-set -------------------------------------------------------------------------------
    engine::Handle<engine::Text> txtGold;
    engine::Handle<engine::Button> btnSetting;
    engine::Handle<engine::GameObject> transCoin;  // the coin icon, pulsed on a change
    std::vector<engine::Handle<engine::Image>> listImgKeys;  // three key slots
    engine::Handle<engine::GameObject> objKey;     // the key panel, slid into view on a change

    engine::TweenHandle tweenCoin;  // the count-up, kept and replayed
    int tmpCoin = 0;                // what the count-up last wrote

    // Where the key panel rests (above the screen's edge) and where it slides to when keys change.
    static constexpr float kKeyPanelRestY = 135;
    static constexpr float kKeyPanelShownY = -50;

    void SetLayoutKey(bool isAnim);
    // The coin count rolled up from what was last shown to the stored total.
    void CountCoin();

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void OnWalletChanged(TypeItem item);
    void WriteGold(int value);
    void SlideKeyPanel();

    engine::Handle<PlayerDataManager> data_;
    std::uint64_t subscription_ = 0;
    int countFrom_ = 0;
    int countTo_ = 0;
    engine::TweenHandle pulse_;
    engine::TweenHandle slide_;
};

}  // namespace vexaroo
