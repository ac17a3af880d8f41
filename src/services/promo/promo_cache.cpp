/*
 * Builds cache file paths from package ids and stores downloaded bytes under them. Both path
 * builders go through Inside, which refuses a name that would land outside its folder.
 * WriteAtomically does not check its path, so that path should come from one of those builders.
 */
#include "services/promo/promo_cache.hpp"

#include <filesystem>
#include <fstream>
#include <system_error>

namespace vexaroo {

std::optional<std::string> PromoCache::Inside(std::string_view folder, const std::string& name) const {
    namespace fs = std::filesystem;
    if (root_.empty() || name.empty()) return std::nullopt;
    const fs::path dir = (fs::path(root_) / "AppPromotion" / folder).lexically_normal();
    // Normalizing first gives the parent test something to catch: "../x" in Image becomes
    // AppPromotion/x, whose parent is no longer dir, and an absolute name replaces dir altogether.
    const fs::path file = (dir / name).lexically_normal();
    // The file must be a direct child of its folder: no separator, no "." or ".." may move it.
    if (file.parent_path() != dir || file.filename() == "." || file.filename() == "..") return std::nullopt;
    return file.string();
}

std::optional<std::string> PromoCache::ImagePath(std::string_view packageName, int id) const {
    return Inside("Image", std::string(packageName) + std::to_string(id));
}

std::optional<std::string> PromoCache::VideoPath(std::string_view packageName) const {
    return Inside("Video", std::string(packageName) + ".mp4");
}

std::string PromoCache::WriteAtomically(const std::string& path, std::string_view bytes) {
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::create_directories(fs::path(path).parent_path(), ec);
    if (ec) return "cannot create " + fs::path(path).parent_path().string() + ": " + ec.message();
    // The temporary sits beside its target so that the rename stays within one file system.
    const std::string temp = path + ".download";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        // Flushed before the test so that a write failing late, such as on a full disk, is seen
        // here.
        out.flush();
        if (!out) {
            fs::remove(temp, ec);
            return "cannot write " + temp;
        }
    }
    fs::rename(temp, path, ec);
    if (ec) {
        fs::remove(temp, ec);
        return "cannot replace " + path;
    }
    return {};
}

}  // namespace vexaroo
