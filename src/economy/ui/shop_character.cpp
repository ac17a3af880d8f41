/*
 * Runs the shop screen: showing it fills the content tabs from dataShopSkin, opens the first tab
 * and dresses the preview, and a cell's buttons then buy, equip or try on items through its
 * ShopCharacter handle. Ownership, equipped ids and video counts are kept in PlayerDataManager, so
 * a change is written there first and the tab's cells are then initialised again from it. Page
 * changes travel the other way, from a tab's scroll view to the page dots the tabs share. Closing
 * the screen passes the stored choice on to the lobby runner.
 */
#include "economy/ui/shop_character.hpp"

#include <algorithm>

#include "audio/sound_manager.hpp"
#include "economy/data_texture.hpp"
#include "economy/player_data_manager.hpp"
#include "economy/profile.hpp"
#include "economy/ui/element_tab_bottom.hpp"
#include "economy/ui/screen_ads.hpp"
#include "economy/ui/shop_preview.hpp"
#include "economy/ui/ui_controller.hpp"
#include "economy/ui/ui_top.hpp"
#include "engine/core/object.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/scroll_view_paged.hpp"
#include "engine/ui/text.hpp"
#include "game/game_controller.hpp"
#include "game/game_manager.hpp"
#include "game/trace.hpp"
#include "runners/character_controll.hpp"
#include "runners/skin_character_controller.hpp"

