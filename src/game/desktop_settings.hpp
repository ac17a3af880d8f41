#pragma once
// Settings only the desktop build has, kept in the game's preference store beside the player's own
// (under "desktop." keys, so they never collide with the game's saved data). The settings screen shows
// and changes them; the window applies them.
namespace engine {
class IPrefStore;
}

namespace vexaroo {

// Low: fewer particle billboards and simpler round meshes from nearer by (slow software GL).
// High: 4x multisampled edges and full-detail meshes farther out (takes effect when the window opens).
enum class RenderQuality : int { Low = 0, Medium = 1, High = 2 };

struct DesktopSettings {
    static constexpr const char* kSteeringSensitivityKey = "desktop.steeringSensitivity";
    static constexpr const char* kPauseOnFocusLossKey = "desktop.pauseOnFocusLoss";
    static constexpr const char* kFullscreenKey = "desktop.fullscreen";
    static constexpr const char* kQualityKey = "desktop.quality";
    static constexpr float kMinSensitivity = 0.25f;
    static constexpr float kMaxSensitivity = 4.0f;

    float steeringSensitivity = 1.0f;  // how far a drag or an arrow key steers, 1 as on a phone
    bool pauseOnFocusLoss = true;
    bool fullscreen = false;
    RenderQuality quality = RenderQuality::Medium;

    static constexpr float kSensitivityStep = 0.25f;  // one press of the settings screen's - or +

    // Missing keys keep their defaults; stored values out of range are brought back into it.
    static DesktopSettings Load(const engine::IPrefStore& store);
    void Save(engine::IPrefStore& store) const;
};

}  // namespace vexaroo

namespace vexaroo::platform {
using vexaroo::DesktopSettings;
using vexaroo::RenderQuality;
}  // namespace vexaroo::platform
