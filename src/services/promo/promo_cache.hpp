#pragma once
// The creatives' file cache under the data folder: images in AppPromotion/Image (package id followed by
// the creative id, no extension), videos in AppPromotion/Video (package id followed by ".mp4").
//
// Every path is checked to stay inside the cache folder before it is used, and a download is written
// to a temporary file and renamed into place, so a cut download never passes for a cached creative.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace vexaroo {

inline constexpr std::size_t kMaxImageBytes = 8u << 20;
inline constexpr std::size_t kMaxVideoBytes = 32u << 20;

class PromoCache {
public:
    explicit PromoCache(std::string dataDir) : root_(std::move(dataDir)) {}
    // Empty when the name would leave the cache folder.
    std::optional<std::string> ImagePath(std::string_view packageName, int id) const;
    std::optional<std::string> VideoPath(std::string_view packageName) const;
    // Empty string on success, else why not. Creates the folder when missing.
    static std::string WriteAtomically(const std::string& path, std::string_view bytes);

private:
    std::optional<std::string> Inside(std::string_view folder, const std::string& name) const;
    std::string root_;
};

}  // namespace vexaroo
