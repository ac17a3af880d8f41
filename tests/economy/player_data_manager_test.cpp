/*
 * Checks the player data manager against a recording in-memory store, covering key names,
 * defaults, value types and the order of writes. A table of keys drives the fresh-install and
 * write-then-read tests, while keys with side effects, such as unlock flags and the level record,
 * have tests of their own. Plain values are read from the store on each call, but the level record
 * is cached after a successful read, so tests that change the store directly expect different
 * results for the two. The fixture builds a new world, store and manager for each test.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "economy/player_data_fixture.hpp"
#include "economy/player_data_keys.hpp"
#include "engine/core/log.hpp"
#include "foundation/date_time.hpp"

namespace vexaroo {
namespace {

using testing::PlayerDataTest;
using Value = engine::MemoryPrefStore::Value;
using PDM = PlayerDataManager;

// The two overloads let table rows compare ints and flags as text; a bool picks the second one by
// exact match, so flags show as "true" or "false" and not as 1 or 0.
std::string Text(int v) { return std::to_string(v); }
std::string Text(bool v) { return v ? "true" : "false"; }

// One stored key: what it reads on a fresh install, and what its setter writes under the exact key text.
struct KeyRow {
    // The literal key text, spelled out instead of taken from the key constants, so that a changed
    // constant shows up as a failure.
    std::string key;
    std::function<std::string(PDM&)> read;
    // What read gives when the key is absent.
    std::string fresh;
    std::function<void(PDM&)> write;
    // The raw value in the store, which for flags is the integer 0 or 1.
    Value stored;
    std::string readBack;
};

const std::vector<KeyRow>& KeyTable() {
    // Each row writes a value that differs from its fresh one, so a setter that did nothing could
    // not pass the read-back. Skill id 0 works here because "nothing equipped" is -1, and the
    // daily video count can use 0 because its default is 3. A new key with a simple getter and
    // setter needs just a row here.
    static const std::vector<KeyRow> rows = {
        {"DataEquipSkinSKIN", [](PDM& d) { return Text(d.GetIdEquipSkin(TypeEquipment::SKIN)); }, "-1",
         [](PDM& d) { d.SetIdEquipSkin(TypeEquipment::SKIN, 4); }, 4, "4"},
        {"DataEquipSkinPET", [](PDM& d) { return Text(d.GetIdEquipSkin(TypeEquipment::PET)); }, "-1",
         [](PDM& d) { d.SetIdEquipSkin(TypeEquipment::PET, 2); }, 2, "2"},
        {"DataEquipSkinHAT", [](PDM& d) { return Text(d.GetIdEquipSkin(TypeEquipment::HAT)); }, "-1",
         [](PDM& d) { d.SetIdEquipSkin(TypeEquipment::HAT, 17); }, 17, "17"},
        {"DataEquipSkinSKILL", [](PDM& d) { return Text(d.GetIdEquipSkin(TypeEquipment::SKILL)); }, "-1",
         [](PDM& d) { d.SetIdEquipSkin(TypeEquipment::SKILL, 0); }, 0, "0"},
        {"DataNumberWatchVideoSKIN3", [](PDM& d) { return Text(d.GetNumberWatchVideoSkin(TypeEquipment::SKIN, 3)); },
         "0", [](PDM& d) { d.SetNumberWatchVideoSkin(TypeEquipment::SKIN, 3, 2); }, 2, "2"},
        {"DataNumberWatchVideoPET12", [](PDM& d) { return Text(d.GetNumberWatchVideoSkin(TypeEquipment::PET, 12)); },
         "0", [](PDM& d) { d.SetNumberWatchVideoSkin(TypeEquipment::PET, 12, 1); }, 1, "1"},
        {"DataNumberWatchVideoHAT0", [](PDM& d) { return Text(d.GetNumberWatchVideoSkin(TypeEquipment::HAT, 0)); },
         "0", [](PDM& d) { d.SetNumberWatchVideoSkin(TypeEquipment::HAT, 0, 5); }, 5, "5"},
        {"GOLD", [](PDM& d) { return Text(d.GetGold()); }, "0", [](PDM& d) { d.SetGold(250); }, 250, "250"},
        {"KEY", [](PDM& d) { return Text(d.GetKey()); }, "0", [](PDM& d) { d.SetKey(3); }, 3, "3"},
        {"CurrentRewardEndGame", [](PDM& d) { return Text(d.GetCurrentIndexRewardEndGame()); }, "0",
         [](PDM& d) { d.SetCurrentIndexRewardEndGame(6); }, 6, "6"},
        {"ProcessReceiveEndGame", [](PDM& d) { return Text(d.GetProcessReceiveRewardEndGame()); }, "0",
         [](PDM& d) { d.SetProcessReceiveRewardEndGame(2); }, 2, "2"},
        {"NumberWatchDailyVideo", [](PDM& d) { return Text(d.GetNumberWatchDailyVideo()); }, "3",
         [](PDM& d) { d.SetNumberWatchDailyVideo(0); }, 0, "0"},
        {"FreeSpin", [](PDM& d) { return Text(d.GetFreeSpin()); }, "true", [](PDM& d) { d.SetFreeSpin(false); }, 0,
         "false"},
        {"NumberWatchVideoSpin", [](PDM& d) { return Text(d.GetNumberWatchVideoSpin()); }, "0",
         [](PDM& d) { d.SetNumberWatchVideoSpin(9); }, 9, "9"},
        {"TimeSpinFreeWheel", [](PDM& d) { return d.GetTimeLoginSpinFreeWheel(); }, "",
         [](PDM& d) { d.SetTimeLoginSpinFreeWheel("03/07/2024 09:05:00"); }, std::string("03/07/2024 09:05:00"),
         "03/07/2024 09:05:00"},
        {"TimeLoginSpinVideo", [](PDM& d) { return d.GetTimeLoginSpinVideo(); }, "",
         [](PDM& d) { d.SetTimeLoginSpinVideo("12/31/2023 23:59:59"); }, std::string("12/31/2023 23:59:59"),
         "12/31/2023 23:59:59"},
        {"TimeLoginOpenGift", [](PDM& d) { return d.GetTimeLoginOpenGift(); }, "",
         [](PDM& d) { d.SetTimeLoginOpenGift("01/01/2025 00:00:00"); }, std::string("01/01/2025 00:00:00"),
         "01/01/2025 00:00:00"},
        {"SoundSetting", [](PDM& d) { return Text(d.GetSoundSetting()); }, "true",
         [](PDM& d) { d.SetSoundSetting(false); }, 0, "false"},
        {"MusicSetting", [](PDM& d) { return Text(d.GetMusicSetting()); }, "true",
         [](PDM& d) { d.SetMusicSetting(false); }, 0, "false"},
        {"showRate", [](PDM& d) { return Text(d.GetShowRate()); }, "false", [](PDM& d) { d.SetShowRate(true); }, 1,
         "true"},
    };
    return rows;
}

TEST_F(PlayerDataTest, FreshStoreReadsEveryDefaultAndWritesNothing) {
    for (const KeyRow& row : KeyTable()) EXPECT_EQ(row.read(*data), row.fresh) << row.key;
    // The highest level and the unlock flags are checked apart from the table, because their
    // values are written through setters that store more than one key.
    EXPECT_EQ(data->GetMaxLevelReached(), 1);
    for (auto type : {TypeEquipment::SKIN, TypeEquipment::PET, TypeEquipment::HAT, TypeEquipment::SKILL})
        for (int id : {0, 1, 7})
            EXPECT_FALSE(data->GetUnlockSkin(type, id)) << EnumName(type) << id;
    EXPECT_EQ(data->GetDataLevel(), DataLevel{});
    EXPECT_TRUE(store->writes.empty()) << "reading a default must not store it";
}

TEST_F(PlayerDataTest, EachSetterWritesOnlyItsExactKeyAndReadsItBack) {
    for (const KeyRow& row : KeyTable()) {
        // The store is emptied first and the write log second, so the count below covers this
        // row's setter alone.
        store->DeleteAll();
        store->writes.clear();
        row.write(*data);
        // Fatal on purpose: the message further down reads writes[0], which must exist. A count of
        // one also proves that the setter touched no second key.
        ASSERT_EQ(store->writes.size(), 1u) << row.key;
        const Value* v = store->Find(row.key);
        ASSERT_NE(v, nullptr) << "nothing under " << row.key << "; wrote " << store->writes[0];
        EXPECT_EQ(*v, row.stored) << row.key;
        EXPECT_EQ(row.read(*data), row.readBack) << row.key;
    }
}

TEST_F(PlayerDataTest, GettersReadTheStoreOnEveryCall) {
    // Another screen (or a restored backup) writing the store directly is seen at once.
    EXPECT_EQ(data->GetGold(), 0);
    // Goes around the manager, after it has already answered 0 for gold, so a cached balance would
    // still read 0 here.
    store->SetInt("GOLD", 40);
    store->SetInt("DataTypeSkinPET5", 1);
    EXPECT_EQ(data->GetGold(), 40);
    EXPECT_TRUE(data->GetUnlockSkin(TypeEquipment::PET, 5));
}

// How the flag-like keys read values other than the ones the game writes.
TEST_F(PlayerDataTest, StoredFlagValuesReadAsTheGameExpects) {
    struct Case {
        std::string key;
        int stored;
        std::function<bool(PDM&)> read;
        bool expected;
    };
    const auto freeSpin = [](PDM& d) { return d.GetFreeSpin(); };
    const auto sound = [](PDM& d) { return d.GetSoundSetting(); };
    const auto music = [](PDM& d) { return d.GetMusicSetting(); };
    const auto skin9 = [](PDM& d) { return d.GetUnlockSkin(TypeEquipment::SKIN, 9); };
    // The three kinds of flag differ on odd values: a free spin needs a value above 0, sound and
    // music need exactly 1, and an unlock accepts anything but 0. So a stored 2 means true for
    // FreeSpin and false for SoundSetting, and -1 is true for an unlock but false for FreeSpin.
    const std::vector<Case> cases = {
        {"FreeSpin", 2, freeSpin, true},        {"FreeSpin", 1, freeSpin, true},
        {"FreeSpin", 0, freeSpin, false},       {"FreeSpin", -1, freeSpin, false},
        {"SoundSetting", 2, sound, false},      {"SoundSetting", 1, sound, true},
        {"SoundSetting", 0, sound, false},      {"MusicSetting", 2, music, false},
        {"MusicSetting", -1, music, false},     {"DataTypeSkinSKIN9", 2, skin9, true},
        {"DataTypeSkinSKIN9", -1, skin9, true}, {"DataTypeSkinSKIN9", 0, skin9, false},
    };
    for (const Case& c : cases) {
        store->SetInt(c.key, c.stored);
        EXPECT_EQ(c.read(*data), c.expected) << c.key << " = " << c.stored;
    }
}

TEST_F(PlayerDataTest, DailyVideoAllowanceDefaultsToTheDesignersValue) {
    // Changed after the manager was created, so the getter has to look at the member when it is
    // called.
    data->numberSpinDaily = 5;
    EXPECT_EQ(data->GetNumberWatchDailyVideo(), 5);
    data->SetNumberWatchDailyVideo(0);  // all used today: 0 must not fall back to the allowance
    EXPECT_EQ(data->GetNumberWatchDailyVideo(), 0);
}

TEST_F(PlayerDataTest, UnlockingHatThreeWritesTheFlagThenEquipsIt) {
    data->SetUnlockSkin(TypeEquipment::HAT, 3);
    // Unlocking is two writes in a fixed order: the flag comes first, so the equipped id does not
    // name a skin whose flag is still missing.
    EXPECT_EQ(store->writes, (std::vector<std::string>{"DataTypeSkinHAT3=1", "DataEquipSkinHAT=3"}));
    EXPECT_TRUE(data->GetUnlockSkin(TypeEquipment::HAT, 3));
    EXPECT_EQ(data->GetIdEquipSkin(TypeEquipment::HAT), 3);
    // Id 3 uses "DataTypeSkinHAT3" and id 30 uses "DataTypeSkinHAT30"; the lookup has to match the
    // whole key.
    EXPECT_FALSE(data->GetUnlockSkin(TypeEquipment::HAT, 30)) << "ids must not share a key prefix";
    EXPECT_FALSE(data->GetUnlockSkin(TypeEquipment::SKIN, 3));
}

TEST_F(PlayerDataTest, PerItemKeysJoinPrefixKindNameAndId) {
    struct Case {
        TypeEquipment type;
        int id;
        const char* unlock;
        const char* video;
    };
    const Case cases[] = {
        {TypeEquipment::SKIN, 0, "DataTypeSkinSKIN0", "DataNumberWatchVideoSKIN0"},
        {TypeEquipment::PET, 5, "DataTypeSkinPET5", "DataNumberWatchVideoPET5"},
        {TypeEquipment::HAT, 17, "DataTypeSkinHAT17", "DataNumberWatchVideoHAT17"},
        {TypeEquipment::SKILL, 123, "DataTypeSkinSKILL123", "DataNumberWatchVideoSKILL123"},
        {TypeEquipment::SKILL, -1, "DataTypeSkinSKILL-1", "DataNumberWatchVideoSKILL-1"},
    };
    // The id is appended in plain decimal with no separator or padding, so SKILL with 123 ends in
    // "SKILL123" and -1 keeps its sign.
    for (const Case& c : cases) {
        store->DeleteAll();
        data->SetUnlockSkin(c.type, c.id);
        data->SetNumberWatchVideoSkin(c.type, c.id, 2);
        EXPECT_EQ(store->GetInt(c.unlock), 1) << c.unlock;
        EXPECT_EQ(store->GetInt(c.video), 2) << c.video;
        // The equipped id is the third entry, a side effect of unlocking; its key holds the kind
        // but no item id.
        EXPECT_EQ(store->size(), 3u) << "unlock flag, equipped id, video count";
    }
    // 9 is no equipment kind, so there is no name to build a key from and the getter throws
    // instead of reading a made-up key.
    EXPECT_THROW(data->GetIdEquipSkin(static_cast<TypeEquipment>(9)), std::out_of_range);
}

TEST_F(PlayerDataTest, StoringALevelRaisesTheHighestLevelOnlyUpwards) {
    struct Case {
        int storedMax;  // 0: absent
        int level;
        int expected;
    };
    // With 9 stored, level 5 leaves 9, level 12 raises it to 12 and an equal level changes
    // nothing. With the key absent, level 3 gives 3, and level 1 reads as 1.
    for (const Case c : {Case{9, 5, 9}, Case{9, 12, 12}, Case{9, 9, 9}, Case{0, 1, 1}, Case{0, 3, 3}}) {
        store->DeleteAll();
        if (c.storedMax) store->SetInt("DataMaxLevelReached", c.storedMax);
        // The display level is 20 throughout, above each expected result, so using it in place of
        // the level would fail.
        data->SetDataLevel(DataLevel{c.level, LevelType::NormalLevel, 20, false});
        EXPECT_EQ(data->GetMaxLevelReached(), c.expected) << c.storedMax << " then level " << c.level;
    }
}

TEST_F(PlayerDataTest, StoringALevelWritesTheRecordBeforeTheHighestLevel) {
    data->SetDataLevel(DataLevel{12, LevelType::Tutorial, 14, true});
    // The full JSON text goes out before the highest level, and both are written within the one
    // call.
    EXPECT_EQ(store->writes,
              (std::vector<std::string>{
                  R"(DataLevel={"level":12,"levelType":1,"displayLevel":14,"isKeyCollected":true})",
                  "DataMaxLevelReached=12"}));
}

TEST_F(PlayerDataTest, LevelRecordIsReadOnceAndThenCached) {
    store->SetString("DataLevel", R"({"level":4,"levelType":0,"displayLevel":9,"isKeyCollected":false})");
    const DataLevel first = data->GetDataLevel();
    EXPECT_EQ(first, (DataLevel{4, LevelType::Bonus, 9, false}));
    // Written behind the manager's back: the first read has filled the cache, so level 8 must not
    // show up.
    store->SetString("DataLevel", R"({"level":8})");
    EXPECT_EQ(data->GetDataLevel(), first);

    // Saving through the manager does replace the cached record, so the next read gives level 5
    // and not the earlier 4.
    data->SetDataLevel(DataLevel{5, LevelType::NormalLevel, 10, false});
    EXPECT_EQ(data->GetDataLevel(), (DataLevel{5, LevelType::NormalLevel, 10, false}));
}

// The game manager keeps the record it was handed and advances it in place before saving it.
TEST_F(PlayerDataTest, HandedOutLevelRecordIsTheCacheItself) {
    // Taken by reference, because a copy would lose the link to the cache that this test is about.
    DataLevel& held = data->GetDataLevel();
    held.displayLevel += 1;
    held.isKeyCollected = false;
    // The argument is the cache itself, so SetDataLevel has to cope with being handed its own
    // record. The display level went from the default 1 to 2, and that is what gets stored.
    data->SetDataLevel(held);
    EXPECT_EQ(&data->GetDataLevel(), &held);
    EXPECT_EQ(store->GetString("DataLevel"),
              R"({"level":1,"levelType":2,"displayLevel":2,"isKeyCollected":false})");

    data->SetDataLevel(DataLevel{3, LevelType::Bonus, 7, false});  // a record from elsewhere
    // The new values are copied into the existing cache object, so a reference handed out earlier
    // stays valid and shows them.
    EXPECT_EQ(held, (DataLevel{3, LevelType::Bonus, 7, false}));
}

TEST_F(PlayerDataTest, UnreadableStoredLevelGivesADefaultRecordWithoutCachingIt) {
    engine::Log::SetEnabled(true);
    engine::Log::ClearRecords();
    // Level 7 on its own would be fine, but kind 42 is out of range and the whole record is
    // dropped, so the result has level 1 and not 7.
    store->SetString("DataLevel", "{\"level\": 7, \"levelType\": 42}");
    EXPECT_EQ(data->GetDataLevel(), DataLevel{});
    EXPECT_TRUE(engine::Log::Contains("DataLevel", engine::LogLevel::Warning));

    // Not cached: once good text is there (say, restored), it is read.
    store->SetString("DataLevel", R"({"level":7,"levelType":2,"displayLevel":11,"isKeyCollected":false})");
    EXPECT_EQ(data->GetDataLevel().displayLevel, 11);
}

TEST_F(PlayerDataTest, TimestampsReadAsMomentsAndNeverThrowOnBadText) {
    // The month comes before the day in the stored text: this moment is 7 March, written as
    // 03/07/2024.
    const LocalDateTime moment{2024, 3, 7, 9, 5, 0};
    data->SetTimeLoginSpinFreeWheel(FormatDateTime(moment));
    EXPECT_EQ(data->GetTimestamp(PlayerDataKeys::TimeSpinFreeWheel), moment);

    EXPECT_EQ(data->GetTimestamp(PlayerDataKeys::TimeLoginSpinVideo), std::nullopt) << "absent";
    // Some of these have the right shape but name no real moment, such as month 13 or 30 February,
    // so matching the pattern is not enough.
    for (const char* bad : {"", "yesterday", "13/45/2024 99:00:00", "02/30/2023 10:00:00", "\xff\xfe"}) {
        data->SetTimeLoginSpinVideo(bad);
        EXPECT_EQ(data->GetTimestamp(PlayerDataKeys::TimeLoginSpinVideo), std::nullopt) << bad;
    }
    store->SetInt(PlayerDataKeys::TimeLoginOpenGift, 5);  // wrong type reads as absent
    EXPECT_EQ(data->GetTimestamp(PlayerDataKeys::TimeLoginOpenGift), std::nullopt);
}

}  // namespace
}  // namespace vexaroo
