#pragma once
// The reminders' texts, designer data (data/notifications.json): for each kind of reminder a list of
// titles and a list of bodies, one of each drawn at random per reminder.
//
//   { "Spin":     { "ListTitles": ["..."], "ListContents": ["..."] },
//     "Open_App": { "ListTitles": ["..."], "ListContents": ["..."] } }
//
// "Spin" is required (the lucky wheel's reminder, and the come-back reminder's fallback); "Open_App"
// is optional. Every list that is given must hold at least one text. A bad file never throws: each fault
// is one message "<file>: <field> = <value>: <rule>".
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/json_fields.hpp"
#include "foundation/vocabulary.hpp"

namespace vexaroo {

inline constexpr const char* kNotificationTextsFile = "notifications.json";

struct DataNoti {
    std::vector<std::string> ListTitles;
    std::vector<std::string> ListContents;
};

struct DataNotification {
    std::map<TypeNoti, DataNoti> DictDataNoti;
    // The entry of a kind, or null.
    const DataNoti* Find(TypeNoti type) const;
};

struct DataNotificationLoad {
    DataNotification data;
    DataFaults faults;
    std::vector<std::string> errors;  // the faults as messages
};

DataNotificationLoad ParseDataNotification(std::string_view jsonText, std::string_view fileLabel);
DataNotificationLoad LoadDataNotificationFile(const std::string& path);

}  // namespace vexaroo
