/*
 * Turns a folder of JSON files into one GameContent, or into a list of the problems found in it.
 * LoadGameContent goes through the files in turn; the helpers write into that shared record and
 * append to the shared ContentErrors instead of stopping at a bad value, so one run reports faults
 * from several files. The order counts: segments are checked against tuning already read, and
 * levels against segments already parsed. The scene-count check and the filling of templates wait
 * until no fault is left, and a single fault means no content is returned.
 */
#include "content/game_content.hpp"

#include "audio/sound_table_loader.hpp"
#include "content/content_validation.hpp"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace vexaroo {
namespace {

// Limits that leave room for real content and stop a typo from costing memory or time.
constexpr std::size_t kMaxLevelsPerGroup = 1000;
constexpr int kMaxTrapsPerLevel = 50;
constexpr int kMaxSceneIndex = 1000;
// Bounds the sky colours as well as the two picture lists.
constexpr std::size_t kMaxPictures = 64;

// An empty result means there is no object to read, whatever the cause. With required false a
// missing file is passed over silently, but a file that exists and holds something other than an
// object is still reported.
std::optional<nlohmann::json> ReadJson(const std::string& dir, const std::string& file, ContentErrors& errors,
                                       bool required = true) {
    const std::filesystem::path path = std::filesystem::path(dir) / file;
    std::error_code ec;
    // The error_code overload doesn't throw: a path that can't be examined gives false and is
    // handled as missing.
    if (!std::filesystem::exists(path, ec)) {
        if (required) errors.Add(file, "(file)", "missing", "must exist in the data folder " + dir);
        return std::nullopt;
    }
    std::optional<nlohmann::json> j = ReadJsonFile(path.string(), file, errors);
    if (j && !j->is_object()) {
        errors.Add(file, "(root)", j->type_name(), "must be a JSON object");
        return std::nullopt;
    }
    return j;
}

// Appends the entries of one group to out in file order, since a level's position decides its
// build index. An entry that isn't an object is reported and skipped, which moves later ones down
// a place.
void LoadLevelGroup(const nlohmann::json& root, const char* group, std::vector<LevelSceneData>& out,
                    ContentErrors& errors) {
    JsonFields read("levels.json", errors);
    // An absent group leaves out empty; CheckSceneList later decides whether zero levels fit the
    // scene indices.
    const nlohmann::json* list = read.List(root, group, "", kMaxLevelsPerGroup, Need::Optional);
    if (!list) return;
    for (std::size_t i = 0; i < list->size(); ++i) {
        const nlohmann::json& e = (*list)[i];
        const std::string path = FieldAt(group, i);
        if (!e.is_object()) {
            read.Fault(path, e, "must be an object");
            continue;
        }
        LevelSceneData level;
        // Set before the read so that a level without a name still has one, such as "normal 3" for
        // the fourth entry.
        level.name = std::string(group) + " " + std::to_string(i);
        read.Text(e, "name", path, level.name, Need::Optional);
        // The range from -1 to 2 lets 0 through, so zero needs a test of its own.
        if (read.Int(e, "numberPlayer", path, level.numberPlayer, -1, 2, Need::Optional) && level.numberPlayer == 0)
            read.Fault(FieldOf(path, "numberPlayer"), "0", "must be 1, 2 or -1");
        read.Int(e, "numberTrap", path, level.numberTrap, 0, kMaxTrapsPerLevel, Need::Optional);
        read.Bool(e, "isTutorial", path, level.isTutorial, Need::Optional);
        // The range must reach down to -1 for the random marker, which also admits values such as
        // -0.5; the extra test refuses those. Comparing with -1 is exact because a float holds it
        // without rounding.
        if (read.Number(e, "groundHue", path, level.groundHue, -1, 1, Need::Optional) && level.groundHue < 0 &&
            level.groundHue != -1)
            read.Fault(FieldOf(path, "groundHue"), ShownNumber(level.groundHue), "must be -1 (drawn at random) or from 0 to 1");
        out.push_back(std::move(level));
    }
}

// Replaces out as a whole or not at all: with one bad entry the previous list stays, never a
// mixture of the two.
void ReadTexts(JsonFields& read, const nlohmann::json& j, const char* key, std::vector<std::string>& out) {
    const nlohmann::json* list = read.List(j, key, "", kMaxPictures, Need::Optional);
    if (!list) return;
    std::vector<std::string> texts(list->size());
    bool ok = true;
    // The read stands left of && so that it runs even after an earlier failure and each bad entry
    // gets its own fault. Swapping the operands would stop at the first.
    for (std::size_t i = 0; i < list->size(); ++i) ok = read.TextValue((*list)[i], FieldAt(key, i), texts[i]) && ok;
    if (ok) out = std::move(texts);
}

// Overlays the file's values on the defaults already in m, so a short master.json is enough.
// Checks that span several fields come last, when the values are settled.
void LoadMaster(const nlohmann::json& j, MasterSceneData& m, ContentErrors& errors) {
    const std::string file = "master.json";
    JsonFields read(file, errors);
    bool indices = read.Int(j, "bonusStartIndex", "", m.bonusStartIndex, 1, kMaxSceneIndex, Need::Optional);
    // Read first, then combined: with indices on the left, a refused bonusStartIndex would keep
    // this field from being read.
    indices = read.Int(j, "tutorialStartIndex", "", m.tutorialStartIndex, 1, kMaxSceneIndex, Need::Optional) && indices;
    indices = read.Int(j, "levelStartIndex", "", m.levelStartIndex, 1, kMaxSceneIndex, Need::Optional) && indices;
    // Absent fields keep good defaults; only a present value that was refused stops the order check.
    indices = indices || !(j.contains("bonusStartIndex") || j.contains("tutorialStartIndex") || j.contains("levelStartIndex"));
    read.Int(j, "loopLevelMin", "", m.loopLevelMin, 0, static_cast<long long>(kMaxLevelsPerGroup), Need::Optional);
    read.Int(j, "rate_2Player", "", m.rate_2Player, 0, 100, Need::Optional);
    read.Int(j, "Number_Add_Rate", "", m.Number_Add_Rate, 0, 100, Need::Optional);
    ReadTexts(read, j, "backgrounds", m.backgrounds);
    ReadTexts(read, j, "groundTextures", m.groundTextures);
    if (const nlohmann::json* colors = read.List(j, "skyColors", "", kMaxPictures, Need::Optional)) {
        // Filled aside and moved in only if each colour is good, as ReadTexts does for names.
        std::vector<std::array<float, 3>> read_colors(colors->size());
        bool ok = true;
        for (std::size_t i = 0; i < colors->size(); ++i)
            ok = read.Numbers((*colors)[i], FieldAt("skyColors", i), 3, read_colors[i].data(), 0, 1, "[r, g, b]") && ok;
        if (ok) m.skyColors = std::move(read_colors);
    }
    if (const nlohmann::json* rate = read.Object(j, "rateLevel", "", Need::Optional)) {
        DataRateLevel& r = m.rateLevel;
        read.Int(*rate, "rateRamdomLevel_2Player", "rateLevel", r.rateRamdomLevel_2Player, 0, 100, Need::Optional);
        read.Int(*rate, "CountLevelBeforeLoop", "rateLevel", r.CountLevelBeforeLoop, 0, 1000, Need::Optional);
        read.Int(*rate, "NumberLevelBeforeLoop", "rateLevel", r.NumberLevelBeforeLoop, 0, 1000, Need::Optional);
        read.Bool(*rate, "isLevel_2Player", "rateLevel", r.isLevel_2Player, Need::Optional);
    }
    // The defaults are not empty, so this catches a file that explicitly gives an empty list.
    if (m.backgrounds.empty()) errors.Add(file, "backgrounds", "[]", "must list at least one picture");
    if (m.skyColors.empty()) errors.Add(file, "skyColors", "[]", "must list at least one colour");
    // Equal starts pass and leave the earlier group without slots: 3/3/4 asks for zero bonus
    // levels.
    if (indices && !(m.bonusStartIndex <= m.tutorialStartIndex && m.tutorialStartIndex <= m.levelStartIndex))
        errors.Add(file, "bonusStartIndex/tutorialStartIndex/levelStartIndex",
                   std::to_string(m.bonusStartIndex) + "/" + std::to_string(m.tutorialStartIndex) + "/" +
                       std::to_string(m.levelStartIndex),
                   "must satisfy 1 <= bonus <= tutorial <= level");
}

// Compares the level counts with the room the master's start indices leave. Each group ends where
// the next begins, so starts of 1, 3 and 4 ask for two bonus levels (build indices 1 and 2) and
// one tutorial level (index 3).
void CheckSceneList(const GameContent& c, ContentErrors& errors) {
    const std::string file = "levels.json";
    const MasterSceneData& m = c.master;
    const int bonusSlots = m.tutorialStartIndex - m.bonusStartIndex;
    const int tutorialSlots = m.levelStartIndex - m.tutorialStartIndex;
    if (static_cast<int>(c.levels.bonus.size()) != bonusSlots)
        errors.Add(file, "bonus", std::to_string(c.levels.bonus.size()) + " levels",
                   "must hold exactly " + std::to_string(bonusSlots) + " (build indices " +
                       std::to_string(m.bonusStartIndex) + " to " + std::to_string(m.tutorialStartIndex - 1) + ")");
    if (static_cast<int>(c.levels.tutorial.size()) != tutorialSlots)
        errors.Add(file, "tutorial", std::to_string(c.levels.tutorial.size()) + " levels",
                   "must hold exactly " + std::to_string(tutorialSlots));
    // The loop of levels alternates between its first two levels: it needs two past loopLevelMin.
    const int normal = static_cast<int>(c.levels.normal.size());
    // With loopLevelMin 5 at least seven levels are needed, 0 to 6, so that levels 5 and 6 both
    // exist.
    if (normal < m.loopLevelMin + 2)
        errors.Add(file, "normal", std::to_string(normal) + " levels",
                   "must hold at least loopLevelMin + 2 = " + std::to_string(m.loopLevelMin + 2) +
                       " levels (level 0 first) so the loop of levels has two levels");
}

}  // namespace

