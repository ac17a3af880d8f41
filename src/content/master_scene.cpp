#include "audio/sound_manager.hpp"
#include "audio/sound_manager_prefab.hpp"
#include "content/game_content.hpp"
#include "content/ads_ui.hpp"
#include "content/master_ui.hpp"
#include "content/promo_ui.hpp"
#include "content/startup_ui.hpp"
#include "economy/ui/ui_lose.hpp"
#include "economy/ui/ui_win.hpp"
#include "content/pet_templates.hpp"
#include "content/scene_list.hpp"
#include "economy/player_data_manager.hpp"
#include "economy/ui/ui_controller.hpp"
#include "engine/core/world.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/light.hpp"
#include "engine/render/material.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/ui_model.hpp"
#include "game/game_manager.hpp"
#include "game/slow_motion.hpp"
#include "economy/ui/shop_character.hpp"
#include "economy/ui/ui_main_lobby.hpp"
#include "game/template_storage.hpp"
#include "services/ads/advertising_prefab.hpp"
#include "services/ads/talvo_ad_manager.hpp"
#include "services/game_service.hpp"
#include "services/notifications/notification_manager.hpp"
#include "track/camera_controller.hpp"

namespace vexaroo {

void BuildMasterScene(engine::World& world, GameContent& content) {
    const MasterSceneData& m = content.master;

    engine::GameObject& data = world.CreateObject("PlayerDataManager");
    auto& playerData = data.AddComponent<PlayerDataManager>();
    playerData.dataRewardEndGame = content.rewardsEndGame.get();
    playerData.dataTexture = &content.icons;
    playerData.dataLuckyWheel = content.luckyWheel.get();
    playerData.dataShopSkin = content.shop.get();
    if (content.luckyWheel) playerData.numberSpinDaily = content.luckyWheel->NumberSpinDaily;

    engine::GameObject& templates = world.CreateObject("TemplateStorage");
    auto& storage = templates.AddComponent<TemplateStorage>();
    storage.BG = m.backgrounds;
    storage.textures_map = m.groundTextures;
    storage.Pets = BuildPetTemplates();
    for (const auto& rgb : m.skyColors) {
        auto sky = std::make_shared<engine::Material>("Sky");
        sky->SetColor(engine::shader_props::kColor, {rgb[0], rgb[1], rgb[2], 1.0f});
        storage.skyboxes.push_back(std::move(sky));
    }

    engine::GameObject& cameraObject = world.CreateObject("Main Camera");
    cameraObject.setTag("MainCamera");
    cameraObject.AddComponent<engine::Camera>();
    auto& cameraController = cameraObject.AddComponent<CameraController>();
    engine::GameObject& sun = world.CreateObject("Directional Light");
    sun.transform().setEulerAngles({50, -30, 0});
    sun.AddComponent<engine::Light>();

    SoundManager& sound = CreateSoundManager(world);
    sound.ApplyTable(content.sounds);

    world.CreateObject("GameService").AddComponent<GameService>();
    world.CreateObject("NotificationManager").AddComponent<NotificationManager>().data = &content.notifications;

    // The background picture sits on its own canvas behind every screen and catches no taps. Its
    // canvas is ordered below zero, which the window draws behind the 3D scene, where the sky would be.
    engine::GameObject& backCanvas = engine::ui::CreateCanvas(world, "Background", -10);
    engine::GameObject& picture = engine::ui::CreateElement(backCanvas, "BG_Game");
    picture.GetComponent<engine::RectTransform>()->Stretch();
    auto& bgImage = picture.AddComponent<engine::Image>();
    bgImage.raycastTarget = false;

    UiController& ui =
        BuildMasterUi(world, nullptr, content.shop.get(), content.chests ? content.chests->NumberChest : 9);
    // The lobby's gift draws its skins and hats from the shop's lists.
    if (UiMainLobby* lobby = ui.uiMainLobby.Get(); lobby && content.shop) {
        for (const DataShop& item : content.shop->listDataShopSkins) lobby->giftSkins.push_back({item.idSkin, item.typeUnlock});
        for (const DataShop& item : content.shop->listDataShopHats) lobby->giftHats.push_back({item.idSkin, item.typeUnlock});
    }
    if (ShopCharacter* shop = ui.shopCharater.Get()) shop->dataShopSkin = content.shop;
    // The message dialog and waiting overlay live among the screens. Over them, the cover that shows a
    // playing advert with its close button and keeps the game still and untouched under it (headless
    // too: there adverts close by themselves).
    if (engine::Transform* screens = ui.transform().root()->Find("Screens")) BuildAdsUi(*screens);
    AdsConfig ads = content.ads;
    BuildAdvertScreen(world);
    if (content.interactiveAdverts) ads.network.closeByItself = false;
    CreateAdvertising(world, ads, cameraObject.GetComponent<engine::Camera>());
    TalvoAdManager::SetInterstitialMinSeconds(ads.interstitialMinSeconds);
    BuildSplash(world, content.startup);

    // The cross-promotion on the end screens.
    if (UiWin* win = ui.uiWin.Get()) BuildPromoPanel(win->gameObject(), content.promo);
    if (UiLose* lose = ui.uiLose.Get()) BuildPromoPanel(lose->gameObject(), content.promo);

    engine::GameObject& manager = world.CreateObject("GameManager");
    auto& gm = manager.AddComponent<GameManager>();
    // The failure's slow-down lives as long as the game: a level unloading under it cannot leave the
    // clock slow.
    manager.AddComponent<SlowMotion>();
    gm.uiController = &ui;
    gm.mainCamera = &cameraController;
    gm.playerDataManager = &playerData;
    gm.bonusStartIndex = m.bonusStartIndex;
    gm.tutorialStartIndex = m.tutorialStartIndex;
    gm.levelStartIndex = m.levelStartIndex;
    gm.loopLevelMin = m.loopLevelMin;
    gm.rate_2Player = m.rate_2Player;
    gm.Number_Add_Rate = m.Number_Add_Rate;
    gm.dataRateLevel = &content.master.rateLevel;
    gm.BG_Game = &bgImage;
}

}  // namespace vexaroo
