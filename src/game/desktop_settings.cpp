/*
 * Copies the desktop settings to and from the preference store, turning flags and the quality into
 * integers and correcting the sensitivity and quality on the way in.
 */
#include "game/desktop_settings.hpp"

#include <algorithm>
#include <cmath>

#include "engine/prefs/pref_store.hpp"

namespace vexaroo {

DesktopSettings DesktopSettings::Load(const engine::IPrefStore& store) {
    DesktopSettings s;
    const float sensitivity = store.GetFloat(kSteeringSensitivityKey, s.steeringSensitivity);
    // NaN would pass through clamp unchanged, so a value that is not finite becomes 1 first.
    s.steeringSensitivity =
        std::isfinite(sensitivity) ? std::clamp(sensitivity, kMinSensitivity, kMaxSensitivity) : 1.0f;
    s.pauseOnFocusLoss = store.GetInt(kPauseOnFocusLossKey, s.pauseOnFocusLoss ? 1 : 0) != 0;
    s.fullscreen = store.GetInt(kFullscreenKey, s.fullscreen ? 1 : 0) != 0;
    // Clamped before the cast, so a stored 7 loads as High.
    s.quality = static_cast<RenderQuality>(
        std::clamp(store.GetInt(kQualityKey, static_cast<int>(s.quality)), 0, static_cast<int>(RenderQuality::High)));
    return s;
}

void DesktopSettings::Save(engine::IPrefStore& store) const {
    store.SetFloat(kSteeringSensitivityKey, steeringSensitivity);
    store.SetInt(kPauseOnFocusLossKey, pauseOnFocusLoss ? 1 : 0);
    store.SetInt(kFullscreenKey, fullscreen ? 1 : 0);
    store.SetInt(kQualityKey, static_cast<int>(quality));
}

}  // namespace vexaroo
