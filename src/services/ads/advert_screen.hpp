#pragma once
// What the player sees while a full-screen advert plays: a cover over the whole game naming the advert,
// the seconds it has left, and its close button (which closes it at once, as a player may). It follows
// the advert network every frame and only touches its texts when they change.
//
// The advert takes the whole device while it plays: every tap is its own (the game under it reads no
// touches, the cover's picture keeps taps off the screens) and the game's time stands still (the
// advert's hold on the time scale, taken back when it ends). The advert's own countdown runs on real time.
#include <cstdint>

#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"

namespace engine {
class Button;
class GameObject;
class Text;
}  // namespace engine

namespace vexaroo {

class SimAdNetwork;

class AdvertScreen : public engine::Component {
public:
    // ---- Designer-set -------------------------------------------------------------------------------
    engine::Handle<engine::GameObject> panel;  // shown while an advert plays
    engine::Handle<engine::Text> txtTitle;
    engine::Handle<engine::Text> txtTimeLeft;
    engine::Handle<engine::Button> btnClose;
    engine::Handle<SimAdNetwork> network;  // the world's advert network when empty

protected:
    void Awake() override;
    // Late in the frame, after the network's own update and every click: the cover stands as the
    // advert does when the next frame's taps are routed.
    void LateUpdate() override;
    void OnDisable() override;

private:
    SimAdNetwork* Network();
    void Cover(bool on);
    bool covering_ = false;
    std::uint64_t shownAd_ = 0;
    int shownSeconds_ = -1;
};

}  // namespace vexaroo
