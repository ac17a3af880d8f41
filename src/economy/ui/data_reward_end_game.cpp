#include "economy/ui/data_reward_end_game.hpp"

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

namespace vexaroo {
namespace {

using nlohmann::json;

class TrackReader {
public:
    TrackReader(std::string_view file, DataRewardEndGameLoad& out) : file_(file), out_(out) {}

    void Read(const json& root) {
        if (!root.is_object()) return Fault("(file)", Shown(root), "the reward track must be one JSON object");
        auto list = root.find("Datas");
        if (list == root.end()) return Fault("Datas", "(missing)", "the file must list its rewards under \"Datas\"");
        if (!list->is_array()) return Fault("Datas", Shown(*list), "must be a list of rewards");
        if (list->empty()) return Fault("Datas", "[]", "must hold at least one reward (the track starts over after its last)");
        auto data = std::make_shared<DataRewardEndGame>();
        for (std::size_t i = 0; i < list->size(); ++i) ReadEntry((*list)[i], "Datas[" + std::to_string(i) + "]", *data);
        if (out_.errors.empty()) out_.data = std::move(data);
    }

    void Fault(std::string_view field, std::string_view value, std::string_view rule) {
        std::string message;
        message.append(file_).append(": ").append(field).append(" = ").append(value).append(": ").append(rule);
        out_.errors.push_back(std::move(message));
    }

private:
    static std::string Shown(const json& value) {
        std::string text = value.dump();
        constexpr std::size_t kMax = 60;
        if (text.size() > kMax) text = text.substr(0, kMax) + "...";
        return text;
    }

    void ReadEntry(const json& e, const std::string& at, DataRewardEndGame& data) {
        if (!e.is_object()) return Fault(at, Shown(e), "a reward is an object with Type, Id, NumberWin, NumberCoinReplace");
        RewardEndGame reward;
        auto type = e.find("Type");
        if (type == e.end()) {
            Fault(at + ".Type", "(missing)", "must name the equipment kind: SKIN, PET, HAT or SKILL");
        } else if (auto kind = type->is_string() ? EnumFromName<TypeEquipment>(type->get<std::string>())
                                                 : std::optional<TypeEquipment>{}) {
            reward.Type = *kind;
        } else {
            Fault(at + ".Type", Shown(*type), "must be SKIN, PET, HAT or SKILL");
        }
        ReadInt(e, at, "Id", 0, reward.Id, "must be a whole number of 0 or more (an item id of the shop)");
        ReadInt(e, at, "NumberWin", 1, reward.NumberWin, "must be a whole number of 1 or more (wins to earn it)");
        ReadInt(e, at, "NumberCoinReplace", 0, reward.NumberCoinReplace,
                "must be a whole number of 0 or more (coins paid when the item is owned)");
        data.Datas.push_back(reward);
    }

    void ReadInt(const json& e, const std::string& at, const char* key, int min, int& out, std::string_view rule) {
        auto it = e.find(key);
        const std::string field = at + "." + key;
        if (it == e.end()) return Fault(field, "(missing)", rule);
        if (!it->is_number_integer()) return Fault(field, Shown(*it), rule);
        const auto value = it->get<long long>();
        if (value < min || value > 1'000'000'000) return Fault(field, Shown(*it), rule);
        out = static_cast<int>(value);
    }

    std::string_view file_;
    DataRewardEndGameLoad& out_;
};

}  // namespace

DataRewardEndGameLoad ParseDataRewardEndGame(std::string_view jsonText, std::string_view fileLabel) {
    DataRewardEndGameLoad out;
    TrackReader reader(fileLabel, out);
    const json root = json::parse(jsonText, nullptr, false);
    if (root.is_discarded()) {
        reader.Fault("(file)", "unparsable", "must be valid JSON");
        return out;
    }
    reader.Read(root);
    return out;
}

DataRewardEndGameLoad LoadDataRewardEndGameFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        DataRewardEndGameLoad out;
        out.errors.push_back(path + ": (file) = missing: the reward track file must exist");
        return out;
    }
    std::stringstream text;
    text << in.rdbuf();
    return ParseDataRewardEndGame(text.str(), path);
}

}  // namespace vexaroo
