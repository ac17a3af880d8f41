#pragma once
// The advertising screens of the master scene: the message dialog and the waiting overlay (both hidden
// until asked for), built under the canvas element the caller chooses; and the advert cover, on a
// canvas of its own above everything, that shows a playing full-screen advert with its close button.
namespace engine {
class Transform;
class World;
}  // namespace engine

namespace vexaroo {

class PopupDialogCanvas;
class WaitingCanvas;
class AdvertScreen;

struct AdsUi {
    PopupDialogCanvas& dialog;
    WaitingCanvas& waiting;
};

AdsUi BuildAdsUi(engine::Transform& parent);

// The canvas draws over every other (sorting order kAdvertCanvasOrder).
inline constexpr int kAdvertCanvasOrder = 100;
AdvertScreen& BuildAdvertScreen(engine::World& world);

}  // namespace vexaroo
