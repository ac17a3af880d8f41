#include "network_loader.hpp"

#include <dlfcn.h>

#include <filesystem>
#include <iostream>
#include <system_error>

#include "engine/net/network.hpp"
#include "../net/network_module.hpp"

namespace vexaroo::app {

std::unique_ptr<engine::INetwork> LoadSystemNetwork(engine::World& world) {
    std::error_code error;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", error);
    const std::filesystem::path module = (error ? std::filesystem::path(".") : exe.parent_path()) / kNetworkModuleFile;
    // Never closed: the network it makes runs code of the module until the world lets it go.
    void* handle = dlopen(module.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        std::cerr << "vexaroo: the network cannot load (" << dlerror() << "); playing offline\n";
        return nullptr;
    }
    auto entry = reinterpret_cast<CreateHttpNetworkEntry>(dlsym(handle, kNetworkModuleEntry));
    if (!entry) {
        std::cerr << "vexaroo: " << module.string() << " has no " << kNetworkModuleEntry << "; playing offline\n";
        return nullptr;
    }
    return std::unique_ptr<engine::INetwork>(entry(world));
}

}  // namespace vexaroo::app
