// Runtime pictures (a downloaded creative, a video's frame) drawn as textures: each picture is
// uploaded once per revision and drawn fitted into the image's rect, keeping its aspect.
#include <epoxy/gl.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <string>

#include "engine/ui/runtime_pictures.hpp"
#include "platform/ui_sprite_registry.hpp"

namespace platform {
namespace {

struct Uploaded {
    GLuint texture = 0;
    std::uint64_t revision = 0;
};

// One counter behind both TextureFor, which raises it, and RuntimePictureUploads, which reads it.
// It is not atomic, so both belong on the same thread.
std::uint64_t& TheUploads() {
    static std::uint64_t uploads = 0;
    return uploads;
}

// Returns the cached texture for id, uploading first when the revision differs. Needs a current GL
// context, and an upload leaves the texture bound. Entries stay in the map for the life of the
// program, one texture name per id.
GLuint TextureFor(std::string_view id, const engine::RuntimePicture& picture) {
    static std::map<std::string, Uploaded, std::less<>> uploaded;
    auto it = uploaded.find(id);
    if (it == uploaded.end()) it = uploaded.emplace(std::string(id), Uploaded{}).first;
    Uploaded& u = it->second;
    // The texture test comes first so that a picture whose revision is 0, equal to a new entry's,
    // is still uploaded once.
    if (u.texture != 0 && u.revision == picture.revision) return u.texture;
    if (u.texture == 0) glGenTextures(1, &u.texture);
    glBindTexture(GL_TEXTURE_2D, u.texture);
    // Only level 0 is uploaded, and GL's default minifying filter expects mipmaps; without this
    // line the texture would be incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // The alignment is context state that other code may have changed: a leftover 8 would misread
    // rows of odd width, which are 4 bytes short of a multiple of 8.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, picture.width, picture.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 picture.rgba.data());
    u.revision = picture.revision;
    ++TheUploads();
    return u.texture;
}

void PaintRuntimePicture(const SpriteCanvas& c) {
    // Looks up the whole id, "promo:" included, not c.rest.
    const engine::RuntimePicture* picture = engine::RuntimePictures::Find(c.id);
    if (!picture || picture->width <= 0 || picture->height <= 0) {
        PaintNeutralPanel(c);  // not loaded yet (or headless video without frames)
        return;
    }
    const GLuint texture = TextureFor(c.id, *picture);
    // Fitted into the rect with its own aspect, centred.
    const float aspect = static_cast<float>(picture->width) / static_cast<float>(picture->height);
    float w = c.width(), h = c.height();
    // A square picture in a 200 by 100 rect is limited by height and drawn 100 by 100; a 2:1
    // picture in a 100 by 100 rect is limited by width and drawn 100 by 50.
    if (w / std::max(h, 1.0f) > aspect) w = h * aspect; else h = w / aspect;
    const ImVec2 centre = c.centre();
    c.dl->AddImage(reinterpret_cast<ImTextureID>(static_cast<std::intptr_t>(texture)),
                   {centre.x - w * 0.5f, centre.y - h * 0.5f}, {centre.x + w * 0.5f, centre.y + h * 0.5f}, {0, 0},
                   {1, 1}, ImGui::ColorConvertFloat4ToU32(c.tint));
}

}  // namespace

void RegisterRuntimePictures(SpriteRegistry& registry) { registry.Register("promo:", PaintRuntimePicture); }

std::uint64_t RuntimePictureUploads() { return TheUploads(); }

}  // namespace platform
