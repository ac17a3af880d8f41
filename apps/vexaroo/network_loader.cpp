/*
 * Asks LoadModuleEntry for the network module's entry and calls it to build the world's network; a
 * failed load gives a message and null.
 */
#include "network_loader.hpp"

#include <iostream>
#include <string>

#include "../net/network_module.hpp"
#include "engine/net/network.hpp"
#include "module_loader.hpp"

namespace vexaroo::app {

std::unique_ptr<engine::INetwork> LoadSystemNetwork(engine::World& world) {
    std::string why;
    auto entry = reinterpret_cast<CreateHttpNetworkEntry>(LoadModuleEntry(kNetworkModuleFile, kNetworkModuleEntry, why));
    if (!entry) {
        std::cerr << "vexaroo: the network cannot load (" << why << "); playing offline\n";
        return nullptr;
    }
    // The unique_ptr takes ownership of what the entry returns.
    return std::unique_ptr<engine::INetwork>(entry(world));
}

}  // namespace vexaroo::app
