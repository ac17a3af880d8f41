#pragma once
// The fuzz targets of every loader that reads outside input: designer data, the sound table, the saved
// level record, the remote-config answer, the ads and reward-track files, the preference store and the
// economy's shop, lucky wheel and chest files.
// Each takes any bytes and must neither crash, hang, leak nor throw; a target that finds its own rule
// broken (a record that does not read back as written) aborts. The libFuzzer programs (fuzz_main.cpp,
// built by scripts/fuzz with clang) call these; the tests replay each target's seed corpus.
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace vexaroo::fuzz {

using Target = int (*)(const std::uint8_t* data, std::size_t size);

int DesignerData(const std::uint8_t* data, std::size_t size);
int SoundTable(const std::uint8_t* data, std::size_t size);
int LevelRecord(const std::uint8_t* data, std::size_t size);
int RemoteConfig(const std::uint8_t* data, std::size_t size);
int AdsConfig(const std::uint8_t* data, std::size_t size);
int RewardTrack(const std::uint8_t* data, std::size_t size);
int PrefStore(const std::uint8_t* data, std::size_t size);
int ShopData(const std::uint8_t* data, std::size_t size);
int LuckyWheel(const std::uint8_t* data, std::size_t size);
int ChestData(const std::uint8_t* data, std::size_t size);

struct NamedTarget {
    std::string_view name;  // also the seed corpus folder under fuzz/corpus
    Target run;
};
inline constexpr NamedTarget kTargets[] = {
    {"designer_data", DesignerData}, {"sound_table", SoundTable},   {"level_record", LevelRecord},
    {"remote_config", RemoteConfig}, {"ads_config", AdsConfig},     {"reward_track", RewardTrack},
    {"pref_store", PrefStore},       {"shop_data", ShopData},       {"lucky_wheel", LuckyWheel},
    {"chest_data", ChestData},
};

}  // namespace vexaroo::fuzz
