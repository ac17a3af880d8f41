#pragma once
// The lucky wheel: eight prize slots, one free spin every seven hours and a daily allowance of video
// spins; every spin also moves a free-reward track on.
#include <vector>

#include <string_view>

#include "economy/ui/ui_canvas.hpp"
#include "engine/core/math.hpp"
#include "engine/tween/tween_handle.hpp"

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
class PlayerDataManager;
struct DataLuckyWheel;
struct DataRewardLuckyWheel;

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
    bool isCoutdown = false;  // "countdown", as the designers spell it
    float _time = 0;  // real time gathered toward the next second

    // The slot drawn for a spin whose prize is not paid yet ("-1": none). Stored before the wheel turns,
    // so a spin cut short by closing the game is paid at the wheel's next opening.
    static constexpr std::string_view kPendingSlotKey = "LuckyWheelPendingSlot";

    void Show(bool _isShown, bool isHideMain = false) override;
    void OnBackPressed() override;
    // Refreshes everything from the store (each show, and after every spin).
    void Init();
    void OnClickFreeSpin();
    void OnClickVideoSpin();
    void StartRotateWheel(bool isFree);
    // True from the start of a spin until its prize is paid: both spin buttons stay unusable meanwhile.
    bool spinning() const { return spinning_; }
    // "06H 59M": hours and minutes left, seconds dropped.
    static std::string ClockText(float secondsLeft);

protected:
    void Awake() override;
    void Update() override;  // the cooldown clock, on real (unscaled) time

private:
    void Pay(int slot);
    void SetUsable(const engine::Handle<engine::Button>& button, bool usable);
    void BuildTrack(PlayerDataManager& data, const DataLuckyWheel& wheelData);
    PlayerDataManager* Data() const;

    bool spinning_ = false;
    engine::TweenHandle spin_;  // the wheel's turn (scaled clock: a paused game holds the wheel)
};

// The name the screen controller knows the wheel by.
using LuckeyWheel = LuckyWheel;

}  // namespace vexaroo
