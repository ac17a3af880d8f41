#pragma once
// The top bar, always on screen: the coin count and the key slots, animated when the wallet changes.
// Not a screen: it never hides.
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"
#include "engine/tween/tween_handle.hpp"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace vexaroo {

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
};

}  // namespace vexaroo