namespace vexaroo {
namespace {

const std::string& IconOf(const PlayerDataManager& data, TypeEquipment type, int id) {
    // Static because the function returns a reference, which must outlive the call even when there
    // are no textures.
    static const std::string kNone;
    if (!data.dataTexture) return kNone;
    return data.dataTexture->GetIcon(type, id);
}

// The label that goes with the gold spent, so spending can be told apart by kind of item.
const char* CoinSource(TypeEquipment type) {
    switch (type) {
        case TypeEquipment::SKIN: return "shop_skin";
        case TypeEquipment::PET: return "shop_pet";
        case TypeEquipment::HAT: return "shop_skin_hat";
        case TypeEquipment::SKILL: return "shop_skill";
    }
    return "shop";
}

const char* VideoPlacement(TypeEquipment type) {
    switch (type) {
        case TypeEquipment::SKIN: return "video_shop_skin";
        case TypeEquipment::HAT: return "video_shop_hat";
        // Pets and skills share one placement.
        case TypeEquipment::PET:
        case TypeEquipment::SKILL: return "video_shop_pet";
    }
    return "video_shop_skin";
}

// Nothing is equipped: skins, pets and hats go to -1; the first skill is everyone's and stays on.
int NothingOf(TypeEquipment type) { return type == TypeEquipment::SKILL ? 0 : -1; }

}  // namespace

// ---- The shop -------------------------------------------------------------------------------------

void ShopCharacter::Show(bool _isShown, bool isHideMain) {
    // Compared with the state after the base call, so only a real change acts: showing an open
    // shop again does not refill it or throw the player back to the first tab.
    const bool wasShown = isShow;
    UICanvas::Show(_isShown, isHideMain);
    if (isShow && !wasShown) Init();
    if (!isShow && wasShown) {
        // The runner in the lobby wears what was chosen here.
        GameManager* gm = GameManager::Instance();
        if (GameController* level = gm ? gm->CurrentLevelManager() : nullptr; level && level->player) {
            level->player->SetCharacterInLobby();
            level->player->InitPet();
        }
    }
}

void ShopCharacter::OnBackPressed() {
    UICanvas::OnBackPressed();
    Sound().PlaySoundButton();
}

// Without shop data the whole setup is skipped, and the tabs and preview stay as they were.
void ShopCharacter::Init() {
    if (!dataShopSkin) return;
    for (const auto& handle : listContents)
        if (TabEquipmentCharacter* tab = handle.Get()) tab->Init(dataShopSkin->List(tab->type), true);
    // The top tabs get their way back to the shop here; until then a press on one finds no shop
    // and only makes its sound.
    for (const auto& handle : listTabsTop)
        if (TabTopShopCharacter* top = handle.Get()) top->shopController = handleAs<ShopCharacter>();
    DisableNotiNotEnoughtGold();
    // Has to follow the filling of the tabs: opening a tab counts its active pages for the dots,
    // and the filling decides which pages are active.
    ActiveContentTab(0);
    if (SkinCharacterController* preview = skinCharacterController.Get()) preview->InitSkin();
    if (ShopPreviewFigure* figure = previewFigure.Get())
        if (PlayerDataManager* data = FindPlayerData(world())) figure->Wear(*data);
    InitPet();
}

// Switches all tabs off before turning one on, so two can't be open together. An index outside
// listContents therefore leaves no tab open, while activeTab_ keeps its last valid value.
void ShopCharacter::ActiveContentTab(int idTab) {
    for (const auto& handle : listContents)
        if (TabEquipmentCharacter* tab = handle.Get()) tab->gameObject().SetActive(false);
    for (const auto& handle : listTabsTop)
        if (TabTopShopCharacter* top = handle.Get()) top->SetActive(false);
    if (idTab < 0 || idTab >= static_cast<int>(listContents.size())) return;
    activeTab_ = idTab;
    if (TabEquipmentCharacter* tab = listContents[static_cast<std::size_t>(idTab)].Get()) {
        tab->gameObject().SetActive(true);
        tab->Reset();
    }
    // Checked separately, because there may be fewer top tabs than content tabs.
    if (idTab < static_cast<int>(listTabsTop.size()))
        if (TabTopShopCharacter* top = listTabsTop[static_cast<std::size_t>(idTab)].Get()) top->SetActive(true);
}

void ShopCharacter::SetupTabBottom(int currentTab, int countTab) {
    for (std::size_t i = 0; i < listObjTabBottom.size(); ++i) {
        ElementTabBottom* dot = listObjTabBottom[i].Get();
        if (!dot) continue;
        // With currentTab 1 and countTab 3, dots 0 to 2 are shown, dot 1 is marked as current, and
        // the rest are hidden.
        const bool used = static_cast<int>(i) < countTab;
        dot->gameObject().SetActive(used);
        if (used) dot->Setup(static_cast<int>(i) == currentTab);
    }
}

void ShopCharacter::ActiveNotiNotEnoughtGold(engine::GameObject& cell) {
    engine::GameObject* note = objNotEnoughtGold.Get();
    if (!note) return;
    // Shown over the pressed cell (kept on the screen's own layer, so it draws above every cell).
    auto* noteRect = note->GetComponent<engine::RectTransform>();
    auto* cellRect = cell.GetComponent<engine::RectTransform>();
    auto* screenRect = rect();
    if (noteRect && cellRect && screenRect) {
        const engine::Vector2 centre = cellRect->ComputeRect().center();
        const engine::Rect screen = screenRect->ComputeRect();
        // Turns the cell's centre into an offset from the screen's corner in a layout 1080 units
        // wide. On a screen 540 wide the scale is 2, so a centre 100 from the edge gives an x of
        // 200. A width of zero falls back to a scale of 1 instead of dividing by it.
        const float scale = screen.width > 0 ? 1080.0f / screen.width : 1.0f;
        noteRect->anchorMin = noteRect->anchorMax = {0, 0};
        noteRect->anchoredPosition = {(centre.x - screen.x) * scale, (centre.y - screen.y) * scale};
    }
    note->SetActive(true);
    note->transform().SetAsLastSibling();
}

void ShopCharacter::DisableNotiNotEnoughtGold() {
    if (engine::GameObject* note = objNotEnoughtGold.Get()) note->SetActive(false);
}

TabEquipmentCharacter* ShopCharacter::TabOf(TypeEquipment type) const {
    for (const auto& handle : listContents)
        if (TabEquipmentCharacter* tab = handle.Get(); tab && tab->type == type) return tab;
    return nullptr;
}

void ShopCharacter::ReloadLayout(TypeEquipment type) {
    // Found by its kind: a layout without a tab of this kind has nothing to reload.
    TabEquipmentCharacter* tab = TabOf(type);
    if (tab && dataShopSkin) tab->Init(dataShopSkin->List(type), false);
}

void ShopCharacter::Preview(TypeEquipment type, int id) {
    // Leaves before the runner and figure are touched, since a pet is an object of its own.
    // ChangePet writes its own trace event, so going on would log the preview twice.
    if (type == TypeEquipment::PET) return ChangePet(id);
    if (SkinCharacterController* preview = skinCharacterController.Get()) preview->ChangeSkin(type, id);
    if (ShopPreviewFigure* figure = previewFigure.Get())
        if (PlayerDataManager* data = FindPlayerData(world())) figure->Try(*data, type, id);
    Trace::Event("shop_preview", {{"type", EnumName(type)}, {"id", id}});
}

// Goes back to the pet that is stored as equipped, dropping one that was only tried on. The pets
// are hidden before the id is read, so with -1, or without player data, the stand is left empty.
void ShopCharacter::InitPet() {
    for (auto& [id, pet] : dictObjPets)
        if (engine::GameObject* obj = pet.Get()) obj->SetActive(false);
    currentPet = {};
    PlayerDataManager* data = FindPlayerData(world());
    const int id = data ? data->GetIdEquipSkin(TypeEquipment::PET) : -1;
    if (id == -1) return;
    ChangePet(id);
}

void ShopCharacter::ChangePet(int id) {
    for (auto& [petId, pet] : dictObjPets)
        if (engine::GameObject* obj = pet.Get()) obj->SetActive(false);
    engine::GameObject* parent = transPets.Get();
    PlayerDataManager* data = FindPlayerData(world());
    if (!parent || !data) return;
    // For an id not seen before, the lookup adds an empty handle, which leads into the creation
    // below. Later calls find the finished pet and only switch it on, so each id is built once
    // while its object lives.
    engine::GameObject* pet = dictObjPets[id].Get();
    if (!pet) {
        // The preview pet is its picture standing beside the runner, going through its actions.
        pet = &world().CreateObject("Pet" + std::to_string(id), &parent->transform());
        pet->AddComponent<engine::RectTransform>().Stretch();
        auto& image = pet->AddComponent<engine::Image>();
        image.sprite = IconOf(*data, TypeEquipment::PET, id);
        // Keeps the picture from catching presses meant for what lies under it.
        image.raycastTarget = false;
        pet->AddComponent<PetPreviewActions>();
        dictObjPets[id] = pet->handle();
    }
    pet->SetActive(true);
    currentPet = pet->handle();
    Trace::Event("shop_preview", {{"type", "PET"}, {"id", id}});
}

// ---- Top tabs -------------------------------------------------------------------------------------

void TabTopShopCharacter::Awake() {
    if (engine::Button* b = btnTab.Get())
        b->onClick.AddListener([this] {
            // The shop handle is read at the press, not here in Awake, because ShopCharacter::Init
            // fills it in later.
            if (ShopCharacter* shop = shopController.Get()) shop->ActiveContentTab(type);
            Sound().PlaySoundButton();
        });
}

void TabTopShopCharacter::SetActive(bool active) {
    if (engine::Image* image = imgButton.Get()) image->sprite = listSprStateTabs[active ? 0 : 1];
}

// ---- Content tabs ---------------------------------------------------------------------------------

void TabEquipmentCharacter::Start() {
    if (engine::ScrollViewPaged* scroll = scrollViewController.Get())
        scroll->onPageChanged.AddListener([this](int page) {
            // Init and Reset set currentIndex to 0 before they jump to page 0, so an event from
            // that jump ends here. Reset sets the dots itself.
            if (page == currentIndex) return;
            currentIndex = page;
            if (ShopCharacter* shop = GameManager::Instance() && GameManager::Instance()->uiController
                                          ? GameManager::Instance()->uiController->shopCharater.Get()
                                          : nullptr)
                shop->SetupTabBottom(page, pageCount());
        });
}

// Counts pages by their own active flag, which Init sets, so the result does not depend on the tab
// being open. The minimum of 1 leaves a tab without items with a single dot.
int TabEquipmentCharacter::pageCount() const {
    int pages = 0;
    for (const auto& page : listPageItems)
        if (engine::GameObject* p = page.Get(); p && p->activeSelf()) ++pages;
    return std::max(pages, 1);
}

void TabEquipmentCharacter::Init(const std::vector<DataShop>& list, bool isRestPosTab) {
    for (std::size_t i = 0; i < listItems.size(); ++i) {
        ItemSkinShop* cell = listItems[i].Get();
        if (!cell) continue;
        const bool used = i < list.size();
        cell->gameObject().SetActive(used);
        if (used) cell->Init(list[i]);
    }
    // A page with no item on it is not a page.
    const std::size_t perPage = listPageItems.empty() ? listItems.size() : (listItems.size() + listPageItems.size() - 1) / listPageItems.size();
    for (std::size_t p = 0; p < listPageItems.size(); ++p)
        if (engine::GameObject* page = listPageItems[p].Get()) page->SetActive(p * perPage < list.size());
    // Only a full setup goes back to the first page; a reload after a purchase leaves the player
    // where they were. maxIndex is taken here because the pages above must be switched first.
    if (isRestPosTab) {
        currentIndex = 0;
        maxIndex = pageCount();
        if (engine::ScrollViewPaged* scroll = scrollViewController.Get()) scroll->GoToPage(0, false);
    }
}

// Run each time the tab is opened. The dots are shared, so they must be rewritten with this tab's
// page count or they would still show the previous tab's.
void TabEquipmentCharacter::Reset() {
    currentIndex = 0;
    if (engine::ScrollViewPaged* scroll = scrollViewController.Get()) scroll->GoToPage(0, false);
    GameManager* gm = GameManager::Instance();
    if (ShopCharacter* shop = gm && gm->uiController ? gm->uiController->shopCharater.Get() : nullptr)
        shop->SetupTabBottom(0, pageCount());
}

// ---- Item cells -----------------------------------------------------------------------------------

void ItemSkinShop::Awake() {
    if (engine::Button* b = btnView.Get()) b->onClick.AddListener([this] { OnClickBtnView(); });
    // The button's position is captured by value and later cast to TypeButtonBehavior, so the
    // order of listBtnBehavior must match that enum.
    for (std::size_t i = 0; i < listBtnBehavior.size(); ++i)
        if (engine::Button* b = listBtnBehavior[i].Get())
            b->onClick.AddListener([this, i] { OnClickBtnBehaviour(static_cast<int>(i)); });
}

PlayerDataManager* ItemSkinShop::Data() { return FindPlayerData(world()); }

void ItemSkinShop::Init(const DataShop& data) {
    dataShop = data;
    PlayerDataManager* store = Data();
    if (!store) return;
    // A cell is initialised many times over its life, so the buttons of its former state are
    // cleared before the fitting ones are shown.
    for (const auto& button : listBtnBehavior)
        if (engine::Button* b = button.Get()) b->gameObject().SetActive(false);
    if (engine::Text* t = txtCoin.Get()) t->text = std::to_string(data.numberCoinUnlock);
    if (engine::Image* i = icon.Get()) i->sprite = IconOf(*store, type, data.idSkin);
    const std::vector<std::string>& backs =
        store->dataTexture ? store->dataTexture->ListSprBgItemShops : std::vector<std::string>{};
    // Also undoes the equipped background from an earlier pass; backs[1] is put on again below if
    // the item is still worn. Skill cells keep the background they have.
    if (engine::Image* bg = imgBg.Get(); bg && !backs.empty() && type != TypeEquipment::SKILL) bg->sprite = backs[0];
    auto show = [&](TypeButtonBehavior b) {
        if (engine::Button* button = listBtnBehavior[static_cast<std::size_t>(b)].Get()) button->gameObject().SetActive(true);
    };
    // Ownership comes before price: an owned item offers REMOVE or USE and returns, so the ways to
    // unlock it are not shown.
    if (store->GetUnlockSkin(type, data.idSkin)) {
        if (store->GetIdEquipSkin(type) == data.idSkin) {
            show(TypeButtonBehavior::REMOVE);
            if (engine::Image* bg = imgBg.Get(); bg && backs.size() > 1 && type != TypeEquipment::SKILL) bg->sprite = backs[1];
        } else {
            show(TypeButtonBehavior::USE);
        }
        return;
    }
    // Separate checks, not alternatives: an item with both COIN and VIDEO shows both buttons.
    if (data.Has(TypeUnlockSkin::SPIN)) show(TypeButtonBehavior::SPIN);
    if (data.Has(TypeUnlockSkin::COIN)) show(TypeButtonBehavior::UNLOCK_BY_COIN);
    if (data.Has(TypeUnlockSkin::VIDEO)) {
        show(TypeButtonBehavior::UNLOCK_BY_VIDEO);
        // One video watched out of three reads "1/3".
        if (engine::Text* t = txtVideo.Get())
            t->text = std::to_string(store->GetNumberWatchVideoSkin(type, data.idSkin)) + "/" +
                      std::to_string(data.numberVideoUnlock);
    }
}

void ItemSkinShop::OnClickBtnView() {
    Sound().PlaySoundButton();
    if (ShopCharacter* shop = shopCharacter.Get()) shop->Preview(type, dataShop.idSkin);
}

// Puts an item on, or takes the kind off when given what NothingOf returns. The id is stored first
// because InitPet and ReloadLayout both read it back from the store.
void ItemSkinShop::Equip(int id) {
    PlayerDataManager* store = Data();
    ShopCharacter* shop = shopCharacter.Get();
    if (!store || !shop) return;
    store->SetIdEquipSkin(type, id);
    if (type == TypeEquipment::PET) {
        // InitPet finds the -1 just stored and leaves the stand empty.
        if (id == -1) shop->InitPet();
        else shop->ChangePet(id);
    } else {
        // A removed skin previews as skin 0, the plain look, while a removed hat passes -1 on and
        // shows none. A removed skill arrives as 0 already, so it is previewed like any other id.
        shop->Preview(type, id == -1 ? (type == TypeEquipment::SKIN ? 0 : -1) : id);
    }
    // The whole tab: the cell of what was equipped before must stop offering REMOVE.
    shop->ReloadLayout(type);
}

void ItemSkinShop::OnClickBtnBehaviour(int idBehaviour) {
    Sound().PlaySoundButton();
    // Checked before the cast, so a number without a button of its own never becomes an enum
    // value.
    if (idBehaviour < 0 || idBehaviour > 4) return;
    switch (static_cast<TypeButtonBehavior>(idBehaviour)) {
        case TypeButtonBehavior::SPIN: {
            GameManager* gm = GameManager::Instance();
            // The shop closes before the wheel opens, which also dresses the lobby runner in what
            // is equipped.
            if (ShopCharacter* shop = shopCharacter.Get()) shop->Show(false, false);
            if (gm && gm->uiController) gm->uiController->OpenLuckyWheel();
            break;
        }
        case TypeButtonBehavior::UNLOCK_BY_COIN: UnlockByCoin(); break;
        case TypeButtonBehavior::UNLOCK_BY_VIDEO: UnlockByVideo(); break;
        case TypeButtonBehavior::REMOVE: Equip(NothingOf(type)); break;
        case TypeButtonBehavior::USE: Equip(dataShop.idSkin); break;
    }
}

void ItemSkinShop::UnlockByCoin() {
    PlayerDataManager* store = Data();
    GameManager* gm = GameManager::Instance();
    ShopCharacter* shop = shopCharacter.Get();
    // The ownership check keeps a repeated press from charging for the same item twice.
    if (!store || !gm || !shop || store->GetUnlockSkin(type, dataShop.idSkin)) return;
    const int price = dataShop.numberCoinUnlock;
    // The exact price is enough: at a price of 500, 500 gold buys and 499 brings up the note over
    // this cell.
    if (gm->profile().GetGold() < price) {
        shop->ActiveNotiNotEnoughtGold(gameObject());
        Trace::Event("shop_not_enough_gold", {{"type", EnumName(type)}, {"id", dataShop.idSkin}, {"price", price}});
        return;
    }
    shop->DisableNotiNotEnoughtGold();
    store->SetUnlockSkin(type, dataShop.idSkin);
    gm->profile().AddGold(-price, CoinSource(type));
    Trace::Event("purchase", {{"type", EnumName(type)}, {"id", dataShop.idSkin}, {"price", price}});
    // Comes after the unlock, because the reload inside Equip redraws this cell from the store and
    // would otherwise still offer it for sale.
    Equip(dataShop.idSkin);
}

void ItemSkinShop::UnlockByVideo() {
    // The request belongs to this cell, and the callback goes through a handle, so a cell that is
    // gone by the end of the video is left alone.
    ScreenAds::RequestRewardVideoWaiting(
        *this,
        [self = handleAs<ItemSkinShop>()](int) {
            if (ItemSkinShop* cell = self.Get()) cell->OnVideoWatched();
        },
        VideoPlacement(type));
}

void ItemSkinShop::OnVideoWatched() {
    PlayerDataManager* store = Data();
    ShopCharacter* shop = shopCharacter.Get();
    if (!store || !shop) return;
    // Counts the video just watched. With 3 needed and 2 stored, n is 3 and the item unlocks; with
    // none stored, n is 1 and only the count changes. An item that became owned in the meantime,
    // say by coins, is not unlocked again, though its count still goes up.
    const int n = store->GetNumberWatchVideoSkin(type, dataShop.idSkin) + 1;
    const bool unlocks = n >= dataShop.numberVideoUnlock && !store->GetUnlockSkin(type, dataShop.idSkin);
    if (unlocks) store->SetUnlockSkin(type, dataShop.idSkin);
    store->SetNumberWatchVideoSkin(type, dataShop.idSkin, n);
    Trace::Event("shop_video", {{"type", EnumName(type)}, {"id", dataShop.idSkin}, {"watched", n},
                                {"needed", dataShop.numberVideoUnlock}, {"unlocked", unlocks}});
    // Tried on at every video, before it is owned.
    shop->Preview(type, dataShop.idSkin);
    // Follows both writes, so the cell shows the new count or, once unlocked, the buttons of an
    // owned item.
    shop->ReloadLayout(type);
}

}  // namespace vexaroo
