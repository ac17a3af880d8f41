/*
 * Looks up material properties by id. Main colour, emission and main texture resolve to fixed
 * members, other ids to short lists; writes add a missing entry, while reads leave the lists alone
 * and fall back to a default.
 */
#include "engine/render/material.hpp"

#include <utility>

namespace engine {

Material::Material(std::string n, std::string s) : name(std::move(n)), shader(std::move(s)) {}

Color& Material::ColorSlot(std::int32_t id) {
    if (id == shader_props::kColor) return color_;
    if (id == shader_props::kEmissionColor) return emission_;
    // Adds the id if it is new, which may move the list's storage, so the reference is for
    // immediate use.
    return Slot(colors_, id);
}

const Color* Material::FindColor(std::int32_t id) const {
    if (id == shader_props::kColor) return &color_;
    if (id == shader_props::kEmissionColor) return &emission_;
    return Find(colors_, id);
}

// True for the main colour, emission and main texture even if they were never set, since those
// members always exist.
bool Material::HasProperty(std::int32_t id) const {
    return Find(floats_, id) || FindColor(id) || FindTexture(id);
}

float Material::GetFloat(std::int32_t id) const {
    const float* v = Find(floats_, id);
    return v ? *v : 0.0f;
}

Color Material::GetColor(std::int32_t id) const {
    const Color* c = FindColor(id);
    return c ? *c : Color{0, 0, 0, 0};
}

const std::string& Material::GetTexture(std::int32_t id) const {
    // Static so that a missing texture can still be returned by reference.
    static const std::string kNone;
    const TextureSlot* t = FindTexture(id);
    return t ? t->texture : kNone;
}

Vector2 Material::GetTextureOffset(std::int32_t id) const {
    const TextureSlot* t = FindTexture(id);
    return t ? t->offset : Vector2{0, 0};
}

Vector2 Material::GetTextureScale(std::int32_t id) const {
    const TextureSlot* t = FindTexture(id);
    return t ? t->scale : Vector2{1, 1};
}

}  // namespace engine
