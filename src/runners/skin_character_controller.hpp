#pragma once
// The character shown in the equipment shop: one model per skin, of which only the chosen one shows,
// plus the weapon that goes with the Spider_Man1 skin. Hats and skills are not worn by this model, so
// previewing them leaves it as it is.
#include <cstdint>
#include <map>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/hash.hpp"
#include "engine/core/math.hpp"
#include "foundation/vocabulary.hpp"

namespace engine {
class GameObject;
class MeshRenderer;
}  // namespace engine

namespace vexaroo {

class SkinCharacterController : public engine::Component {
public:
    // Shader property ids the skin tinting works with (the material colour modifier uses the first).
    static constexpr std::int32_t MAIN_COLOR_ID = engine::StringToHash("_Color");
    static constexpr std::int32_t EMISSION_MAP_ID = engine::StringToHash("_EmissionMap");
    static constexpr std::int32_t EMISSION_COLOR = engine::StringToHash("_EmissionColor");
    static constexpr std::int32_t MAIN_TEXTURE_ID = engine::StringToHash("_MainTex");

    // ---- Designer-set and state ---------------------------------------------------------------------
    std::vector<engine::GameObject*> Hero;  // one model per skin id, children of this model
    Skin skin = Skin::Human;
    engine::GameObject* _weaponKiller = nullptr;  // shown with Spider_Man1 only
    std::vector<engine::MeshRenderer*> renderers;
    // The skin colour table of the game's skin textures; none leaves every skin white.
    const std::map<Skin, engine::Color>* dictColorSkin = nullptr;

    // Dresses the model in the stored skin (when the shop opens).
    void Init() { InitSkin(); }
    // A player who never chose a skin has the first one, and that choice is stored.
    void InitSkin();
    // Previews an item of the shop; only a skin changes the model.
    void ChangeSkin(TypeEquipment typeEquipment, int id);

    Skin GetSkin() const { return skin; }
    engine::Color SkinColor() const;
    const std::vector<engine::MeshRenderer*>& Renderers() const { return renderers; }

private:
    void ShowSkin(int id);
};

}  // namespace vexaroo