// Builds the ids by number, from "icon_skin_0" to "icon_skin_63" and likewise for pets, hats and
// skills, so an item's place in its list picks its icon.
DataTexture DefaultIconCatalogue() {
    // More ids than any list of items holds; an id past the list's end reads as no icon.
    constexpr int kIcons = 64;
    DataTexture icons;
    for (int i = 0; i < kIcons; ++i) {
        const std::string n = std::to_string(i);
        icons.ListIconSkins.push_back("icon_skin_" + n);
        icons.ListIconPets.push_back("icon_pet_" + n);
        icons.ListIconHats.push_back("icon_hat_" + n);
        icons.ListIconSkills.push_back("icon_skill_" + n);
    }
    icons.IconCoin = "icon_coin";
    icons.IconCoinLuckyWheel = "icon_coin";
    icons.ListIconSprKey = {"ui_key_lit", "ui_key_empty"};
    icons.ListSprBgItemShops = {"ui_cell_bg", "ui_cell_bg_equipped"};  // a shop cell, and the equipped one
    return icons;
}

// Tries the installed folder first, if the build defines one, then the path compiled in, and last
// "data" relative to the working directory.
std::string DefaultDataDir() {
#ifdef VX_INSTALLED_DATA_DIR
    // Installed: the executable sits in PREFIX/bin and the data in PREFIX/share/vexaroo/data.
    std::error_code error;
    // Asks the system for the running executable's real path, so the result doesn't depend on the
    // working directory. On failure the error is set and the fallbacks below apply.
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", error);
    if (!error) {
        // Two steps up drop the file name and then bin: /usr/bin/game gives /usr.
        const std::filesystem::path installed = exe.parent_path().parent_path() / VX_INSTALLED_DATA_DIR;
        // master.json serves as the mark of a data folder; an executable run from elsewhere
        // doesn't find it and falls through.
        if (std::filesystem::exists(installed / "master.json", error)) return installed.string();
    }
#endif
#ifdef VX_DATA_DIR
    return VX_DATA_DIR;
#else
    return "data";
#endif
}

