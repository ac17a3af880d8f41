#include "fuzz_targets.hpp"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <map>
#include <sstream>
#include <string>

#include <unistd.h>

#include "audio/sound_table_loader.hpp"
#include "content/content_validation.hpp"
#include "content/game_content.hpp"
#include "economy/data_chest.hpp"
#include "economy/data_level.hpp"
#include "economy/data_shop.hpp"
#include "economy/ui/data_reward_end_game.hpp"
#include "engine/core/log.hpp"
#include "engine/prefs/sqlite_pref_store.hpp"
#include "services/ads/ads_config.hpp"
#include "services/remote_config_service.hpp"
#include "services/remote_config_sources.hpp"

namespace vexaroo::fuzz {
namespace {

namespace fs = std::filesystem;

std::string_view Text(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

void Check(bool holds) {
    if (!holds) std::abort();
}

// A scratch folder of this process, made once and removed when the process ends. The folder's own
// destructor removes it: a handler registered with atexit while the path was being made ran after the
// path was destroyed, and every run left its folder behind.
class ScratchFolder {
public:
    ScratchFolder() : dir_(fs::temp_directory_path() / ("vexaroo-fuzz-" + std::to_string(::getpid()))) {
        engine::Log::SetEnabled(false);  // faults are expected by the thousand
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    ~ScratchFolder() {
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    const fs::path& dir() const { return dir_; }

private:
    fs::path dir_;
};

const fs::path& Scratch() {
    static const ScratchFolder folder;
    return folder.dir();
}

void Write(const fs::path& file, std::string_view text) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
}

std::string Read(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The files of a data folder the first byte of an input picks from.
constexpr const char* kDataFiles[] = {"master.json",      "levels.json",          "data_game.json",
                                      "segments.json",    "sounds.json",          "ads.json",
                                      "rewards_end_game.json", "notifications.json", "remote_config.json",
                                      "shop.json",        "lucky_wheel.json",     "chests.json"};

// Every fault names its file, its field and the rule broken, and reads as one message.
void CheckFaults(const DataFaults& faults) {
    for (const DataFault& e : faults.all()) Check(!e.file.empty() && !e.field.empty() && !e.rule.empty());
}

std::string Shipped(std::string_view file) { return Read(fs::path(DefaultDataDir()) / file); }

// What the game relies on in economy data that loaded: every list it indexes has entries, every price
// and count pays something, and every prize names an item the shop shows.
void CheckEconomy(const EconomyDataLoad& load, const DataRewardEndGame& track) {
    Check(load.errors.size() == load.faults.size());
    CheckFaults(load.faults);
    Check((load.shop != nullptr) == load.faults.empty());
    Check((load.wheel != nullptr) == load.faults.empty() && (load.skins != nullptr) == load.faults.empty());
    if (!load.shop) return;
    const DataShopSkin& shop = *load.shop;
    for (TypeEquipment type : {TypeEquipment::SKIN, TypeEquipment::PET, TypeEquipment::HAT, TypeEquipment::SKILL}) {
        Check(!shop.List(type).empty());
        for (const DataShop& item : shop.List(type)) {
            Check(item.typeUnlock != TypeUnlockSkin::NONE && item.idSkin >= 0);
            Check(shop.Find(type, item.idSkin) == &item);  // listed once
            if (item.Has(TypeUnlockSkin::COIN)) Check(item.numberCoinUnlock >= 1);
            if (item.Has(TypeUnlockSkin::VIDEO)) Check(item.numberVideoUnlock >= 1);
        }
    }
    Check(shop.Find(TypeEquipment::SKILL, 0) != nullptr);
    for (const auto& [skin, colour] : load.skins->dictColorSkin)
        Check(colour.r >= 0 && colour.r <= 1 && colour.g >= 0 && colour.g <= 1 && colour.b >= 0 && colour.b <= 1);
    const DataLuckyWheel& wheel = *load.wheel;
    Check(wheel.NumberSpinDaily >= 0 && wheel.ListDataRewrds.size() == DataLuckyWheel::kSlots);
    for (const DataRewardLuckyWheel& slot : wheel.ListDataRewrds) {
        if (slot.Type == TypeGift::GOLD) {
            Check(slot.Amount >= 1);
            continue;
        }
        const TypeEquipment type = slot.Type == TypeGift::HAT    ? TypeEquipment::HAT
                                   : slot.Type == TypeGift::SKIN ? TypeEquipment::SKIN
                                                                 : TypeEquipment::PET;
        Check(slot.Type == TypeGift::HAT || slot.Type == TypeGift::SKIN || slot.Type == TypeGift::PET);
        Check(shop.Find(type, slot.IdType) != nullptr && slot.NumberCoinReplace >= 1);
    }
    for (const RewardEndGame& prize : wheel.ListDataReceiveFrees) {
        Check(prize.NumberWin >= 1 && prize.NumberWin <= DataLuckyWheel::kTrackSpins);
        Check(shop.Find(prize.Type, prize.Id) != nullptr);
    }
    for (const RewardEndGame& prize : track.Datas) Check(shop.Find(prize.Type, prize.Id) != nullptr);
}

const DataRewardEndGame& ShippedTrack() {
    static const DataRewardEndGameLoad load =
        ParseDataRewardEndGame(Shipped("rewards_end_game.json"), "rewards_end_game.json");
    Check(load.data != nullptr);
    return *load.data;
}

}  // namespace

// A copy of the shipped data folder with one file replaced by the input: the game's own load and checks.
int DesignerData(const std::uint8_t* data, std::size_t size) {
    static const fs::path folder = [] {
        fs::path d = Scratch() / "data";
        fs::copy(DefaultDataDir(), d, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
        return d;
    }();
    static std::map<std::string, std::string> shipped;
    if (size == 0) return 0;
    const char* file = kDataFiles[data[0] % std::size(kDataFiles)];
    const fs::path path = folder / file;
    if (!shipped.count(file)) shipped[file] = Read(path);
    Write(path, Text(data + 1, size - 1));
    ContentErrors errors;
    const std::shared_ptr<GameContent> content = LoadGameContent(folder.string(), errors);
    Check((content != nullptr) == errors.empty());  // loaded exactly when nothing was wrong
    for (const ContentError& e : errors.all()) Check(!e.file.empty() && !e.field.empty() && !e.rule.empty());
    Write(path, shipped[file]);
    return 0;
}

int SoundTable(const std::uint8_t* data, std::size_t size) {
    engine::ClipLibrary library;
    const SoundTableLoad load = ParseSoundTable(Text(data, size), "sounds.json", library);
    Check(load.errors.size() == load.faults.size());
    return 0;
}

// A record that reads must write back to text that reads as the same record.
int LevelRecord(const std::uint8_t* data, std::size_t size) {
    const std::optional<DataLevel> record = ParseDataLevel(Text(data, size));
    if (record) Check(ParseDataLevel(ToJsonText(*record)) == record);
    return 0;
}

int RemoteConfig(const std::uint8_t* data, std::size_t size) {
    const RemoteConfigLoad load = ParseConfigDocument(Text(data, size));
    Check(load.values.has_value() == load.error.empty());
    if (load.values)
        for (const auto& [key, value] : *load.values) (void)ReadConfigBool(value);
    return 0;
}

int AdsConfig(const std::uint8_t* data, std::size_t size) {
    const AdsConfigLoad load = ParseAdsConfig(Text(data, size), "ads.json");
    // Whatever the file says, what was taken is a valid setting.
    Check(IsMediationAppKey(load.config.mediationAppKey));
    Check(IsAdUnitId(load.config.collapsibleBannerUnitId));
    return 0;
}

int RewardTrack(const std::uint8_t* data, std::size_t size) {
    const DataRewardEndGameLoad load = ParseDataRewardEndGame(Text(data, size), "rewards_end_game.json");
    Check((load.data != nullptr) == load.errors.empty());
    if (load.data) Check(!load.data->Datas.empty());
    return 0;
}

// The bytes as the store's file: opening, listing and setting never crash, whatever the file holds.
int PrefStore(const std::uint8_t* data, std::size_t size) {
    const fs::path dir = Scratch() / "prefs";
    std::error_code ec;
    fs::remove_all(dir, ec);
    fs::create_directories(dir);
    const fs::path file = dir / "prefs.sqlite3";
    Write(file, Text(data, size));
    {
        engine::SqlitePrefStore store(file.string());
        for (const auto& [key, value] : store.Listing()) (void)store.GetString(key);
        store.SetString("fuzz", "value");
        Check(store.GetString("fuzz") == "value");
        store.SetInt("GOLD", 7);
        Check(store.GetInt("GOLD") == 7);
    }
    return 0;
}

// The bytes as the shop file beside the shipped wheel and reward track, which must name its items.
int ShopData(const std::uint8_t* data, std::size_t size) {
    static const std::string wheel = Shipped(kLuckyWheelFile);
    const DataRewardEndGame& track = ShippedTrack();
    CheckEconomy(ParseEconomyData(Text(data, size), kShopFile, wheel, kLuckyWheelFile, &track), track);
    return 0;
}

// The bytes as the lucky wheel file beside the shipped shop.
int LuckyWheel(const std::uint8_t* data, std::size_t size) {
    static const std::string shop = Shipped(kShopFile);
    const DataRewardEndGame& track = ShippedTrack();
    CheckEconomy(ParseEconomyData(shop, kShopFile, Text(data, size), kLuckyWheelFile, &track), track);
    return 0;
}

// Chest data that loads lays out a popup's worth of chests, and its key share holds over any run of
// 100 levels, the last ones an int can count included.
int ChestData(const std::uint8_t* data, std::size_t size) {
    const DataChestKeyLoad load = ParseDataChestKey(Text(data, size), kChestsFile);
    CheckFaults(load.faults);
    Check((load.data != nullptr) == load.faults.empty());
    if (!load.data) return 0;
    const DataChestKey& chests = *load.data;
    Check(chests.NumberChest >= 1 && chests.NumberChest <= DataChestKey::kMaxChests);
    Check(chests.LevelsWithKeyPercent >= 0 && chests.LevelsWithKeyPercent <= 100);
    for (const int first : {1, std::numeric_limits<int>::max() - 99}) {
        int keys = 0;
        for (int i = 0; i < 100; ++i) keys += DataChestKey::LevelHasKey(first + i, chests.LevelsWithKeyPercent) ? 1 : 0;
        Check(keys == chests.LevelsWithKeyPercent);
    }
    return 0;
}

}  // namespace vexaroo::fuzz
