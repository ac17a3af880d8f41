#include "services/notifications/data_notification.hpp"

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

namespace vexaroo {

const DataNoti* DataNotification::Find(TypeNoti type) const {
    auto it = DictDataNoti.find(type);
    return it == DictDataNoti.end() ? nullptr : &it->second;
}

DataNotificationLoad ParseDataNotification(std::string_view jsonText, std::string_view fileLabel) {
    DataNotificationLoad out;
    const std::string file(fileLabel);
    auto fault = [&](const std::string& field, const std::string& value, const std::string& rule) {
        out.errors.push_back(file + ": " + field + " = " + value + ": " + rule);
    };
    const nlohmann::json root = nlohmann::json::parse(jsonText, nullptr, false);
    if (root.is_discarded()) {
        fault("(file)", "unparsable", "must be valid JSON");
        return out;
    }
    if (!root.is_object()) {
        fault("(root)", root.type_name(), "must be a JSON object");
        return out;
    }
    for (const auto& [key, entry] : root.items()) {
        TypeNoti type = TypeNoti::None;
        if (key == "Spin") type = TypeNoti::Spin;
        else if (key == "Open_App") type = TypeNoti::Open_App;
        else {
            fault(key, "(entry)", "must be Spin or Open_App");
            continue;
        }
        if (!entry.is_object()) {
            fault(key, entry.dump(), "must be an object with ListTitles and ListContents");
            continue;
        }
        DataNoti texts;
        bool ok = true;
        auto readList = [&](const char* name, std::vector<std::string>& into) {
            const auto it = entry.find(name);
            const std::string field = key + "." + name;
            if (it == entry.end() || !it->is_array()) {
                fault(field, it == entry.end() ? "(missing)" : it->dump(), "must be a list of texts");
                ok = false;
                return;
            }
            for (const auto& text : *it) {
                if (!text.is_string() || text.get<std::string>().empty()) {
                    fault(field, text.dump(), "every entry must be a text that is not empty");
                    ok = false;
                    return;
                }
                into.push_back(text.get<std::string>());
            }
            if (into.empty()) {
                fault(field, "[]", "must hold at least one text");
                ok = false;
            }
        };
        readList("ListTitles", texts.ListTitles);
        readList("ListContents", texts.ListContents);
        if (ok) out.data.DictDataNoti[type] = std::move(texts);
    }
    if (!root.contains("Spin")) fault("Spin", "(missing)", "must exist: the lucky wheel's reminder takes its texts from it");
    return out;
}

DataNotificationLoad LoadDataNotificationFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        DataNotificationLoad out;
        out.errors.push_back(std::string(kNotificationTextsFile) + ": (file) = missing: must exist in the data folder");
        return out;
    }
    std::stringstream text;
    text << in.rdbuf();
    return ParseDataNotification(text.str(), kNotificationTextsFile);
}

}  // namespace vexaroo