// The caller should pass an empty errors: the tests at the end look at the whole collection, so a
// fault left from before also makes the result null.
std::shared_ptr<GameContent> LoadGameContent(const std::string& dataDir, ContentErrors& errors) {
    auto content = std::make_shared<GameContent>();
    content->dataDir = dataDir;
    if (auto master = ReadJson(dataDir, "master.json", errors)) LoadMaster(*master, content->master, errors);
    if (auto levels = ReadJson(dataDir, "levels.json", errors)) {
        LoadLevelGroup(*levels, "bonus", content->levels.bonus, errors);
        LoadLevelGroup(*levels, "tutorial", content->levels.tutorial, errors);
        LoadLevelGroup(*levels, "normal", content->levels.normal, errors);
    }
    if (auto tuning = ReadJson(dataDir, "data_game.json", errors)) {
        JsonFields read("data_game.json", errors);
        ReadDataGame(*tuning, content->dataGame, read);
        ValidateTuning(content->dataGame, errors);
    }
    // Needs the tuning and the levels read above. If either file failed, these checks run against
    // defaults or empty lists, but the load is already refused by then.
    if (auto segments = ReadJson(dataDir, "segments.json", errors)) {
        ParseSegmentCatalog(*segments, content->segments, errors);
        ValidateSegments(content->segments, content->dataGame, errors);
        ValidateLevelTracks(content->levels, content->segments, errors);
    }
    // The one file here read as optional: without it the defaults stay an empty object.
    if (auto remote = ReadJson(dataDir, "remote_config.json", errors, false)) content->remoteConfigDefaults = *remote;
    {
        SoundTableLoad sounds = LoadSoundTableFile((std::filesystem::path(dataDir) / "sounds.json").string(), content->clips);
        // This loader keeps its own fault list, as do those below; the faults are copied over so
        // that they too refuse the load.
        for (const DataFault& fault : sounds.faults.all()) errors.Add(fault);
        content->sounds = std::move(sounds.table);
    }
    {
        AdsConfigLoad ads = LoadAdsConfigFile((std::filesystem::path(dataDir) / "ads.json").string());
        for (const DataFault& fault : ads.faults.all()) errors.Add(fault);
        content->ads = std::move(ads.config);
    }
    {
        auto rewards = LoadDataRewardEndGameFile((std::filesystem::path(dataDir) / kRewardsEndGameFile).string());
        for (const DataFault& fault : rewards.faults.all()) errors.Add(fault);
        // Copied rather than moved, because the economy loader on the next line still reads
        // rewards.data.
        content->rewardsEndGame = rewards.data;
        EconomyDataLoad economy = LoadEconomyData(dataDir, rewards.data.get());
        for (const DataFault& fault : economy.faults.all()) errors.Add(fault);
        content->shop = economy.shop;
        content->skinColours = economy.skins;
        content->luckyWheel = economy.wheel;
    }
    {
        DataChestKeyLoad chests =
            LoadDataChestKeyFile((std::filesystem::path(dataDir) / kChestsFile).string(), kChestsFile);
        for (const DataFault& fault : chests.faults.all()) errors.Add(fault);
        content->chests = chests.data;
    }
    {
        DataNotificationLoad texts = LoadDataNotificationFile((std::filesystem::path(dataDir) / kNotificationTextsFile).string());
        for (const DataFault& fault : texts.faults.all()) errors.Add(fault);
        content->notifications = std::move(texts.data);
    }
    // Counts mean something only for cleanly read groups: a skipped entry would make its group
    // look one short and add a misleading fault.
    if (errors.empty()) CheckSceneList(*content, errors);
    if (!errors.empty()) return nullptr;
    // Comes after the last check, so the templates are built from a catalogue and tuning that
    // raised no faults.
    FillSegmentTemplates(content->segments, content->dataGame);
    return content;
}

}  // namespace vexaroo
