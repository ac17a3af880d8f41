// Anything validate accepts, the game plays: designer data pushed to the edges of what validation allows
// passes validation, and the autopilot plays the first level of it to its end (a win or a loss) through
// the input path, headless, to a win.
#include "../game/game_host_fixture.hpp"

#include <fstream>
#include <functional>

#include "content/autopilot.hpp"
#include "content/content_validation.hpp"
#include "content/game_content.hpp"
#include "economy/data_level.hpp"
#include "engine/prefs/prefs_location.hpp"
#include "engine/prefs/sqlite_pref_store.hpp"

namespace vexaroo {
namespace {

namespace fs = std::filesystem;
using J = nlohmann::json;

struct EdgeCase {
    const char* what;
    std::function<void(J& tuning, J& segments, J& levels)> edit;
    int displayLevel = 1;  // display level 1 resets the speeds: a case about speeds plays level 2
};

void EachTemplate(J& segments, const std::function<void(J&)>& edit) {
    for (const char* list : {"ListMapTrap1", "ListMapTrap2"})
        for (J& plan : segments[list]) edit(plan);
}
// Every level draws every template, so the first level meets whatever a case changed.
void EveryTemplate(J& segments, J& levels) {
    for (const char* group : {"bonus", "tutorial", "normal"})
        for (J& level : levels[group])
            level["numberTrap"] = segments[level.value("numberPlayer", 1) == 2 ? "ListMapTrap2" : "ListMapTrap1"].size();
}

const EdgeCase kEdges[] = {
    {"walls of the most pieces",
     [](J&, J& s, J& l) {
         EachTemplate(s, [](J& p) {
             if (p.contains("wall")) p["wall"] = {{"columns", 16}, {"rows", 16}, {"pieceHeight", 0.5}};
         });
         EveryTemplate(s, l);
     }},
    {"the most enemies",
     [](J&, J& s, J& l) {
         EachTemplate(s, [](J& p) { if (p.contains("enemies")) p["enemies"]["count"] = 32; });
         EveryTemplate(s, l);
     }},
    {"the longest segments",
     [](J& t, J& s, J& l) {
         t["SpaceBetween2Map"] = 1000;
         t["SpaceEnermy"] = 1000;
         EveryTemplate(s, l);
     }},
    // The climb ends where the designer put the exit, which moves up with the wall.
    {"the highest wall",
     [](J& t, J& s, J& l) {
         t["SpaceHighWall"] = 100;
         EachTemplate(s, [](J& p) {
             if (p.value("idTrap", 0) != 2) return;
             p["exit"]["center"][1] = 101;
             p["exit"]["landing"][1] = 100;
         });
         EveryTemplate(s, l);
     }},
    {"every level against the bot",
     [](J&, J& s, J& l) {
         for (const char* group : {"bonus", "tutorial", "normal"})
             for (J& level : l[group]) level["numberPlayer"] = 2;
         EveryTemplate(s, l);
     }},
    {"the slowest runner",
     [](J& t, J& s, J& l) {
         t["BaseSpeed"] = 5;
         t["speedHero"] = 5;
         EveryTemplate(s, l);
     },
     2},
};

class ValidDataPlays : public testing_support::GameHostTest, public ::testing::WithParamInterface<EdgeCase> {
protected:
    testing_support::ScratchDir content, saved;

    J Load(const std::string& file) {
        std::ifstream in(fs::path(content.str()) / file);
        return J::parse(in);
    }
    void Save(const std::string& file, const J& j) { std::ofstream(fs::path(content.str()) / file) << j.dump(1); }
};

TEST_P(ValidDataPlays, AnExactHandWinsTheLevel) {
    fs::copy(DefaultDataDir(), content.str(), fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    J tuning = Load("data_game.json"), segments = Load("segments.json"), levels = Load("levels.json");
    GetParam().edit(tuning, segments, levels);
    Save("data_game.json", tuning);
    Save("segments.json", segments);
    Save("levels.json", levels);
    const ContentErrors errors = ValidateDataFolder(content.str());
    ASSERT_TRUE(errors.empty()) << errors.first().ToString();

    HostOptions options;
    options.contentDir = content.str();
    options.dataDir = saved.str();
    options.seed = 3;
    if (GetParam().displayLevel != 1) {
        engine::SqlitePrefStore store((fs::path(saved.str()) / engine::kPrefsFileName).string());
        store.SetString("DataLevel", ToJsonText(DataLevel{GetParam().displayLevel, LevelType::NormalLevel,
                                                          GetParam().displayLevel, false}));
    }
    Start(options);
    auto& pilot = host->world().CreateObject("Autopilot").AddComponent<Autopilot>();
    pilot.input = &host->input();
    pilot.skill = 1.0f;
    pilot.seed = 3;
    host->world().DontDestroyOnLoad(pilot.gameObject());
    // Eight 1000 m segments at the base speed are the longest level here: a few minutes of game time.
    ASSERT_TRUE(FramesUntil([&] { return !Events("level_end").empty(); }, 60 * 60 * 10));
    EXPECT_EQ(Events("level_end")[0].value("displayLevel", 0), GetParam().displayLevel);
    // The exact hand takes every right hero: data at the limits is hard, never unwinnable.
    EXPECT_EQ(Events("level_end")[0].value("result", ""), "Win");
    EXPECT_TRUE(Events("runner_off_track").empty()) << Events("runner_off_track")[0].dump();
}

INSTANTIATE_TEST_SUITE_P(AtTheLimits, ValidDataPlays, ::testing::ValuesIn(kEdges),
                         [](const ::testing::TestParamInfo<EdgeCase>& info) {
                             std::string name = info.param.what;
                             for (char& ch : name)
                                 if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                             return name;
                         });

}  // namespace
}  // namespace vexaroo
