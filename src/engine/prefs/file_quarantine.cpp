#include "engine/prefs/file_quarantine.hpp"

#include <cstdio>
#include <filesystem>
#include <initializer_list>
#include <system_error>

namespace engine {

std::string QuarantineName(const std::string& path, std::time_t when) {
    std::tm local{};
    localtime_r(&when, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    return path + ".corrupt-" + stamp;
}

std::optional<std::string> MoveAside(const std::string& path, std::time_t when, std::string& error,
                                     std::initializer_list<const char*> companionSuffixes) {
    namespace fs = std::filesystem;
    const std::string base = QuarantineName(path, when);
    std::string target = base;
    std::error_code ec;
    // Two recoveries within one second (or a clock set back) must not clobber the earlier copy.
    for (int n = 2; fs::symlink_status(target, ec).type() != fs::file_type::not_found; ++n) {
        if (n > 1000) {
            error = "no free name next to " + base;
            return std::nullopt;
        }
        target = base + "-" + std::to_string(n);
    }
    fs::rename(path, target, ec);
    if (ec) {
        error = "cannot rename " + path + " to " + target + ": " + ec.message();
        return std::nullopt;
    }
    for (const char* suffix : companionSuffixes) {
        const std::string from = path + suffix;
        if (fs::symlink_status(from, ec).type() == fs::file_type::not_found) continue;
        fs::rename(from, target + suffix, ec);
        // A companion left behind would be read back into the fresh file; report it to the caller.
        if (ec) error = "cannot rename " + from + ": " + ec.message();
    }
    return target;
}

}  // namespace engine
