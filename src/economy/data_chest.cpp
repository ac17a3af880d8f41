/*
 * Turns the chest settings' JSON, from text or from a file, into a DataChestKey, with Read as the
 * shared checking step, and works out which levels carry a key.
 */
#include "economy/data_chest.hpp"

#include <nlohmann/json.hpp>

namespace vexaroo {
namespace {

void Read(const nlohmann::json& root, std::string_view file, DataChestKeyLoad& out) {
    JsonFields read(std::string(file), out.faults);
    if (!root.is_object()) return read.Fault("(file)", root, "must be one JSON object");
    auto data = std::make_shared<DataChestKey>();
    read.Int(root, "NumberChest", "", data->NumberChest, 1, DataChestKey::kMaxChests);
    read.Int(root, "LevelsWithKeyPercent", "", data->LevelsWithKeyPercent, 0, 100);
    // A single fault leaves data null, so no half-read settings get out.
    if (out.faults.empty()) out.data = std::move(data);
}

// ceil(level * percent / 100) without overflow for any int level.
long long KeysUpTo(long long level, long long percent) { return (level * percent + 99) / 100; }

}  // namespace

bool DataChestKey::LevelHasKey(int displayLevel, int percent) {
    if (displayLevel < 1 || percent <= 0) return false;
    if (percent >= 100) return true;
    // A level has a key when the rounded-up running total grows at it. At 30 percent the totals
    // for levels 1 to 4 are 1, 1, 1, 2, so levels 1 and 4 have one.
    return KeysUpTo(displayLevel, percent) > KeysUpTo(displayLevel - 1LL, percent);
}

DataChestKeyLoad ParseDataChestKey(std::string_view jsonText, std::string_view fileLabel) {
    DataChestKeyLoad out;
    if (auto root = ParseJsonDocument(jsonText, fileLabel, out.faults)) Read(*root, fileLabel, out);
    return out;
}

DataChestKeyLoad LoadDataChestKeyFile(const std::string& path, std::string_view fileLabel) {
    DataChestKeyLoad out;
    if (auto root = ReadJsonFile(path, fileLabel, out.faults)) Read(*root, fileLabel, out);
    return out;
}

}  // namespace vexaroo
