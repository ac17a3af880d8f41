#pragma once
// What the player sees while a full-screen advert plays: a cover over the whole game naming the advert,
// the seconds it has left, and its close button (which closes it at once, as a player may). It follows
// the advert network every frame and only touches its texts when they change.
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
    void Update() override;

private:
    SimAdNetwork* Network();
    std::uint64_t shownAd_ = 0;
    int shownSeconds_ = -1;
};

}  // namespace vexaroo
