#pragma once
// The start-up's screens: the splash overlay with its loading bar and the consent form, on a canvas of
// its own over the game (below the advert cover, so an app-open advert at its fade shows over it); and
// the privacy popup among the screens, opened from the settings screen.
namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace vexaroo {

class LoadingStartManager;
class UISetting;
struct StartupSettings;

inline constexpr int kSplashCanvasOrder = 90;

LoadingStartManager& BuildSplash(engine::World& world, const StartupSettings& settings);
// The popup goes under `screens`; the settings screen gets the button that opens it.
void BuildPrivacyPopup(engine::GameObject& screens, UISetting& settings);

}  // namespace vexaroo
