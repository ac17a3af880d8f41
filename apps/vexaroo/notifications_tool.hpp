#pragma once
// `vexaroo notifications --data-dir DIR [--now "yyyy-MM-dd HH:mm:ss"]`: the reminders the desktop's
// notification stand-in holds, one a line, after marking delivered those whose time has passed (at
// --now, or the system clock's now).
#include <iosfwd>
#include <optional>
#include <string>

#include "foundation/date_time.hpp"

namespace vexaroo::app {

int ListNotifications(const std::string& dataDir, const LocalDateTime& now, std::ostream& out, std::ostream& err);
// "yyyy-MM-dd HH:mm:ss" (also "yyyy-MM-ddTHH:mm:ss"); empty when it is not a real date-time.
std::optional<LocalDateTime> ParseIsoDateTime(const std::string& text);

}  // namespace vexaroo::app
