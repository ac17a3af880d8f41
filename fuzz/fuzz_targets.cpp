#include "fuzz_targets.hpp"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include <unistd.h>

#include "audio/sound_table_loader.hpp"
#include "content/content_validation.hpp"
#include "content/game_content.hpp"
#include "economy/data_level.hpp"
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
                                      "rewards_end_game.json", "notifications.json", "remote_config.json"};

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

}  // namespace vexaroo::fuzz
