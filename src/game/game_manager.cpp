/*
 * Takes a run from one level to the next: it loads the scene the saved record points to, follows
 * the race to its end and picks what comes after. LoadLevel clears the current level; the scene's
 * controller later reports through OnLevelFinishedLoading, which opens the lobby, and
 * StartCurrentLevel and EndCurrentLevel move the machine on from there. A win advances the record,
 * which the next LoadLevel reads. The machine is ticked only while a level is present, whereas the
 * network watch runs on every update.
 */
#include "game/game_manager.hpp"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "audio/sound_manager.hpp"
#include "economy/data_chest.hpp"
#include "economy/data_level.hpp"
#include "economy/player_data_manager.hpp"
#include "economy/profile.hpp"
#include "economy/ui/ui_controller.hpp"
#include "economy/ui/ui_main_lobby.hpp"
#include "engine/core/log.hpp"
#include "engine/core/random.hpp"
#include "engine/core/world.hpp"
#include "engine/net/network.hpp"
#include "engine/prefs/pref_store.hpp"
#include "engine/render/camera.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/joystick.hpp"
#include "foundation/constants.hpp"
#include "foundation/time_scale_askers.hpp"
#include "game/data_game.hpp"
#include "game/game_controller.hpp"
#include "game/game_fsm.hpp"
#include "game/template_storage.hpp"
#include "game/trace.hpp"
#include "runners/character_controll.hpp"
#include "services/ads/popup_dialog_canvas.hpp"
#include "services/ads/talvo_ad_manager.hpp"
#include "services/brivo_remote_config.hpp"
#include "track/camera_controller.hpp"

