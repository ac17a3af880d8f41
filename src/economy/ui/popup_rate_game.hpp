#pragma once
// The rating prompt: the player picks up to five stars and confirms. Five stars open the store page;
// fewer just close the prompt. The once-per-install rule belongs to whoever opens it.
#include <array>
#include <string>
#include <vector>

#include "engine/core/handle.hpp"
#include "foundation/singleton.hpp"

namespace engine {
class Button;
class Image;
}  // namespace engine

namespace vexaroo {

class PopupRateGame : public Singleton<PopupRateGame> {
public:
    // ---- Designer-set -------------------------------------------------------------------------------
    engine::Handle<engine::Button> btnConfirm;
    std::vector<engine::Handle<engine::Button>> listBtnStar;  // left to right
    std::vector<engine::Handle<engine::Image>> listImgStar;   // in the same order
    std::array<std::string, 2> listSprStar;                   // [0] an empty star, [1] a filled one

    bool isShow = false;  // once shown, stays true
    int star = 0;         // the rating chosen, 0 for none

    static constexpr int kStarsThatOpenTheStore = 5;

    void Show();
    // The confirm button: nothing until a star is chosen.
    void Hide();
    // Star button index (1-based) was pressed.
    void OnClickStar(int index);

    // The prompt of a world, even while hidden (Instance() only finds shown objects).
    static PopupRateGame* Find(engine::World& world);

protected:
    void OnAwake() override;
    void Start() override;
};

}  // namespace vexaroo
