#include "trace_printer.hpp"

#include <iostream>
#include <string>

namespace vexaroo::app {

void TracePrinter::Print(const nlohmann::json& event) const {
    if (style_ == Style::Json) {
        // Each line goes out whole and at once: a pipe reader sees events as they happen.
        std::cout << event.dump() << "\n" << std::flush;
        return;
    }
    const std::string name = event.value("event", std::string("?"));
    if (!ShownPlain(name)) return;
    std::cout << "frame " << event.value("frame", 0) << ": " << name;
    for (auto it = event.begin(); it != event.end(); ++it) {
        if (it.key() == "event" || it.key() == "frame") continue;
        std::cout << " " << it.key() << "=" << (it->is_string() ? it->get<std::string>() : it->dump());
    }
    std::cout << "\n" << std::flush;
}

}  // namespace vexaroo::app
