#pragma once
// The one object that drives a playing run: the game machine, the level record and its progression,
// level loading, start, end, revive, pause, the network watch and the background picture.
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"
#include "engine/core/prefab.hpp"
#include "engine/core/routine.hpp"
#include "foundation/vocabulary.hpp"
#include "game/data_rate_level.hpp"

namespace engine {
class GameObject;
class Image;
}  // namespace engine

namespace vexaroo {

class UiController;
class CameraController;
class PlayerDataManager;
class Profile;
class GameController;
class GameFSM;
struct DataLevel;

class GameManager : public engine::Component {
public:
    GameManager();
    ~GameManager() override;

    static GameManager* Instance() { return instance_.Get(); }

    // ---- Designer-set -------------------------------------------------------------------------------
    UiController* uiController = nullptr;
    CameraController* mainCamera = nullptr;
    PlayerDataManager* playerDataManager = nullptr;
    int bonusStartIndex = 1;
    int tutorialStartIndex = 3;
    int levelStartIndex = 4;
    int loopLevelMin = 5;
    engine::Prefab winEffect;
    engine::GameObject* objFxWin = nullptr;
    DataRateLevel* dataRateLevel = nullptr;
    int Number_Add_Rate = 10;
    int rate_2Player = 30;
    bool isDieuChinhBG = false;
    int idBG = 0;
    engine::Image* BG_Game = nullptr;
    // The game ships silent; a host that prints its own diagnostics (tests, tools) keeps the log on.
    bool switchLogOff = true;

    // Draws a whole number in [minInclusive, maxExclusive); tests fix it.
    std::function<int(int, int)> randomRange;

    // ---- State --------------------------------------------------------------------------------------
    bool IsLevelLoading() const { return isLevelLoading_; }
    // Levels made ready so far: a frame that moves it on paid for building a track.
    int levelsReady() const { return levelsReady_; }
    DataLevel& dataLevel() const { return *dataLevel_; }
    int CurrentLevel() const;
    GameFSM& GameStateController() const { return *gameFsm_; }
    Profile& profile() const { return *profile_; }
    GameController* CurrentLevelManager() const { return currentLevelManager_.Get(); }
    // The screens, camera and data store are reached through their designer-set fields.

    std::vector<int> loopLevels;
    float timeCheckInternet = 0;
    float timeToCheckInternet = 5;
    bool isNointernet = false;

    // ---- Operations ---------------------------------------------------------------------------------
    void LoadLevel();
    void OnLevelFinishedLoading(GameController& controller);
    void StartCurrentLevel();
    void EndCurrentLevel(LevelResult result);
    void DelayedEndgame(LevelResult result);
    void Revive();
    void Pause();
    void Resume();
    void ShowInterAds(std::string_view placement);
    void ShowBannerAds();
    void SpawnEffWin();

    // ---- Level selection ----------------------------------------------------------------------------
    int GetCurrentLevelBuildIndex(DataLevel& record);
    void IncreaseLevel(DataLevel& record);
    int GetNextNormalLevel();
    void SetLevel1();
    void Init_BG_Image();
    void Set_BG_Image(int id);

    // The message dialog's text when progress cannot be saved.
    static constexpr const char* kCannotSave = "Can't Save Progress!";

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void FixedUpdate() override;
    void OnDestroy() override;

private:
    engine::Routine DelayedEndgameRoutine(LevelResult result);
    void CheckInternet();
    // Progress that cannot be saved (disk full, a read-only folder) is told to the player once a session,
    // outside the race; the game goes on, keeping the values for the session.
    void CheckSaving();
    void ApplyDifficultyResets();
    int Draw(int minInclusive, int maxExclusive);

    static inline engine::Handle<GameManager> instance_;
    std::unique_ptr<GameFSM> gameFsm_;
    std::unique_ptr<Profile> profile_;
    DataRateLevel ownRateLevel_;
    DataLevel* dataLevel_ = nullptr;
    engine::Handle<GameController> currentLevelManager_;
    bool isLevelLoading_ = false;
    int levelsReady_ = 0;
    bool toldCannotSave_ = false;
};

}  // namespace vexaroo
