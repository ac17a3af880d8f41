#pragma once
// An on-screen stick: the first touch that begins inside its rect steers it until that finger lifts.
// Horizontal and Vertical run from -1 to 1 (the stick's offset from the rect's centre, or from where the
// finger came down when floating, over radius pixels, clamped to the unit circle). Disabling the stick
// drops the finger and centres it.
#include <string>
#include <string_view>

#include "engine/core/component.hpp"
#include "engine/core/math.hpp"

namespace engine {

class World;

class Joystick : public Component {
public:
    std::string name;
    bool floating = false;
    float radius = 0;  // screen pixels; 0 takes half the rect's smaller side

    float Horizontal() const { return value_.x; }
    float Vertical() const { return value_.y; }
    Vector2 value() const { return value_; }
    bool held() const { return tracking_; }

    // An active joystick by its name, or nullptr.
    static Joystick* Find(World& world, std::string_view name);

    void Update() override;
    void OnDisable() override;

private:
    void Reset();
    Vector2 value_{0, 0};
    Vector2 origin_{0, 0};
    bool tracking_ = false;
    int fingerId_ = 0;
};

}  // namespace engine
