/*
 * Keeps the player's progress, items, wallet, wheel state and settings in the preference store.
 * Most getters read the store on each call and most setters write straight through, so the default
 * passed to a read is what a new player starts with. The level record is the exception: it is
 * cached after the first good read, and the store holds its JSON text. Setters do not check their
 * values; limits and affordability are left to the callers.
 */
#include "economy/player_data_manager.hpp"

#include <algorithm>

#include "economy/player_data_keys.hpp"
#include "engine/core/world.hpp"
#include "engine/prefs/pref_store.hpp"
#include "game/trace.hpp"

namespace vexaroo {

using Keys = PlayerDataKeys;

engine::IPrefStore& PlayerDataManager::Store() const { return world().prefs(); }

// ---- Level --------------------------------------------------------------------------------------------

DataLevel& PlayerDataManager::GetDataLevel() {
    // Once filled, the cache answers without reading the store, so a change made to the stored
    // text by other means goes unseen.
    if (dataLevel_) return *dataLevel_;
    const std::string text = Store().GetString(Keys::DataLevel);
    // Nothing saved yet: a default record, level 1, becomes the cache. It is not written to the
    // store until SetDataLevel is called.
    if (text.empty()) return dataLevel_.emplace();
    if (auto stored = ParseDataLevel(text)) return dataLevel_.emplace(*stored);
    // Unreadable text is left in the store and the cache stays empty, so each call parses it
    // again. The fallback is reset every time, so edits made through an earlier reference do not
    // last; SetDataLevel ends this state by filling the cache.
    unreadableLevel_ = DataLevel{};
    return unreadableLevel_;
}

void PlayerDataManager::SetDataLevel(const DataLevel& record) {
    if (dataLevel_)
        *dataLevel_ = record;  // in place: the game manager's reference must keep seeing the cache
    else
        dataLevel_.emplace(record);
    // Changing the cached record through the reference from GetDataLevel saves nothing; only this
    // call writes it out.
    Store().SetString(Keys::DataLevel, ToJsonText(record));
    // Replaying an earlier level does not lower the maximum: with 12 stored and a record at level
    // 5, 12 is written back.
    Store().SetInt(Keys::DataMaxLevelReached, std::max(GetMaxLevelReached(), record.level));
}

int PlayerDataManager::GetMaxLevelReached() const { return Store().GetInt(Keys::DataMaxLevelReached, 1); }

// ---- Equipment ----------------------------------------------------------------------------------------

bool PlayerDataManager::GetUnlockSkin(TypeEquipment type, int id) const {
    // A key that was never written reads as 0, so items start locked, including those a player is
    // meant to own from the start, until something unlocks them.
    return Store().GetInt(EquipmentKey::Unlock(type, id), 0) != 0;
}

// Unlocking also equips the item, replacing whatever of that kind was worn. The trace therefore
// shows "unlock" followed by "equip".
void PlayerDataManager::SetUnlockSkin(TypeEquipment type, int id) {
    Store().SetInt(EquipmentKey::Unlock(type, id), 1);
    Trace::Event("unlock", {{"type", EnumName(type)}, {"id", id}});
    SetIdEquipSkin(type, id);
}

// -1 means that nothing of this kind has been equipped; 0 cannot serve because it is a real item
// id.
int PlayerDataManager::GetIdEquipSkin(TypeEquipment type) const {
    return Store().GetInt(EquipmentKey::Equip(type), -1);
}

// One key per kind, so a new id overwrites the last. Whether the item is unlocked is not checked
// here.
void PlayerDataManager::SetIdEquipSkin(TypeEquipment type, int id) {
    Store().SetInt(EquipmentKey::Equip(type), id);
    Trace::Event("equip", {{"type", EnumName(type)}, {"id", id}});
}

int PlayerDataManager::GetNumberWatchVideoSkin(TypeEquipment type, int id) const {
    return Store().GetInt(EquipmentKey::WatchVideo(type, id), 0);
}

// Stores the total, not an increment: to count one more video, a caller reads the number, adds 1
// and sets it.
void PlayerDataManager::SetNumberWatchVideoSkin(TypeEquipment type, int id, int number) {
    Store().SetInt(EquipmentKey::WatchVideo(type, id), number);
}

// ---- Wallet -------------------------------------------------------------------------------------------

int PlayerDataManager::GetGold() const { return Store().GetInt(Keys::Gold, 0); }
// Replaces the balance and does not clamp it, so a caller that spends must check the balance
// first.
void PlayerDataManager::SetGold(int count) { Store().SetInt(Keys::Gold, count); }
int PlayerDataManager::GetKey() const { return Store().GetInt(Keys::Key, 0); }
void PlayerDataManager::SetKey(int count) { Store().SetInt(Keys::Key, count); }

// ---- End-of-level reward track ------------------------------------------------------------------------

int PlayerDataManager::GetCurrentIndexRewardEndGame() const { return Store().GetInt(Keys::CurrentRewardEndGame, 0); }
void PlayerDataManager::SetCurrentIndexRewardEndGame(int index) { Store().SetInt(Keys::CurrentRewardEndGame, index); }
int PlayerDataManager::GetProcessReceiveRewardEndGame() const {
    return Store().GetInt(Keys::ProcessReceiveEndGame, 0);
}
void PlayerDataManager::SetProcessReceiveRewardEndGame(int number) {
    Store().SetInt(Keys::ProcessReceiveEndGame, number);
}

// ---- Lucky wheel --------------------------------------------------------------------------------------

int PlayerDataManager::GetNumberWatchDailyVideo() const {
    // Until a number is saved, this follows numberSpinDaily, so that member should be set before
    // the first read. A saved number, 0 included, takes precedence.
    return Store().GetInt(Keys::NumberWatchDailyVideo, numberSpinDaily);
}
void PlayerDataManager::SetNumberWatchDailyVideo(int number) { Store().SetInt(Keys::NumberWatchDailyVideo, number); }
// The default of 1 gives a new player a free spin.
bool PlayerDataManager::GetFreeSpin() const { return Store().GetInt(Keys::FreeSpin, 1) > 0; }
void PlayerDataManager::SetFreeSpin(bool available) { Store().SetInt(Keys::FreeSpin, available ? 1 : 0); }
int PlayerDataManager::GetNumberWatchVideoSpin() const { return Store().GetInt(Keys::NumberWatchVideoSpin, 0); }
void PlayerDataManager::SetNumberWatchVideoSpin(int count) { Store().SetInt(Keys::NumberWatchVideoSpin, count); }

// ---- Timestamps ---------------------------------------------------------------------------------------

std::string PlayerDataManager::GetTimeLoginSpinFreeWheel() const { return Store().GetString(Keys::TimeSpinFreeWheel); }
// Text is stored as given, without a check that it parses as a date; GetTimestamp does the parsing
// on the way out.
void PlayerDataManager::SetTimeLoginSpinFreeWheel(std::string_view text) {
    Store().SetString(Keys::TimeSpinFreeWheel, text);
}
std::string PlayerDataManager::GetTimeLoginSpinVideo() const { return Store().GetString(Keys::TimeLoginSpinVideo); }
void PlayerDataManager::SetTimeLoginSpinVideo(std::string_view text) {
    Store().SetString(Keys::TimeLoginSpinVideo, text);
}
std::string PlayerDataManager::GetTimeLoginOpenGift() const { return Store().GetString(Keys::TimeLoginOpenGift); }
void PlayerDataManager::SetTimeLoginOpenGift(std::string_view text) {
    Store().SetString(Keys::TimeLoginOpenGift, text);
}

// Takes the preference key itself, so one method serves all the stored times. Empty text gives no
// value, which lets callers tell "never happened" from a real time.
std::optional<LocalDateTime> PlayerDataManager::GetTimestamp(std::string_view key) const {
    const std::string text = Store().GetString(key);
    if (text.empty()) return std::nullopt;
    return ParseDateTime(text);
}

// ---- Settings -----------------------------------------------------------------------------------------

bool PlayerDataManager::GetSoundSetting() const { return Store().GetInt(Keys::SoundSetting, 1) == 1; }
void PlayerDataManager::SetSoundSetting(bool on) { Store().SetInt(Keys::SoundSetting, on ? 1 : 0); }
bool PlayerDataManager::GetMusicSetting() const { return Store().GetInt(Keys::MusicSetting, 1) == 1; }
void PlayerDataManager::SetMusicSetting(bool on) { Store().SetInt(Keys::MusicSetting, on ? 1 : 0); }
// Off by default, unlike the sound settings, and any non-zero number counts as set.
bool PlayerDataManager::GetShowRate() const { return Store().GetInt(Keys::ShowRate, 0) != 0; }
void PlayerDataManager::SetShowRate(bool offered) { Store().SetInt(Keys::ShowRate, offered ? 1 : 0); }

}  // namespace vexaroo
