/*
 * Opens the window module by name and hands the game to its entry point, or prints the reason and
 * returns kWindowUnavailable without using the host.
 */
#include "window_loader.hpp"

#include <iostream>
#include <string>

#include "module_loader.hpp"

namespace vexaroo::app {

int PlayInWindow(GameHost& host, const CommandLine& cl) {
    std::string why;
    auto entry = reinterpret_cast<PlayInWindowEntry>(LoadModuleEntry(kWindowModuleFile, kWindowModuleEntry, why));
    if (!entry) {
        std::cerr << "vexaroo: the window cannot load (" << why << ")\n";
        return kWindowUnavailable;
    }
    return entry(host, cl);
}

}  // namespace vexaroo::app
