#pragma once
// The one door to everything the game remembers between runs. Lives in the master scene.
//
// Every getter reads the preference store on each call and every setter writes it at once, so two screens
// never disagree and nothing is lost if the game is killed; the level record is the only value kept here
// (read once at start, then owned by the game manager's progression). Missing keys read as their defaults.
// Screens change coins and keys through Profile, not through SetGold/SetKey.
#include <optional>
#include <string>
#include <string_view>

#include "economy/data_level.hpp"
#include "economy/multicast_action.hpp"
#include "engine/core/component.hpp"
#include "foundation/date_time.hpp"
#include "foundation/vocabulary.hpp"

namespace engine {
class IPrefStore;
}

namespace vexaroo {

struct DataTexture;
struct DataRewardEndGame;
struct DataLuckyWheel;
struct DataShopSkin;

class PlayerDataManager : public engine::Component {
public:
    // Raised after a wallet change with the item that changed; the top bar listens while it exists.
    MulticastAction<TypeItem> actionUITop;

    // Designer-set assets shared by the economy screens (owned by the content, set by the scene builder).
    DataTexture* dataTexture = nullptr;
    DataRewardEndGame* dataRewardEndGame = nullptr;
    DataLuckyWheel* dataLuckyWheel = nullptr;
    DataShopSkin* dataShopSkin = nullptr;  // the shop's lists (the gift and the chests draw from them too)
    // The daily allowance of video spins, refilled each day; it is also what a fresh install starts with.
    // The scene builder sets it from the wheel data's NumberSpinDaily.
    int numberSpinDaily = 3;

    // ---- Level ---------------------------------------------------------------------------------------
    // The current level record: the cached one, else the stored one, else a new record. The game manager
    // keeps the reference and advances the record in place, then saves it with SetDataLevel; the reference
    // stays valid as long as this component. A stored record that cannot be read gives a new record
    // without caching it (each such call resets it to defaults), so the next save replaces the bad text.
    DataLevel& GetDataLevel();
    // Caches and stores the record (which may be the one GetDataLevel handed out), and raises the highest
    // level reached to its level.
    void SetDataLevel(const DataLevel& record);
    int GetMaxLevelReached() const;

    // ---- Equipment (skins, pets, hats, skills) -------------------------------------------------------
    bool GetUnlockSkin(TypeEquipment type, int id) const;
    // Unlocking always equips: the unlocked flag is written first, then the equipped id.
    void SetUnlockSkin(TypeEquipment type, int id);
    int GetIdEquipSkin(TypeEquipment type) const;  // -1 when nothing is equipped
    void SetIdEquipSkin(TypeEquipment type, int id);
    // Rewarded videos already watched toward an item that unlocks by video.
    int GetNumberWatchVideoSkin(TypeEquipment type, int id) const;
    void SetNumberWatchVideoSkin(TypeEquipment type, int id, int number);

    // ---- Wallet (raw; go through Profile) ------------------------------------------------------------
    int GetGold() const;
    void SetGold(int count);
    int GetKey() const;
    void SetKey(int count);

    // ---- End-of-level reward track -------------------------------------------------------------------
    int GetCurrentIndexRewardEndGame() const;
    void SetCurrentIndexRewardEndGame(int index);
    int GetProcessReceiveRewardEndGame() const;
    void SetProcessReceiveRewardEndGame(int number);

    // ---- Lucky wheel ---------------------------------------------------------------------------------
    int GetNumberWatchDailyVideo() const;  // numberSpinDaily until first written
    void SetNumberWatchDailyVideo(int number);
    bool GetFreeSpin() const;  // available unless a count of 0 or less was stored
    void SetFreeSpin(bool available);
    int GetNumberWatchVideoSpin() const;
    void SetNumberWatchVideoSpin(int count);

    // ---- Timestamps: FormatDateTime(Now()) text, empty for "never" ------------------------------------
    std::string GetTimeLoginSpinFreeWheel() const;
    void SetTimeLoginSpinFreeWheel(std::string_view text);
    std::string GetTimeLoginSpinVideo() const;
    void SetTimeLoginSpinVideo(std::string_view text);
    std::string GetTimeLoginOpenGift() const;
    void SetTimeLoginOpenGift(std::string_view text);
    // The moment stored under a timestamp key; nothing when it is absent, empty or unreadable.
    std::optional<LocalDateTime> GetTimestamp(std::string_view key) const;

    // ---- Settings and one-time prompts ---------------------------------------------------------------
    bool GetSoundSetting() const;  // on only when 1 is stored (or nothing yet)
    void SetSoundSetting(bool on);
    bool GetMusicSetting() const;
    void SetMusicSetting(bool on);
    bool GetShowRate() const;  // the rating prompt has been offered
    void SetShowRate(bool offered);

private:
    engine::IPrefStore& Store() const;

    std::optional<DataLevel> dataLevel_;  // assigned in place once set, so references to it stay valid
    DataLevel unreadableLevel_;           // handed out while the stored record cannot be read
};

}  // namespace vexaroo
