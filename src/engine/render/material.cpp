#include "engine/render/material.hpp"

#include <utility>

namespace engine {

Material::Material(std::string n, std::string s) : name(std::move(n)), shader(std::move(s)) {
    colors_[shader_props::kColor] = Color{1, 1, 1, 1};
    colors_[shader_props::kEmissionColor] = Color{0, 0, 0, 1};
    textures_[shader_props::kMainTex] = TextureSlot{};
}

bool Material::HasProperty(std::int32_t id) const {
    return floats_.count(id) || colors_.count(id) || textures_.count(id);
}

float Material::GetFloat(std::int32_t id) const {
    auto it = floats_.find(id);
    return it == floats_.end() ? 0.0f : it->second;
}

Color Material::GetColor(std::int32_t id) const {
    auto it = colors_.find(id);
    return it == colors_.end() ? Color{0, 0, 0, 0} : it->second;
}

const std::string& Material::GetTexture(std::int32_t id) const {
    static const std::string kNone;
    auto it = textures_.find(id);
    return it == textures_.end() ? kNone : it->second.texture;
}

Vector2 Material::GetTextureOffset(std::int32_t id) const {
    auto it = textures_.find(id);
    return it == textures_.end() ? Vector2{0, 0} : it->second.offset;
}

Vector2 Material::GetTextureScale(std::int32_t id) const {
    auto it = textures_.find(id);
    return it == textures_.end() ? Vector2{1, 1} : it->second.scale;
}

}  // namespace engine
