#pragma once
// The equipment shop: tabs of swipeable pages of skins, pets, hats and skills, tried on a preview
// runner before they are bought or equipped.
#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "economy/data_shop.hpp"
#include "economy/ui/ui_canvas.hpp"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
class ScrollViewPaged;
}  // namespace engine

namespace vexaroo {

class TabEquipmentCharacter;
class TabTopShopCharacter;
class SkinCharacterController;
class ShopPreviewFigure;
class ElementTabBottom;
class PlayerDataManager;

class ShopCharacter : public UICanvas {
public:
    // ---- Designer-set -------------------------------------------------------------------------------
    std::vector<engine::Handle<TabEquipmentCharacter>> listContents;  // indexed like the top tabs
    std::vector<engine::Handle<TabTopShopCharacter>> listTabsTop;
    std::shared_ptr<const DataShopSkin> dataShopSkin;
    engine::Handle<SkinCharacterController> skinCharacterController;  // the preview runner
    engine::Handle<engine::GameObject> transPets;                     // where preview pets stand
    engine::Handle<ShopPreviewFigure> previewFigure;                  // the preview runner as the screen draws it

    std::map<int, engine::Handle<engine::GameObject>> dictObjPets;  // pet id -> its preview
    engine::Handle<engine::GameObject> currentPet;
    std::vector<engine::Handle<ElementTabBottom>> listObjTabBottom;  // page dots
    engine::Handle<engine::GameObject> objNotEnoughtGold;  // "not enough gold", as the designers spell it

    void Show(bool _isShown, bool isHideMain = false) override;
    void OnBackPressed() override;
    void Init();
    void ActiveContentTab(int idTab);
    void SetupTabBottom(int currentTab, int countTab);
    void ActiveNotiNotEnoughtGold(engine::GameObject& cell);
    void DisableNotiNotEnoughtGold();
    // Re-initialise the tab of that kind without moving its page; a kind with no tab is skipped.
    void ReloadLayout(TypeEquipment type);
    void ReloadLayoutShopSkin() { ReloadLayout(TypeEquipment::SKIN); }
    void ReloadLayoutShopPet() { ReloadLayout(TypeEquipment::PET); }
    void ReloadLayoutShopHat() { ReloadLayout(TypeEquipment::HAT); }
    void ReloadLayoutShopSkill() { ReloadLayout(TypeEquipment::SKILL); }
    // Tries an item on the preview (the preview pet for pets).
    void Preview(TypeEquipment type, int id);
    void InitPet();
    void ChangePet(int id);
    // The content tab of a kind, or null.
    TabEquipmentCharacter* TabOf(TypeEquipment type) const;
    int activeTab() const { return activeTab_; }

private:
    int activeTab_ = 0;
};

// The name the screen controller knows the shop by.
using ShopCharater = ShopCharacter;

// One top tab button; its index is the content tab it opens.
class TabTopShopCharacter : public engine::Component {
public:
    int type = 0;  // TypeTabShopCharacter for skins and pets; the content tab's index
    engine::Handle<engine::Button> btnTab;
    std::array<std::string, 2> listSprStateTabs{"ui_tab_on", "ui_tab_off"};  // [0] active, [1] inactive
    engine::Handle<engine::Image> imgButton;
    engine::Handle<ShopCharacter> shopController;

    void SetActive(bool active);

protected:
    void Awake() override;
};

class ItemSkinShop;

// A content tab: the cells of one kind of item on pages that scroll sideways.
class TabEquipmentCharacter : public engine::Component {
public:
    TypeEquipment type = TypeEquipment::SKIN;
    std::vector<engine::Handle<engine::GameObject>> listPageItems;
    engine::Handle<engine::GameObject> rectTransParent;
    engine::Handle<engine::ScrollViewPaged> scrollViewController;
    std::vector<engine::Handle<ItemSkinShop>> listItems;  // page by page
    int currentIndex = 0;
    int maxIndex = 0;

    // Cell i shows entry i; cells past the list hide, and pages with no shown cell too.
    void Init(const std::vector<DataShop>& list, bool isRestPosTab);
    void Reset();
    int pageCount() const;

protected:
    void Start() override;
};

// One item cell with its five behaviour buttons (indexed by TypeButtonBehavior).
class ItemSkinShop : public engine::Component {
public:
    TypeEquipment type = TypeEquipment::SKIN;
    engine::Handle<engine::Image> icon;
    std::array<engine::Handle<engine::Button>, 5> listBtnBehavior;
    engine::Handle<engine::Button> btnView;
    engine::Handle<engine::Text> txtVideo;
    engine::Handle<engine::Text> txtCoin;
    engine::Handle<engine::Image> imgBg;
    DataShop dataShop;
    engine::Handle<ShopCharacter> shopCharacter;

    virtual void Init(const DataShop& data);
    virtual void OnClickBtnView();
    virtual void OnClickBtnBehaviour(int idBehaviour);

protected:
    void Awake() override;

private:
    void UnlockByCoin();
    void UnlockByVideo();
    void OnVideoWatched();
    void Equip(int id);
    PlayerDataManager* Data();
};

}  // namespace vexaroo
