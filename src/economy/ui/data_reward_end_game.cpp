/*
 * Turns the reward track's JSON, from text or from a file, into a checked list of rewards. Both
 * entry points parse to a root value, let a TrackReader walk it if there is one, and turn the
 * collected faults into messages last. A wrong overall shape stops the reading at once, while a
 * bad entry does not, so one load can report faults from many entries.
 */
#include "economy/ui/data_reward_end_game.hpp"

#include <nlohmann/json.hpp>

#include "foundation/json_fields.hpp"

namespace vexaroo {
namespace {

using nlohmann::json;

class TrackReader {
public:
    // The field reader writes into the result's own fault list, which is why Read can judge the
    // whole track by that list at the end.
    TrackReader(std::string_view file, DataRewardEndGameLoad& out) : read_(std::string(file), out.faults), out_(out) {}

    void Read(const json& root) {
        if (!root.is_object()) return Fault("(file)", Shown(root), "the reward track must be one JSON object");
        auto list = root.find("Datas");
        if (list == root.end()) return Fault("Datas", "missing", "the file must list its rewards under \"Datas\"");
        if (!list->is_array()) return Fault("Datas", Shown(*list), "must be a list of rewards");
        // Checked before any entry is read, so an oversized list gives this one fault instead of
        // thousands.
        if (list->size() > kMaxRewards)
            return Fault("Datas", std::to_string(list->size()) + " rewards", "must hold at most 1000 rewards");
        if (list->empty()) return Fault("Datas", "[]", "must hold at least one reward (the track starts over after its last)");
        // Filled apart from the result and handed over only at the end: one bad entry among ten
        // leaves the result's data null, though all ten were read.
        auto data = std::make_shared<DataRewardEndGame>();
        for (std::size_t i = 0; i < list->size(); ++i) ReadEntry((*list)[i], "Datas[" + std::to_string(i) + "]", *data);
        if (out_.faults.empty()) out_.data = std::move(data);
    }

    void Fault(std::string_view field, std::string_view value, std::string_view rule) {
        read_.Fault(field, std::string(value), rule);
    }

private:
    static constexpr std::size_t kMaxRewards = 1000;
    static std::string Shown(const json& value) { return ShownValue(value); }

    void ReadEntry(const json& e, const std::string& at, DataRewardEndGame& data) {
        if (!e.is_object()) return Fault(at, Shown(e), "a reward is an object with Type, Id, NumberWin, NumberCoinReplace");
        RewardEndGame reward;
        auto type = e.find("Type");
        if (type == e.end()) {
            // A missing Type gets its own message; a value that is not text and an unknown name
            // both end in the last branch with the same rule.
            Fault(at + ".Type", "missing", "must name the equipment kind: SKIN, PET, HAT or SKILL");
        } else if (auto kind = type->is_string() ? EnumFromName<TypeEquipment>(type->get<std::string>())
                                                 : std::optional<TypeEquipment>{}) {
            reward.Type = *kind;
        } else {
            Fault(at + ".Type", Shown(*type), "must be SKIN, PET, HAT or SKILL");
        }
        ReadInt(e, at, "Id", 0, 10'000, reward.Id, "an item id of the shop");
        ReadInt(e, at, "NumberWin", 1, 1'000, reward.NumberWin, "wins to earn it");
        ReadInt(e, at, "NumberCoinReplace", 0, 1'000'000, reward.NumberCoinReplace, "coins paid when the item is owned");
        // An entry with faults is added too; the fault already recorded keeps the track from being
        // handed over.
        data.Datas.push_back(reward);
    }

    // Reports a refused number with its full path and reason: a NumberWin of 0 in the third entry
    // is below the minimum of 1 and is reported under "Datas[2].NumberWin".
    void ReadInt(const json& e, const std::string& at, const char* key, int min, int max, int& out, std::string_view why) {
        auto it = e.find(key);
        const std::string field = at + "." + key;
        const std::string rule = WholeNumberRule(min, max) + " (" + std::string(why) + ")";
        if (it == e.end()) return Fault(field, "missing", rule);
        DataFaults refused;  // the reader's own wording would drop the why
        JsonFields check(read_.file(), refused);
        // What IntValue records goes into the scratch list and is dropped on return; only its
        // false result leads to a fault in the load.
        if (!check.IntValue(*it, field, out, min, max)) Fault(field, Shown(*it), rule);
    }

    JsonFields read_;
    DataRewardEndGameLoad& out_;
};

}  // namespace

DataRewardEndGameLoad ParseDataRewardEndGame(std::string_view jsonText, std::string_view fileLabel) {
    DataRewardEndGameLoad out;
    if (std::optional<json> root = ParseJsonDocument(jsonText, fileLabel, out.faults)) TrackReader(fileLabel, out).Read(*root);
    // ok() looks at errors alone, so the messages must be made after the last fault is recorded.
    out.errors = out.faults.Messages();
    return out;
}

DataRewardEndGameLoad LoadDataRewardEndGameFile(const std::string& path) {
    DataRewardEndGameLoad out;
    if (std::optional<json> root = ReadJsonFile(path, path, out.faults)) TrackReader(path, out).Read(*root);
    out.errors = out.faults.Messages();
    return out;
}

}  // namespace vexaroo
