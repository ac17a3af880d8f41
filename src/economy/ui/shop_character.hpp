#pragma once
// The equipment shop: tabs of swipeable pages of skins, pets, hats and skills, tried on a preview
// runner before they are bought or equipped.
#include <map>
#include <memory>
#include <vector>

#include "economy/ui/ui_canvas.hpp"

namespace engine {
class GameObject;
}

namespace vexaroo {

class TabEquipmentCharacter;
class TabTopShopCharacter;
class SkinCharacterController;
class ElementTabBottom;
struct DataShopSkin;

class ShopCharacter : public UICanvas {
public:
    // ---- Designer-set -------------------------------------------------------------------------------
    std::vector<engine::Handle<TabEquipmentCharacter>> listContents;  // indexed like the top tabs
    std::vector<engine::Handle<TabTopShopCharacter>> listTabsTop;
    std::shared_ptr<const DataShopSkin> dataShopSkin;
    engine::Handle<SkinCharacterController> skinCharacterController;  // the preview runner
    engine::Handle<engine::GameObject> transPets;                     // where preview pets stand

    std::map<int, engine::Handle<engine::GameObject>> dictObjPets;  // pet id -> its preview
    engine::Handle<engine::GameObject> currentPet;
    std::vector<engine::Handle<ElementTabBottom>> listObjTabBottom;  // page dots
    engine::Handle<engine::GameObject> objNotEnoughtGold;
};

// The name the screen controller knows the shop by.
using ShopCharater = ShopCharacter;

}  // namespace vexaroo
