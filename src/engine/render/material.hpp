#pragma once
// Surface description read by the renderer: named colour, float and texture properties keyed by
// property id (Shader::PropertyToID). Shared between renderers through std::shared_ptr; a renderer that
// wants to change its own look takes a copy (MeshRenderer::material).
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_set>
#include <utility>
#include <vector>

#include "engine/core/hash.hpp"
#include "engine/core/math.hpp"

namespace engine {

struct Shader {
    static std::int32_t PropertyToID(std::string_view name) { return StringToHash(name); }
};

namespace shader_props {
inline constexpr std::int32_t kColor = StringToHash("_Color");
inline constexpr std::int32_t kMainTex = StringToHash("_MainTex");
inline constexpr std::int32_t kEmissionColor = StringToHash("_EmissionColor");
}  // namespace shader_props

// A texture slot: which texture (an id the renderer resolves, empty for none) and its placement.
struct TextureSlot {
    std::string texture;
    Vector2 offset{0, 0};
    Vector2 scale{1, 1};
};

class Material {
public:
    explicit Material(std::string name = "Default", std::string shader = "Standard");

    std::string name;
    std::string shader;
    int renderQueue = 2000;

    // Main colour, main texture and emission: the properties every material of the game has.
    Color color() const { return GetColor(shader_props::kColor); }
    void setColor(const Color& c) { SetColor(shader_props::kColor, c); }
    const std::string& mainTexture() const { return GetTexture(shader_props::kMainTex); }
    void setMainTexture(std::string texture) { SetTexture(shader_props::kMainTex, std::move(texture)); }
    Vector2 mainTextureOffset() const { return GetTextureOffset(shader_props::kMainTex); }
    void setMainTextureOffset(const Vector2& o) { SetTextureOffset(shader_props::kMainTex, o); }
    Vector2 mainTextureScale() const { return GetTextureScale(shader_props::kMainTex); }
    void setMainTextureScale(const Vector2& s) { SetTextureScale(shader_props::kMainTex, s); }
    Color emissionColor() const { return GetColor(shader_props::kEmissionColor); }
    void setEmissionColor(const Color& c) { SetColor(shader_props::kEmissionColor, c); }

    bool HasProperty(std::int32_t id) const;
    bool HasProperty(std::string_view name) const { return HasProperty(Shader::PropertyToID(name)); }

    // Reads of a missing property give 0, transparent black, no texture, offset 0 and scale 1.
    float GetFloat(std::int32_t id) const;
    float GetFloat(std::string_view name) const { return GetFloat(Shader::PropertyToID(name)); }
    void SetFloat(std::int32_t id, float value) { Slot(floats_, id) = value; }
    void SetFloat(std::string_view name, float value) { SetFloat(Shader::PropertyToID(name), value); }
    Color GetColor(std::int32_t id) const;
    Color GetColor(std::string_view name) const { return GetColor(Shader::PropertyToID(name)); }
    void SetColor(std::int32_t id, const Color& value) { ColorSlot(id) = value; }
    void SetColor(std::string_view name, const Color& value) { SetColor(Shader::PropertyToID(name), value); }
    const std::string& GetTexture(std::int32_t id) const;
    const std::string& GetTexture(std::string_view name) const { return GetTexture(Shader::PropertyToID(name)); }
    void SetTexture(std::int32_t id, std::string texture) { TextureAt(id).texture = std::move(texture); }
    void SetTexture(std::string_view name, std::string texture) {
        SetTexture(Shader::PropertyToID(name), std::move(texture));
    }
    Vector2 GetTextureOffset(std::int32_t id) const;
    Vector2 GetTextureOffset(std::string_view name) const { return GetTextureOffset(Shader::PropertyToID(name)); }
    void SetTextureOffset(std::int32_t id, const Vector2& offset) { TextureAt(id).offset = offset; }
    void SetTextureOffset(std::string_view name, const Vector2& offset) {
        SetTextureOffset(Shader::PropertyToID(name), offset);
    }
    Vector2 GetTextureScale(std::int32_t id) const;
    void SetTextureScale(std::int32_t id, const Vector2& scale) { TextureAt(id).scale = scale; }
    void SetTextureScale(std::string_view name, const Vector2& scale) {
        SetTextureScale(Shader::PropertyToID(name), scale);
    }

    void EnableKeyword(std::string_view keyword) { keywords_.insert(std::string(keyword)); }
    void DisableKeyword(std::string_view keyword) { keywords_.erase(std::string(keyword)); }
    bool IsKeywordEnabled(std::string_view keyword) const { return keywords_.count(std::string(keyword)) > 0; }

private:
    template <class T>
    using Properties = std::vector<std::pair<std::int32_t, T>>;
    template <class T>
    static T& Slot(Properties<T>& list, std::int32_t id) {
        for (auto& [key, value] : list)
            if (key == id) return value;
        return list.emplace_back(id, T{}).second;
    }
    template <class T>
    static const T* Find(const Properties<T>& list, std::int32_t id) {
        for (const auto& [key, value] : list)
            if (key == id) return &value;
        return nullptr;
    }
    Color& ColorSlot(std::int32_t id);
    const Color* FindColor(std::int32_t id) const;
    TextureSlot& TextureAt(std::int32_t id) { return id == shader_props::kMainTex ? mainTex_ : Slot(textures_, id); }
    const TextureSlot* FindTexture(std::int32_t id) const {
        return id == shader_props::kMainTex ? &mainTex_ : Find(textures_, id);
    }

    // The three properties every material has live in place: a level builds thousands of materials,
    // and a hash map per property kind cost more than the rest of the material together. The few
    // others are short lists searched in order.
    Color color_{1, 1, 1, 1};
    Color emission_{0, 0, 0, 1};
    TextureSlot mainTex_;
    Properties<float> floats_;
    Properties<Color> colors_;
    Properties<TextureSlot> textures_;
    std::unordered_set<std::string> keywords_;
};

}  // namespace engine
