#include "content/game_content.hpp"

#include "audio/sound_table_loader.hpp"
#include "content/content_validation.hpp"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace vexaroo {
namespace {

std::optional<nlohmann::json> ReadJson(const std::string& dir, const std::string& file, ContentErrors& errors,
                                       bool required = true) {
    const std::filesystem::path path = std::filesystem::path(dir) / file;
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        if (required) errors.Add(file, "(file)", "missing", "must exist in the data folder " + dir);
        return std::nullopt;
    }
    std::stringstream text;
    text << in.rdbuf();
    nlohmann::json j = nlohmann::json::parse(text.str(), nullptr, false);
    if (j.is_discarded()) {
        errors.Add(file, "(file)", "unparsable", "must be valid JSON");
        return std::nullopt;
    }
    if (!j.is_object()) {
        errors.Add(file, "(root)", j.type_name(), "must be a JSON object");
        return std::nullopt;
    }
    return j;
}

// Reads an optional member of a given JSON type into out, or records an error.
template <class T>
void ReadField(const nlohmann::json& obj, const char* key, T& out, const std::string& file, const std::string& path,
               ContentErrors& errors) {
    auto it = obj.find(key);
    if (it == obj.end()) return;  // default stays
    try {
        out = it->template get<T>();
    } catch (const nlohmann::json::exception&) {
        errors.Add(file, path + key, it->dump(), "has the wrong type");
    }
}

void CheckRange(int value, int lo, int hi, const std::string& file, const std::string& field, ContentErrors& errors) {
    if (value < lo || value > hi)
        errors.Add(file, field, std::to_string(value),
                   "must be between " + std::to_string(lo) + " and " + std::to_string(hi));
}

void LoadLevelGroup(const nlohmann::json& root, const char* group, std::vector<LevelSceneData>& out,
                    ContentErrors& errors) {
    const std::string file = "levels.json";
    auto it = root.find(group);
    if (it == root.end()) return;
    if (!it->is_array()) {
        errors.Add(file, group, it->dump(), "must be a list of levels");
        return;
    }
    for (std::size_t i = 0; i < it->size(); ++i) {
        const nlohmann::json& e = (*it)[i];
        const std::string path = std::string(group) + "[" + std::to_string(i) + "].";
        if (!e.is_object()) {
            errors.Add(file, path.substr(0, path.size() - 1), e.dump(), "must be an object");
            continue;
        }
        LevelSceneData level;
        level.name = std::string(group) + " " + std::to_string(i);
        ReadField(e, "name", level.name, file, path, errors);
        ReadField(e, "numberPlayer", level.numberPlayer, file, path, errors);
        ReadField(e, "numberTrap", level.numberTrap, file, path, errors);
        ReadField(e, "isTutorial", level.isTutorial, file, path, errors);
        ReadField(e, "groundHue", level.groundHue, file, path, errors);
        if (level.numberPlayer != 1 && level.numberPlayer != 2 && level.numberPlayer != -1)
            errors.Add(file, path + "numberPlayer", std::to_string(level.numberPlayer), "must be 1, 2 or -1");
        CheckRange(level.numberTrap, 0, 50, file, path + "numberTrap", errors);
        out.push_back(std::move(level));
    }
}

