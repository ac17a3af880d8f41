#include "module_loader.hpp"

#include <dlfcn.h>

#include <filesystem>
#include <system_error>

namespace vexaroo::app {

void* LoadModuleEntry(const char* file, const char* entry, std::string& why) {
    std::error_code error;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", error);
    const std::filesystem::path bin = error ? std::filesystem::path(".") : exe.parent_path();
    // Beside the executable in a build tree; installed, in PREFIX/lib/vexaroo.
    std::filesystem::path module = bin / file;
#ifdef VX_INSTALLED_MODULE_DIR
    if (std::error_code missing; !std::filesystem::exists(module, missing)) {
        const std::filesystem::path installed = bin.parent_path() / VX_INSTALLED_MODULE_DIR / file;
        if (std::filesystem::exists(installed, missing)) module = installed;
    }
#endif
    // Never closed: what a module starts (threads, handlers, objects the world holds) runs its code
    // until the process ends.
    void* handle = dlopen(module.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char* reason = dlerror();
        why = reason ? reason : module.string() + " cannot be opened";
        return nullptr;
    }
    void* symbol = dlsym(handle, entry);
    if (!symbol) why = module.string() + " has no " + entry;
    return symbol;
}

}  // namespace vexaroo::app
