#pragma once
// Per-renderer overrides of material properties that do not copy the material (a flashing hit colour on
// one enemy among many sharing a material). Small flat lists: a block is filled and cleared every frame
// without allocating once it has grown.
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/render/material.hpp"

namespace engine {

class MaterialPropertyBlock {
public:
    void SetFloat(std::int32_t id, float value) { Put(floats_, id, value); }
    void SetFloat(std::string_view name, float value) { SetFloat(Shader::PropertyToID(name), value); }
    void SetColor(std::int32_t id, const Color& value) { Put(colors_, id, value); }
    void SetColor(std::string_view name, const Color& value) { SetColor(Shader::PropertyToID(name), value); }
    void SetTexture(std::int32_t id, std::string texture) { Put(textures_, id, std::move(texture)); }
    void SetTexture(std::string_view name, std::string texture) {
        SetTexture(Shader::PropertyToID(name), std::move(texture));
    }

    // Null when the block does not override the property.
    const float* FindFloat(std::int32_t id) const { return Find(floats_, id); }
    const Color* FindColor(std::int32_t id) const { return Find(colors_, id); }
    const std::string* FindTexture(std::int32_t id) const { return Find(textures_, id); }

    float GetFloat(std::int32_t id) const {
        const float* v = FindFloat(id);
        return v ? *v : 0.0f;
    }
    Color GetColor(std::int32_t id) const {
        const Color* v = FindColor(id);
        return v ? *v : Color{0, 0, 0, 0};
    }
    Color GetColor(std::string_view name) const { return GetColor(Shader::PropertyToID(name)); }

    bool isEmpty() const { return floats_.empty() && colors_.empty() && textures_.empty(); }
    void Clear() {
        floats_.clear();
        colors_.clear();
        textures_.clear();
    }

private:
    template <class T>
    static void Put(std::vector<std::pair<std::int32_t, T>>& list, std::int32_t id, T value) {
        for (auto& [key, v] : list)
            if (key == id) {
                v = std::move(value);
                return;
            }
        list.emplace_back(id, std::move(value));
    }
    template <class T>
    static const T* Find(const std::vector<std::pair<std::int32_t, T>>& list, std::int32_t id) {
        for (const auto& [key, v] : list)
            if (key == id) return &v;
        return nullptr;
    }

    std::vector<std::pair<std::int32_t, float>> floats_;
    std::vector<std::pair<std::int32_t, Color>> colors_;
    std::vector<std::pair<std::int32_t, std::string>> textures_;
};

}  // namespace engine
