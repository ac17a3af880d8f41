/*
 * Keeps the pictures in one process-wide map and stamps each write from a counter shared by all
 * ids, so a picture removed and put again under its old id still gets a revision not seen before.
 */
#include "engine/ui/runtime_pictures.hpp"

#include <map>

namespace engine {
namespace {
std::map<std::string, RuntimePicture, std::less<>>& All() {
    static std::map<std::string, RuntimePicture, std::less<>> all;
    return all;
}
std::uint64_t g_revision = 0;
}  // namespace

void RuntimePictures::Put(const std::string& id, int width, int height, std::vector<std::uint8_t> rgba) {
    RuntimePicture& p = All()[id];
    p.width = width;
    p.height = height;
    p.rgba = std::move(rgba);
    p.revision = ++g_revision;
}

void RuntimePictures::Copy(const std::string& id, int width, int height, std::span<const std::uint8_t> rgba) {
    RuntimePicture& p = All()[id];
    p.width = width;
    p.height = height;
    p.rgba.assign(rgba.begin(), rgba.end());
    p.revision = ++g_revision;
}

// Other ids can be added without moving the picture, as map nodes stay put; the pointer dies when
// this id is removed or the map cleared.
const RuntimePicture* RuntimePictures::Find(std::string_view id) {
    auto it = All().find(id);
    return it == All().end() ? nullptr : &it->second;
}

void RuntimePictures::Remove(std::string_view id) {
    auto it = All().find(id);
    if (it != All().end()) All().erase(it);
}

std::size_t RuntimePictures::Count() { return All().size(); }

void RuntimePictures::Clear() { All().clear(); }

}  // namespace engine