void LoadMaster(const nlohmann::json& j, MasterSceneData& m, ContentErrors& errors) {
    const std::string file = "master.json";
    ReadField(j, "bonusStartIndex", m.bonusStartIndex, file, "", errors);
    ReadField(j, "tutorialStartIndex", m.tutorialStartIndex, file, "", errors);
    ReadField(j, "levelStartIndex", m.levelStartIndex, file, "", errors);
    ReadField(j, "loopLevelMin", m.loopLevelMin, file, "", errors);
    ReadField(j, "rate_2Player", m.rate_2Player, file, "", errors);
    ReadField(j, "Number_Add_Rate", m.Number_Add_Rate, file, "", errors);
    ReadField(j, "backgrounds", m.backgrounds, file, "", errors);
    ReadField(j, "groundTextures", m.groundTextures, file, "", errors);
    ReadField(j, "skyColors", m.skyColors, file, "", errors);
    if (auto it = j.find("rateLevel"); it != j.end()) {
        try {
            m.rateLevel = it->get<DataRateLevel>();
        } catch (const nlohmann::json::exception&) {
            errors.Add(file, "rateLevel", it->dump(), "must be an object of whole numbers and a flag");
        }
    }
    CheckRange(m.rate_2Player, 0, 100, file, "rate_2Player", errors);
    CheckRange(m.Number_Add_Rate, 0, 100, file, "Number_Add_Rate", errors);
    if (m.backgrounds.empty()) errors.Add(file, "backgrounds", "[]", "must list at least one picture");
    if (m.skyColors.empty()) errors.Add(file, "skyColors", "[]", "must list at least one colour");
    if (!(m.bonusStartIndex >= 1 && m.bonusStartIndex <= m.tutorialStartIndex &&
          m.tutorialStartIndex <= m.levelStartIndex))
        errors.Add(file, "bonusStartIndex/tutorialStartIndex/levelStartIndex",
                   std::to_string(m.bonusStartIndex) + "/" + std::to_string(m.tutorialStartIndex) + "/" +
                       std::to_string(m.levelStartIndex),
                   "must satisfy 1 <= bonus <= tutorial <= level");
}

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
    if (normal < m.loopLevelMin + 2)
        errors.Add(file, "normal", std::to_string(normal) + " levels",
                   "must hold at least loopLevelMin + 2 = " + std::to_string(m.loopLevelMin + 2) +
                       " levels (level 0 first) so the loop of levels has two levels");
}

}  // namespace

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

std::string DefaultDataDir() {
#ifdef VX_INSTALLED_DATA_DIR
    // Installed: the executable sits in PREFIX/bin and the data in PREFIX/share/vexaroo/data.
    std::error_code error;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", error);
    if (!error) {
        const std::filesystem::path installed = exe.parent_path().parent_path() / VX_INSTALLED_DATA_DIR;
        if (std::filesystem::exists(installed / "master.json", error)) return installed.string();
    }
#endif
#ifdef VX_DATA_DIR
    return VX_DATA_DIR;
#else
    return "data";
#endif
}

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
        for (DataGameIssue& issue : ReadDataGame(*tuning, content->dataGame))
            errors.Add("data_game.json", std::move(issue.field), std::move(issue.value), std::move(issue.rule));
        ValidateTuning(content->dataGame, errors);
    }
    if (auto segments = ReadJson(dataDir, "segments.json", errors)) {
        ParseSegmentCatalog(*segments, content->segments, errors);
        ValidateSegments(content->segments, content->dataGame, errors);
        ValidateLevelTracks(content->levels, content->segments, errors);
    }
    if (auto remote = ReadJson(dataDir, "remote_config.json", errors, false)) content->remoteConfigDefaults = *remote;
    {
        SoundTableLoad sounds = LoadSoundTableFile((std::filesystem::path(dataDir) / "sounds.json").string(), content->clips);
        for (std::string& message : sounds.errors) errors.AddMessage(std::move(message));
        content->sounds = std::move(sounds.table);
    }
    {
        AdsConfigLoad ads = LoadAdsConfigFile((std::filesystem::path(dataDir) / "ads.json").string());
        for (std::string& message : ads.errors) errors.AddMessage(std::move(message));
        content->ads = std::move(ads.config);
    }
    {
        auto rewards = LoadDataRewardEndGameFile((std::filesystem::path(dataDir) / kRewardsEndGameFile).string());
        for (auto& message : rewards.errors) errors.AddMessage(std::move(message));
        content->rewardsEndGame = rewards.data;
        EconomyDataLoad economy = LoadEconomyData(dataDir, rewards.data.get());
        for (auto& message : economy.errors) errors.AddMessage(std::move(message));
        content->shop = economy.shop;
        content->skinColours = economy.skins;
        content->luckyWheel = economy.wheel;
    }
    {
        DataNotificationLoad texts = LoadDataNotificationFile((std::filesystem::path(dataDir) / kNotificationTextsFile).string());
        for (std::string& message : texts.errors) errors.AddMessage(std::move(message));
        content->notifications = std::move(texts.data);
    }
    if (errors.empty()) CheckSceneList(*content, errors);
    if (!errors.empty()) return nullptr;
    FillSegmentTemplates(content->segments, content->dataGame);
    return content;
}

}  // namespace vexaroo
