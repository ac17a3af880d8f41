#pragma once
// The lucky wheel: eight prize slots, one free spin every seven hours and a daily allowance of video
// spins; every spin also moves a free-reward track on.
#include <vector>

#include "economy/ui/ui_canvas.hpp"
#include "engine/core/math.hpp"

namespace engine {
class Button;
class GameObject;
class Image;
class RectTransform;
class Text;
}  // namespace engine

namespace vexaroo {

class RewardLuckyWheel;
class ItemFreeReward;

class LuckyWheel : public UICanvas {
public:
    static constexpr int NUMBER_PIECE_OF_WHEEL = 8;
    static constexpr int NUMBER_ROTATE_AROUND = 5;
    static constexpr float TIME_ROTATE = 3.0f;
    static constexpr float kFreeSpinCooldownSeconds = 25200;  // seven hours

    // ---- Designer-set -------------------------------------------------------------------------------
    engine::Handle<engine::GameObject> wheel;  // the part that turns
    engine::Handle<engine::Button> btnFreeSpin;
    engine::Handle<engine::Button> btnVideoSpin;

    int slotWheel = 0;
    engine::Vector3 angleTarget{0, 0, 0};

    std::vector<engine::Handle<RewardLuckyWheel>> listItemRewards;  // the eight slot cells
    std::vector<engine::Handle<ItemFreeReward>> listItemFreeSpin;   // the track's cells
    engine::Handle<engine::Text> txtNumberDaily;
    engine::Handle<engine::RectTransform> rectPointNumberWatchVideoSpin;  // the marker on the track
    engine::Handle<engine::Text> txtNumberWatchVideo;
    engine::Handle<engine::Image> imgBarProcessWatchVideo;
    engine::Handle<engine::GameObject> objClockFreeSpin;
    engine::Handle<engine::Text> txtClockFreeSpin;
    float WidthBar = 700;  // the track's length in layout units

    float totalTimeReset = 0;  // cooldown seconds left
    bool isCoutdown = false;
    float _time = 0;  // real time gathered toward the next second
};

// The name the screen controller knows the wheel by.
using LuckeyWheel = LuckyWheel;

}  // namespace vexaroo
