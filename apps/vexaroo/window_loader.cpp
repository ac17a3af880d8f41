#include "window_loader.hpp"

#include <dlfcn.h>

#include <filesystem>
#include <iostream>
#include <system_error>

namespace vexaroo::app {

int PlayInWindow(GameHost& host, const CommandLine& cl) {
    std::error_code error;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", error);
    const std::filesystem::path module = (error ? std::filesystem::path(".") : exe.parent_path()) / kWindowModuleFile;
    // Loaded once for the run and never closed: the window's libraries keep threads and handlers.
    void* handle = dlopen(module.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        std::cerr << "vexaroo: the window cannot load (" << dlerror() << ")\n";
        return kWindowUnavailable;
    }
    auto entry = reinterpret_cast<PlayInWindowEntry>(dlsym(handle, kWindowModuleEntry));
    if (!entry) {
        std::cerr << "vexaroo: " << module.string() << " has no " << kWindowModuleEntry << "\n";
        return kWindowUnavailable;
    }
    return entry(host, cl);
}

}  // namespace vexaroo::app