namespace vexaroo {

// Defined here because the header only forward-declares GameFSM and Profile, and their unique_ptr
// members need the complete types to be destroyed.
GameManager::GameManager() = default;
GameManager::~GameManager() = default;

int GameManager::CurrentLevel() const { return dataLevel_ ? dataLevel_->level : 0; }

// The upper bound is excluded: Draw(0, 2) gives 0 or 1, and Draw(0, 100) gives 0 to 99. A
// randomRange function, when set, replaces the engine's generator.
int GameManager::Draw(int minInclusive, int maxExclusive) {
    return randomRange ? randomRange(minInclusive, maxExclusive) : engine::Random::Range(minInclusive, maxExclusive);
}

// ---- Lifecycle ------------------------------------------------------------------------------------

void GameManager::Awake() {
    instance_ = handleAs<GameManager>();
    gameFsm_ = std::make_unique<GameFSM>(*this);
    // playerDataManager is dereferenced unchecked here and below, so it must be set before Awake
    // runs.
    profile_ = std::make_unique<Profile>(*playerDataManager);
    // Without a designer-set rate record the manager's own member stands in, so level selection
    // can dereference the pointer without a check.
    if (!dataRateLevel) dataRateLevel = &ownRateLevel_;
    if (switchLogOff) engine::Log::SetEnabled(false);
    // This points at the store's own record, so changes made through it are seen by whoever reads
    // dataLevel().
    dataLevel_ = &playerDataManager->GetDataLevel();
}

void GameManager::Start() {
    LoadLevel();
    if (uiController) uiController->Init();
    if (mainCamera) mainCamera->Init();
}

void GameManager::OnDestroy() {
    // Clears the shared instance only if it is still this object, so a manager that awoke later
    // keeps its place.
    if (instance_.Get() == this) instance_.Reset();
}

void GameManager::Update() {
    // Between LoadLevel and the new level's report there is no current level, and the machine
    // stands still.
    if (CurrentLevelManager()) gameFsm_->Tick();
    CheckInternet();
    CheckSaving();
}

void GameManager::CheckSaving() {
    if (toldCannotSave_ || world().prefs().unsavedChanges() == 0) return;
    // Over the lobby or an end screen: never in the middle of a race, nor under the loading cover.
    if (!CurrentLevelManager() || gameFsm_->GetCurrentState() == static_cast<int>(GameState::IN_GAME)) return;
    // Set before the dialog opens, so the following frames return at the first check.
    toldCannotSave_ = true;
    PopupDialogCanvas::Show(kCannotSave);
}

void GameManager::LateUpdate() {
    if (CurrentLevelManager()) gameFsm_->LateTick();
}

void GameManager::FixedUpdate() {
    if (CurrentLevelManager()) gameFsm_->FixedTick();
}

// ---- Levels ---------------------------------------------------------------------------------------

void GameManager::LoadLevel() {
    isLevelLoading_ = true;
    engine::World& w = world();
    if (dataLevel_->level != 0 && w.sceneCount() > 1) w.UnloadSceneAsync(1);
    // Cleared before the new scene arrives, so nothing ticks or reads the old level while loading
    // runs.
    currentLevelManager_.Reset();
    // This call can advance the record when its kind has no scenes, so displayLevel is read for
    // the trace only afterwards.
    int index = GetCurrentLevelBuildIndex(*dataLevel_);
    const int count = w.sceneCountInBuildSettings();
    engine::Log::Info("LoadLevel index " + std::to_string(index) + " of " + std::to_string(count) + " scenes");
    // An index outside the level scenes falls back to one of the last two: with 14 scenes, 13 or
    // 12. Index 0 is refused as well.
    if (index < 1 || index >= count) index = Draw(0, 2) == 0 ? count - 1 : count - 2;
    w.LoadSceneAsync(index);
    Trace::Event("level_loading", {{"buildIndex", index}, {"displayLevel", dataLevel_->displayLevel}});
    if (uiController) {
        if (uiController->uiMainLobby && uiController->uiMainLobby->btnHide)
            uiController->uiMainLobby->btnHide->SetActive(true);
        uiController->OpenLoading(true);
    }
}

void GameManager::OnLevelFinishedLoading(GameController& controller) {
    // Must come first: ApplyDifficultyResets and the game actions find the level through this
    // handle, and it lets Update tick the machine again.
    currentLevelManager_ = controller.handleAs<GameController>();
    ++levelsReady_;
    gameFsm_->ChangeState(GameState::LOBBY);
    if (uiController) uiController->OpenLoading(false);
    isLevelLoading_ = false;
    // The camera learns the level first: showing the lobby starts its introduction flight.
    if (mainCamera)
        mainCamera->SetLevel(controller.player ? &controller.player->transform() : nullptr, controller.PositionWin,
                             controller.numberPlayer);
    if (uiController) {
        if (uiController->uiMainLobby) uiController->uiMainLobby->Show(true, false);
        uiController->Init();
    }
    if (mainCamera) mainCamera->Init();
    Init_BG_Image();
    // Runs on each level load, because the tuning belongs to the level that has just reported.
    ApplyDifficultyResets();
    Trace::Event("level_ready", {{"level", dataLevel_->level},
                                 {"displayLevel", dataLevel_->displayLevel},
                                 {"numberPlayer", controller.numberPlayer}});
    // Enough keys gathered on the track: the lobby offers the chests.
    if (playerDataManager && playerDataManager->GetKey() >= DataChestKey::kKeysToOfferChests)
        gameFsm_->lobbyGameAction->ShowChestKey();
}

void GameManager::ApplyDifficultyResets() {
    GameController* level = CurrentLevelManager();
    DataGame* tuning = level ? level->dataGame : nullptr;
    // A level without tuning data leaves here, so the rate record is not reset either, even on
    // display level 1.
    if (!tuning) return;
    // The first display level starts the run again: the boss's hearts and the rate record.
    if (dataLevel_->displayLevel == 1) {
        tuning->HeartBoss = tuning->atStart.HeartBoss;
        SetLevel1();
    }
    // The speeds, the bot's lead and the boss's rhythm follow the saved display level, so a game started
    // again plays a level as hard as the run up to it did.
    DifficultyAt(*tuning, dataLevel_->displayLevel);
}

void GameManager::StartCurrentLevel() {
    if (GameController* level = CurrentLevelManager()) level->OnStartGame();
    gameFsm_->ChangeState(GameState::IN_GAME);
}

void GameManager::EndCurrentLevel(LevelResult result) {
    // The order matters: entering END_GAME reports the display level just played, and only then
    // may the record move on. The argument decides only whether it advances; after a loss the same
    // level is loaded again.
    gameFsm_->ChangeState(GameState::END_GAME);
    if (result == LevelResult::Win) IncreaseLevel(*dataLevel_);
}

void GameManager::DelayedEndgame(LevelResult result) { StartCoroutine(DelayedEndgameRoutine(result)); }

// The result is passed by value, so the coroutine keeps its own copy across the wait.
engine::Routine GameManager::DelayedEndgameRoutine(LevelResult result) {
    co_await engine::WaitForSeconds(0.5f);
    EndCurrentLevel(result);
}

void GameManager::Revive() { gameFsm_->ChangeState(GameState::REVIVE); }

void GameManager::Pause() {
    // The request is made under its own key, apart from the kNoNetwork one of CheckInternet, so
    // Resume withdraws this one alone.
    world().time().RequestTimeScale(time_scale::kPause, 0);
    if (auto* joystick = engine::Joystick::Find(world(), Constants::MAIN_JOINSTICK)) joystick->setEnabled(false);
    Trace::Event("pause");
}

void GameManager::Resume() {
    world().time().ReleaseTimeScale(time_scale::kPause);
    const int state = gameFsm_->GetCurrentState();
    // The joystick comes back only in a race or a revive; resuming in the lobby or on an end
    // screen leaves it disabled.
    if (state == static_cast<int>(GameState::REVIVE) || state == static_cast<int>(GameState::IN_GAME))
        if (auto* joystick = engine::Joystick::Find(world(), Constants::MAIN_JOINSTICK)) joystick->setEnabled(true);
    Trace::Event("resume");
}

void GameManager::ShowInterAds(std::string_view placement) { TalvoAdManager::ShowInterstitial(placement); }
void GameManager::ShowBannerAds() { TalvoAdManager::ShowBanner(); }

void GameManager::SpawnEffWin() {
    engine::Camera* camera = engine::Camera::main(world());
    // The point lies at half the view's width and 0.3 of its height; without a main camera the
    // effect goes to the world origin.
    const engine::Vector3 at = camera ? camera->ViewportToWorldPoint({0.5f, 0.3f, 0.0f}) : engine::Vector3{0, 0, 0};
    if (!objFxWin) {
        if (!winEffect) return;
        GameController* level = CurrentLevelManager();
        // With no ready-made effect object, a new one is created under the current level's
        // transform, or without a parent when there is no level.
        world().Instantiate(winEffect, at, engine::Quaternion{1, 0, 0, 0},
                            level ? &level->transform() : nullptr);
        return;
    }
    // Switching it off first makes the last call a real activation even if the effect is still
    // showing from an earlier win.
    objFxWin->SetActive(false);
    objFxWin->transform().setPosition(at);
    objFxWin->SetActive(true);
}

// ---- Network watch --------------------------------------------------------------------------------

void GameManager::CheckInternet() {
    // Unscaled time is needed because being offline requests a time scale of 0: a scaled counter
    // would stop and the returning connection would go unnoticed.
    timeCheckInternet += world().time().unscaledDeltaTime();
    if (timeCheckInternet < timeToCheckInternet) return;
    // Reset before the configuration is asked, so a disabled check is also looked up once per
    // interval and not on every frame.
    timeCheckInternet = 0;
    if (!BrivoRemoteConfig::GetBoolConfig("config_check_internet", true)) return;
    const bool online = world().network().reachability() != engine::Reachability::NotReachable;
    if (online) {
        world().time().ReleaseTimeScale(time_scale::kNoNetwork);
        // The trace is written only when the state flips, while the popup and the time request are
        // renewed at each check.
        if (isNointernet) Trace::Event("network", {{"online", true}});
        isNointernet = false;
        timeToCheckInternet = 5;
        if (uiController && uiController->PopupCheckInternet) uiController->PopupCheckInternet->SetActive(false);
    } else {
        if (!isNointernet) Trace::Event("network", {{"online", false}});
        isNointernet = true;
        // Offline, the connection is tested every second instead of every five, so play resumes
        // soon after it returns.
        timeToCheckInternet = 1;
        if (uiController && uiController->PopupCheckInternet) uiController->PopupCheckInternet->SetActive(true);
        world().time().RequestTimeScale(time_scale::kNoNetwork, 0);
    }
}

// ---- Level selection ------------------------------------------------------------------------------

int GameManager::GetCurrentLevelBuildIndex(DataLevel& record) {
    // Each pass either answers or advances the record; a record whose kind has no scenes advances to
    // normal levels, which always answer.
    for (;;) {
        int start;
        switch (record.levelType) {
            // Normal levels are offsets from levelStartIndex: level 3 with a start of 4 is build
            // index 7. Tutorial and bonus levels count from 1, so tutorial 1 with a start of 3 is
            // build index 3.
            case LevelType::NormalLevel: return record.level + levelStartIndex;
            case LevelType::Tutorial: start = tutorialStartIndex; break;
            case LevelType::Bonus: start = bonusStartIndex; break;
            default:
                throw std::out_of_range("GetCurrentLevelBuildIndex: levelType " +
                                        std::to_string(static_cast<int>(record.levelType)));
        }
        // A start below 1 means that the kind has no scenes. The record is then advanced and
        // stored, so this lookup can change displayLevel too.
        if (start >= 1 && start + record.level - 1 >= 0) return start + record.level - 1;
        IncreaseLevel(record);
    }
}

void GameManager::IncreaseLevel(DataLevel& record) {
    switch (record.levelType) {
        case LevelType::NormalLevel: record.level = GetNextNormalLevel(); break;
        case LevelType::Bonus:
            record.level = GetNextNormalLevel();
            record.levelType = LevelType::NormalLevel;
            break;
        case LevelType::Tutorial:
            // With no tutorial scenes, or when the next one would be the first normal scene,
            // normal levels begin at 1. For example, a start of 3 and level 1 give 3 + 1 - 1 + 1 =
            // 4, which equals a levelStartIndex of 4.
            if (tutorialStartIndex < 1) {
                record.level = 1;
                record.levelType = LevelType::NormalLevel;
            } else if (tutorialStartIndex + record.level - 1 + 1 == levelStartIndex) {
                record.level = 1;
                record.levelType = LevelType::NormalLevel;
            } else {
                record.level += 1;
            }
            break;
        default:
            throw std::out_of_range("IncreaseLevel: levelType " + std::to_string(static_cast<int>(record.levelType)));
    }
    // Rises by one on each advance whichever level was chosen, so it keeps growing while
    // record.level repeats in the loop phase.
    record.displayLevel += 1;
    record.isKeyCollected = false;
    // Handed to the store only after all fields are updated, so level, kind, display number and
    // key flag are stored together.
    playerDataManager->SetDataLevel(record);
    Trace::Event("level_advanced", {{"level", record.level},
                                    {"levelType", EnumName(record.levelType)},
                                    {"displayLevel", record.displayLevel}});
}

int GameManager::GetNextNormalLevel() {
    DataRateLevel& r = *dataRateLevel;
    const int sceneCount = world().sceneCountInBuildSettings();
    // M is the highest level reached, B the number of normal scenes and C the last normal level.
    // With 14 scenes and levelStartIndex 4, B is 10 and C is 9, which is build index 13.
    const int M = playerDataManager->GetMaxLevelReached();
    const int B = sceneCount - levelStartIndex;
    const int C = B - 1;

    if (M + 1 <= C && r.CountLevelBeforeLoop < r.NumberLevelBeforeLoop) {
        // The first choice after SetLevel1 involves no draw: it is marked as a 2Player level and
        // lies two past M.
        if (r.CountLevelBeforeLoop == 1) {
            r.isLevel_2Player = true;
            r.CountLevelBeforeLoop += 1;
            return M + 2;
        }
        // A draw below the rate picks a 2Player level. The rate works against streaks: from 30, a
        // second hit in a row lowers it to 20 and a second miss raises it to 40, while a change of
        // kind restores rate_2Player.
        const int d = Draw(0, 100);
        const int rate = r.rateRamdomLevel_2Player;
        if (d < rate) {
            if (r.isLevel_2Player) {
                r.rateRamdomLevel_2Player = rate - Number_Add_Rate;
                // The rate has already changed when the fit is tested. With M = 7 and C = 9, M + 3
                // is 10, so control falls through to the loop phase, which draws again with the
                // new rate.
                if (M + 3 <= C) {
                    r.isLevel_2Player = true;
                    r.CountLevelBeforeLoop += 1;
                    return M + 2;
                }
            } else {
                r.rateRamdomLevel_2Player = rate_2Player;
                if (M + 4 <= C) {
                    r.isLevel_2Player = true;
                    r.CountLevelBeforeLoop += 1;
                    return M + 3;
                }
            }
        } else {
            if (r.isLevel_2Player) {
                r.rateRamdomLevel_2Player = rate_2Player;
                r.isLevel_2Player = false;
                // A miss uses up one of the choices before the loop even when the level does not
                // fit; a hit counts only when it returns.
                r.CountLevelBeforeLoop += 1;
                if (M + 2 <= C) return M + 1;
            } else {
                r.rateRamdomLevel_2Player = rate + Number_Add_Rate;
                r.isLevel_2Player = false;
                r.CountLevelBeforeLoop += 1;
                if (M + 3 <= C) return M + 2;
            }
        }
    }

    // Loop phase.
    if (loopLevelMin > sceneCount) {
        loopLevelMin = C;
        // With a single normal scene there is nothing to loop over, and -1 tells the caller that
        // no level was found.
        if (C == 0) return -1;
    }
    // Filled once and kept for later calls: with loopLevelMin 5 and B = 10 it holds levels 5 to 9.
    if (loopLevels.empty())
        for (int level = loopLevelMin; level <= B - 1; ++level) loopLevels.push_back(level);
    if (loopLevels.size() < 2) {
        // Too few scenes for a loop of two: stay on what there is rather than read past the list.
        engine::Log::Error("GetNextNormalLevel: the loop of levels needs two levels, has " +
                           std::to_string(loopLevels.size()));
        return loopLevels.empty() ? -1 : loopLevels.front();
    }
    const int d = Draw(0, 100);
    const int rate = r.rateRamdomLevel_2Player;
    // The same draw and rate rules as above, but a hit takes the second entry of the list and a
    // miss the first, so both must exist by now.
    if (d < rate) {
        r.rateRamdomLevel_2Player = r.isLevel_2Player ? rate - Number_Add_Rate : rate_2Player;
        r.isLevel_2Player = true;
        return loopLevels[1];
    }
    r.rateRamdomLevel_2Player = r.isLevel_2Player ? rate_2Player : rate + Number_Add_Rate;
    r.isLevel_2Player = false;
    return loopLevels[0];
}

void GameManager::SetLevel1() {
    DataRateLevel& r = *dataRateLevel;
    r.rateRamdomLevel_2Player = rate_2Player;
    // Counting from 1 up to but excluding 4 allows three choices before the loop phase, the first
    // of them the fixed one.
    r.CountLevelBeforeLoop = 1;
    r.NumberLevelBeforeLoop = 4;
    r.isLevel_2Player = false;
}

void GameManager::Init_BG_Image() {
    if (isDieuChinhBG) {
        Set_BG_Image(idBG);
        return;
    }
    // Cycles through pictures 0 to 3: display level 6 gives 2. In C++ the remainder of a negative
    // number is not positive, so a negative result is replaced by 0.
    const int remainder = dataLevel_->displayLevel % 4;
    Set_BG_Image(remainder < 0 ? 0 : remainder);
}

void GameManager::Set_BG_Image(int id) {
    TemplateStorage* storage = TemplateStorage::Instance();
    // A missing storage, image or entry leaves the present picture in place.
    if (!storage || !BG_Game || id < 0 || id >= static_cast<int>(storage->BG.size())) return;
    BG_Game->sprite = storage->BG[static_cast<std::size_t>(id)];
}

}  // namespace vexaroo
