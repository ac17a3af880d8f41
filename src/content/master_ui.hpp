#pragma once
// The user interface of the master scene: one portrait canvas holding the steering stick, the duel
// widgets, every screen and popup, the top bar and the two covers (loading, no network), wired to the
// screen controller that the game manager drives.
//
// Drawn back to front: "Movement" (the stick, no graphic: it never hides a tap from a button), "Duel",
// "Screens" (a shown screen moves to the front among these only), "PopupRateGame", "UiTop", "Loading",
// "PopupCheckInternet". At start only the lobby, the top bar and the stick are on; everything else
// waits hidden for the game to open it.
namespace engine {
class Transform;
class World;
}  // namespace engine

namespace vexaroo {

struct DataShopSkin;

class UiController;

// The shop gets enough pages of cells for the items of shopData (none without it); the chest popup
// lays out numberChest chests.
UiController& BuildMasterUi(engine::World& world, engine::Transform* parent = nullptr,
                            const DataShopSkin* shopData = nullptr, int numberChest = 9);

}  // namespace vexaroo
