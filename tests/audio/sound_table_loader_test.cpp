// The designer's clip table: the shipped file loads clean, and each kind of broken table gives one
// message that names the file, the field, the value and the rule, without ever throwing.
#include <fstream>
#include <functional>
#include <sstream>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "audio/sound_table_loader.hpp"
#include "engine/core/log.hpp"
#include "sound_test_support.hpp"

namespace {

using nlohmann::json;
using sound_test::SoundFixture;
using vexaroo::SoundManager;

// Feeds the shipped clip table and altered copies of it to the loader, then checks the parsed
// table, the error list, the log and what a SoundManager plays from it. ShippedTable parses the
// file anew for each test or case, which may then edit its copy and turn it back into text for
// ParseSoundTable. Faults come back as a list of messages beside a table that can still be
// applied, which the last test relies on. Expected clip names are mostly read from the same JSON,
// so renaming a shipped clip seldom needs a change here.
const std::string kShipped = std::string(VX_DATA_DIR) + "/sounds.json";

// Returns a new value on each call, so edits in one case never reach the next. A file that cannot
// be parsed throws, and gtest reports that as a failure.
json ShippedTable() {
    std::ifstream in(kShipped);
    return json::parse(in);
}

TEST(SoundTableLoaderTest, ShippedTableLoadsCleanWithEveryClipSet) {
    engine::ClipLibrary library;
    auto load = vexaroo::LoadSoundTableFile(kShipped, library);
    // gtest evaluates the streamed message only on failure, so front() is not called on the empty
    // list of a clean load.
    ASSERT_TRUE(load.ok()) << load.errors.front();
    const auto& d = load.table.soundData;
    for (const auto* clip : {&d.AudioClickBtn, &d.AudioFootStep, &d.AudioRevive, &d.AudioReward, &d.AudioSpinWheel,
                             &d.AudioWin, &d.AudioLobby, &d.AudioOverTime})
        ASSERT_TRUE(*clip);
    EXPECT_GE(d.AudioBgs.size(), 3u);
    EXPECT_FALSE(d.AudioImpact.empty());
    // These three have no entry under "players" because their clips come from soundData when they
    // play: AudioImpact, AudioWin and AudioFail.
    EXPECT_EQ(load.table.playerClips.size(), SoundManager::kDedicatedPlayerCount - 3)
        << "all but Body_impact, Win and fail_sting";
    // Every kind of failure has its sting.
    std::set<std::string> stings;
    // Counts just the kinds that have a clip set. Equal numbers are enough, as the loader rejects
    // kinds it does not know.
    for (const auto& [kind, clip] : d.AudioFail)
        if (clip) stings.insert(kind);
    EXPECT_EQ(stings.size(), std::size(vexaroo::kFailStingKinds));

    const json shipped = ShippedTable();
    // Equal sizes, together with the search for each name below, show that the library holds the
    // listed clips and nothing else.
    EXPECT_EQ(library.size(), shipped["clips"].size());
    for (const auto& clip : shipped["clips"]) {
        auto found = library.Find(clip["name"].get<std::string>());
        ASSERT_TRUE(found) << clip["name"];
        EXPECT_FLOAT_EQ(found->length, clip["length"].get<float>());
    }
}

TEST_F(SoundFixture, ShippedTableReachesTheManagersPlayers) {
    Boot();
    engine::ClipLibrary library;
    // Replaces the table that Boot gave the manager, so the names checked below must come from the
    // shipped file.
    ASSERT_TRUE(vexaroo::LoadSoundTableInto(*sound, kShipped, library));
    const json shipped = ShippedTable();
    sound->PlayCoin();
    EXPECT_EQ(Sounding(sound->coin), shipped["players"]["coin"]);
    sound->PlayFootStep();
    EXPECT_EQ(Sounding(sound->fxSoundFootStep), shipped["soundData"]["AudioFootStep"]);
    sound->PlayBGM(0);
    EXPECT_EQ(Sounding(sound->bgMusic), shipped["soundData"]["AudioBgs"][0]);
}

// `breakIt` edits the parsed table in place and must cause exactly one fault, because the test
// accepts exactly one message.
struct BrokenCase {
    const char* what;
    std::function<void(json&)> breakIt;
    // Every fragment must appear in the one message.
    std::vector<std::string> fragments;
};

TEST(SoundTableLoaderTest, EachFaultIsOneMessageNamingFileFieldValueAndRule) {
    // Some cases lean on the shipped file: removing a music track must leave "2 clips", so the
    // file needs exactly three. The misspelt names are added beside the correct ones and not put
    // in their place, since a missing AudioLobby would be a second fault. Enermy is the spelling
    // the table itself uses, so Enemy is the wrong one here.
    const BrokenCase cases[] = {
        {"entry names an unknown clip",
         [](json& t) { t["soundData"]["AudioRevive"] = "revive_v2"; },
         {"soundData.AudioRevive", "\"revive_v2\"", "must name a clip listed under \"clips\""}},
        {"entry missing",
         [](json& t) { t["soundData"].erase("AudioOverTime"); },
         {"soundData.AudioOverTime", "= missing", "must name a clip"}},
        {"entry not a name",
         [](json& t) { t["soundData"]["AudioWin"] = 7; },
         {"soundData.AudioWin", "= 7", "must name a clip"}},
        {"music track names an unknown clip",
         [](json& t) { t["soundData"]["AudioBgs"][2] = "race_c"; },
         {"soundData.AudioBgs[2]", "\"race_c\"", "must name a clip"}},
        {"too few music tracks",
         [](json& t) { t["soundData"]["AudioBgs"].erase(2); },
         {"soundData.AudioBgs", "2 clips", "at least 3 tracks"}},
        {"dedicated player names an unknown clip",
         [](json& t) { t["players"]["swim"] = "swim_v9"; },
         {"players.swim", "\"swim_v9\"", "must name a clip"}},
        {"player that takes its clip when played",
         [](json& t) { t["players"]["Win"] = t["soundData"]["AudioWin"]; },
         {"players.Win", "not a dedicated player with a clip of its own"}},
        {"misspelt table field",
         [](json& t) { t["soundData"]["AudioLoby"] = t["soundData"]["AudioLobby"]; },
         {"soundData.AudioLoby", "not a field of the clip table"}},
        {"clip without a length",
         [](json& t) { t["clips"].push_back({{"name", "spare"}}); },
         {"clips[", "].length", "= missing", "length in seconds above 0 and at most 3600"}},
        {"clip of ten hours",
         [](json& t) { t["clips"].push_back({{"name", "spare"}, {"length", 36000}}); },
         {"].length = 36000", "at most 3600"}},
        {"clip of zero length",
         [](json& t) { t["clips"].push_back({{"name", "spare"}, {"length", 0}}); },
         {"].length = 0", "length in seconds above 0"}},
        {"clip named twice",
         [](json& t) { t["clips"].push_back(t["clips"][0]); },
         {"].name", "clip names must be unique"}},
        {"players block missing",
         [](json& t) { t.erase("players"); },
         {"players = missing", "every dedicated player"}},
        {"failure sting of a misspelt kind",
         [](json& t) { t["soundData"]["AudioFail"]["Enemy"] = t["soundData"]["AudioFail"]["Enermy"]; },
         {"soundData.AudioFail.Enemy", "not a kind of failure"}},
        {"failure sting names an unknown clip",
         [](json& t) { t["soundData"]["AudioFail"]["Water"] = "splash_v2"; },
         {"soundData.AudioFail.Water", "\"splash_v2\"", "must name a clip"}},
        {"failure stings not a table",
         [](json& t) { t["soundData"]["AudioFail"] = json::array({"fail_splash"}); },
         {"soundData.AudioFail", "from a kind of failure to a clip"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        json table = ShippedTable();
        c.breakIt(table);
        // A new library per case, so that clips from an earlier parse cannot influence the result.
        engine::ClipLibrary library;
        vexaroo::SoundTableLoad load;
        // The path is only the name put in front of messages; the text to parse is the first
        // argument.
        ASSERT_NO_THROW(load = vexaroo::ParseSoundTable(table.dump(), "data/sounds.json", library));
        // The condition keeps the failure text from indexing an empty list when no error was
        // reported.
        ASSERT_EQ(load.errors.size(), 1u) << (load.errors.empty() ? "" : load.errors[0] + " | " + load.errors.back());
        const std::string& message = load.errors[0];
        // rfind from position 0 tests whether the message starts with the file name.
        EXPECT_EQ(message.rfind("data/sounds.json: ", 0), 0u) << message;
        for (const auto& fragment : c.fragments) EXPECT_NE(message.find(fragment), std::string::npos) << message;
    }
}

TEST(SoundTableLoaderTest, FilesThatAreNotATableFailWithOneMessage) {
    engine::ClipLibrary library;
    // Far beyond the limit of 32 levels. A parser that recursed once per level could run out of
    // stack, so the depth has to end in a message and not a crash.
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    // Byte positions count from 1 and point just past the text when it ends too early: {"clips": [
    // has 11 characters, so the fault is at byte 12, and the empty text fails at byte 1. 1e400 is
    // above the largest double, about 1.8e308.
    const struct {
        std::string text;
        const char* fragment;
    } cases[] = {
        {"", "(file) = unparsable at byte 1: must be valid JSON"},
        {"{\"clips\": [", "(file) = unparsable at byte 12: must be valid JSON"},
        {"{\"clips\": [{\"name\": \"a\", \"length\": 1e400}]}", "(file) = number overflow parsing '1e400': must be valid JSON"},
        {deep, "(file) = nested 100000 deep: must nest at most 32 lists and objects deep"},
        {"[1, 2]", "(file) = [1,2]: the clip table must be one JSON object"},
        {"null", "(file) = null: the clip table must be one JSON object"},
    };
    for (const auto& c : cases) {
        // Shortened because one of the texts is 200000 characters long.
        SCOPED_TRACE(c.text.substr(0, 40));
        vexaroo::SoundTableLoad load;
        ASSERT_NO_THROW(load = vexaroo::ParseSoundTable(c.text, "data/sounds.json", library));
        ASSERT_EQ(load.errors.size(), 1u);
        // The whole message is compared here, not fragments, so a change of wording in the loader
        // has to be repeated in this table.
        EXPECT_EQ(load.errors[0], std::string("data/sounds.json: ") + c.fragment);
    }
    // A file that cannot be opened is reported in the same form as a broken one, with its path in
    // front.
    auto missing = vexaroo::LoadSoundTableFile("/nonexistent/sounds.json", library);
    ASSERT_EQ(missing.errors.size(), 1u);
    EXPECT_EQ(missing.errors[0], "/nonexistent/sounds.json: (file) = missing: must be a readable file");
}

// The stings are optional, kind by kind: a table without them loads clean and a failure then plays
// its fall's sound alone; each kind plays its own sting on the one sting player.
TEST_F(SoundFixture, FailureStingsPlayByKindAndATableWithoutThemStillLoads) {
    Boot();
    json table = ShippedTable();
    engine::ClipLibrary library;
    auto load = vexaroo::ParseSoundTable(table.dump(), "data/sounds.json", library);
    ASSERT_TRUE(load.ok());
    sound->ApplyTable(load.table);
    for (std::string_view kind : vexaroo::kFailStingKinds) {
        SCOPED_TRACE(std::string(kind));
        sound->PlayFailSting(kind);
        // One player serves every kind, so its clip must change with each call.
        EXPECT_EQ(Sounding(sound->fail_sting), table["soundData"]["AudioFail"][std::string(kind)]);
    }
    // The loop has already played stings, so the checks below compare with this count and not with
    // zero.
    const auto before = Plays(sound->fail_sting);
    sound->PlayFailSting("None");
    EXPECT_EQ(Plays(sound->fail_sting), before) << "a kind with no sting plays nothing";

    table["soundData"].erase("AudioFail");
    engine::ClipLibrary bare;
    auto without = vexaroo::ParseSoundTable(table.dump(), "data/sounds.json", bare);
    EXPECT_TRUE(without.ok()) << (without.errors.empty() ? "" : without.errors[0]);
    sound->ApplyTable(without.table);
    sound->PlayFailSting("Water");
    // The manager held stings from the first table. An unchanged count shows that applying a table
    // without them also drops the old ones.
    EXPECT_EQ(Plays(sound->fail_sting), before);
}

TEST_F(SoundFixture, ABrokenEntrySilencesOnlyItsOwnSound) {
    engine::Log::SetEnabled(true);
    engine::Log::ClearRecords();
    json table = ShippedTable();
    // Two separate faults, one in each block of the table. The loader must go on after the first,
    // so two messages are expected.
    table["soundData"]["AudioLobby"] = "lobby_remix";
    table["players"]["coin"] = "coin_v2";
    engine::ClipLibrary library;
    auto load = vexaroo::ParseSoundTable(table.dump(), "data/sounds.json", library);
    EXPECT_EQ(load.errors.size(), 2u);
    // The parser writes its errors to the log itself, which is why logging is switched on and
    // cleared before the parse.
    EXPECT_TRUE(engine::Log::Contains("soundData.AudioLobby = \"lobby_remix\"", engine::LogLevel::Error));

    Boot();
    // The table is applied in spite of its errors. The two broken entries have no clip, so their
    // calls start nothing.
    sound->ApplyTable(load.table);
    sound->PlayFxSound(vexaroo::GameSound::Lobby);
    sound->PlayCoin();
    EXPECT_EQ(Plays(sound->bgMusic), 0u);
    EXPECT_EQ(Plays(sound->coin), 0u);
    // An entry that was not touched still plays its own clip from the same table.
    sound->PlayIce();
    EXPECT_EQ(Sounding(sound->ice), table["players"]["ice"]);
}

}  // namespace
