#pragma once
// Designer data of the game, loaded from a data folder and checked before the first frame.
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "audio/sound_data.hpp"
#include "content/content_error.hpp"
#include "content/segment_templates.hpp"
#include "economy/data_texture.hpp"
#include "engine/media/audio_clip.hpp"
#include "economy/data_chest.hpp"
#include "economy/data_shop.hpp"
#include "economy/data_texture.hpp"
#include "economy/ui/data_reward_end_game.hpp"
#include "services/ads/ads_config.hpp"
#include "services/notifications/data_notification.hpp"
#include "services/promo/promo_settings.hpp"
#include "services/startup/startup_settings.hpp"
#include "game/data_game.hpp"
#include "game/data_rate_level.hpp"

namespace vexaroo {

// One level scene as the designer describes it.
struct LevelSceneData {
    std::string name;
    int numberPlayer = 1;  // 1: against the boss; 2: against the bot
    int numberTrap = 3;
    bool isTutorial = false;
    float groundHue = -1;  // -1: drawn at random
};

struct LevelList {
    std::vector<LevelSceneData> bonus;     // build indices from 1
    std::vector<LevelSceneData> tutorial;  // build indices from 3
    std::vector<LevelSceneData> normal;    // normal level N at build index N + 4 (level 0 first)
};

// What the master scene's designer sets.
struct MasterSceneData {
    int bonusStartIndex = 1;
    int tutorialStartIndex = 3;
    int levelStartIndex = 4;
    int loopLevelMin = 5;
    int rate_2Player = 30;
    int Number_Add_Rate = 10;
    DataRateLevel rateLevel;
    std::vector<std::string> backgrounds{"bg_0", "bg_1", "bg_2", "bg_3"};
    std::vector<std::string> groundTextures{"ground_0", "ground_1", "ground_2"};
    std::vector<std::array<float, 3>> skyColors{{0.45f, 0.72f, 0.95f}, {0.98f, 0.72f, 0.55f}, {0.55f, 0.5f, 0.85f}};
};

// Every item's icon is drawn by the window's painters from its sprite id ("icon_skin_3", "ui_key_lit"),
// so the catalogue is a list of ids, the same for every data folder.
DataTexture DefaultIconCatalogue();

struct GameContent {
    std::string dataDir;
    MasterSceneData master;
    LevelList levels;
    DataGame dataGame;
    SegmentCatalog segments;  // the track's layout and the templates as written (built into dataGame)
    nlohmann::json remoteConfigDefaults = nlohmann::json::object();
    engine::ClipLibrary clips;
    SoundTable sounds;
    AdsConfig ads;
    std::shared_ptr<DataRewardEndGame> rewardsEndGame;  // the end-of-level reward track
    std::shared_ptr<DataShopSkin> shop;                 // the shop's items
    std::shared_ptr<DataTextureSkin> skinColours;       // colour per skin
    std::shared_ptr<DataLuckyWheel> luckyWheel;         // slots, daily video spins, free-reward track
    std::shared_ptr<DataChestKey> chests;               // the chest popup and the key pickups on the track
    // A window shows adverts until the player closes them; headless they close by themselves.
    bool interactiveAdverts = false;
    DataNotification notifications;  // the reminders' texts
    StartupSettings startup;
    PromoSettings promo;  // the cross-promotion's server and settings (set by the host)  // the splash's pace and the consent service's answers (set by the host)
    DataTexture icons = DefaultIconCatalogue();  // the sprite ids the screens draw items and keys with
};

// Loads and checks the folder. On any error returns nothing and fills errors with every problem found.
std::shared_ptr<GameContent> LoadGameContent(const std::string& dataDir, ContentErrors& errors);

// The default data folder of this build (the repository's data/ unless installed elsewhere).
std::string DefaultDataDir();

}  // namespace vexaroo
