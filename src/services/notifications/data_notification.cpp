/*
 * Turns the reminder texts' JSON into a map from reminder kind to its titles and bodies,
 * collecting faults instead of stopping at the first. Parsing from text and loading from a file
 * differ only in how they obtain the document; both pass it to the same reader and then turn the
 * collected faults into messages. A kind reaches the map only when both of its lists are good, so
 * a result can hold usable entries and faults side by side.
 */
#include "services/notifications/data_notification.hpp"

#include <nlohmann/json.hpp>

#include "foundation/json_fields.hpp"

namespace vexaroo {

// The pointer refers into the map, so it is valid only while that entry and this object exist.
const DataNoti* DataNotification::Find(TypeNoti type) const {
    auto it = DictDataNoti.find(type);
    return it == DictDataNoti.end() ? nullptr : &it->second;
}

namespace {

// Far more than a reminder needs, small enough that a pasted book does not become one.
constexpr std::size_t kMaxTexts = 100;
constexpr std::size_t kMaxTextLength = 500;

void ReadTexts(const nlohmann::json& root, JsonFields& read, DataNotification& data) {
    if (!root.is_object()) return read.Fault("(root)", std::string(root.type_name()), "must be a JSON object");
    // Named, not a structured binding: clang 14 (the fuzz build) cannot capture bindings in a lambda.
    for (const auto& item : root.items()) {
        const std::string& key = item.key();
        const nlohmann::json& entry = item.value();
        TypeNoti type = TypeNoti::None;
        if (key == "Spin") type = TypeNoti::Spin;
        else if (key == "Open_App") type = TypeNoti::Open_App;
        else {
            read.Fault(key, std::string("(entry)"), "must be Spin or Open_App");
            continue;
        }
        if (!entry.is_object()) {
            read.Fault(key, entry, "must be an object with ListTitles and ListContents");
            continue;
        }
        DataNoti texts;
        // Shared by both lists: one bad text in either keeps the whole kind out of the map, yet
        // reading goes on so that later faults are reported too.
        bool ok = true;
        auto readList = [&](const char* name, std::vector<std::string>& into) {
            const nlohmann::json* list = read.List(entry, name, key, kMaxTexts);
            if (!list) {
                ok = false;
                return;
            }
            const std::string field = FieldOf(key, name);
            for (std::size_t i = 0; i < list->size(); ++i) {
                std::string text;
                // The index goes into the field name, so a fault points at the exact entry of the
                // list.
                if (!read.TextValue((*list)[i], FieldAt(field, i), text, kMaxTextLength)) {
                    ok = false;
                } else if (text.empty()) {
                    read.Fault(FieldAt(field, i), (*list)[i], "every entry must be a text that is not empty");
                    ok = false;
                } else {
                    into.push_back(std::move(text));
                }
            }
            // The loop above never runs for an empty list, so it needs its own check to clear ok.
            if (list->empty()) {
                read.Fault(field, std::string("[]"), "must hold at least one text");
                ok = false;
            }
        };
        readList("ListTitles", texts.ListTitles);
        readList("ListContents", texts.ListContents);
        if (ok) data.DictDataNoti[type] = std::move(texts);
    }
    // Tests only that the key is present. A Spin entry that exists but is faulty was reported in
    // the loop and is not called missing as well.
    if (!root.contains("Spin"))
        read.Fault("Spin", std::string("missing"), "must exist: the lucky wheel's reminder takes its texts from it");
}

}  // namespace

DataNotificationLoad ParseDataNotification(std::string_view jsonText, std::string_view fileLabel) {
    DataNotificationLoad out;
    JsonFields read(std::string(fileLabel), out.faults);
    if (const std::optional<nlohmann::json> root = ParseJsonDocument(jsonText, fileLabel, out.faults))
        ReadTexts(*root, read, out.data);
    // Built last, once reading has added its faults; when the document itself could not be read,
    // data stays empty and only the faults tell why.
    out.errors = out.faults.Messages();
    return out;
}

DataNotificationLoad LoadDataNotificationFile(const std::string& path) {
    DataNotificationLoad out;
    JsonFields read(kNotificationTextsFile, out.faults);
    if (const std::optional<nlohmann::json> root = ReadJsonFile(path, kNotificationTextsFile, out.faults))
        ReadTexts(*root, read, out.data);
    out.errors = out.faults.Messages();
    return out;
}

}  // namespace vexaroo
