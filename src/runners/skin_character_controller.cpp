/*
 * Dresses the shop's character model. InitSkin takes the stored skin and ChangeSkin a previewed
 * one, and both end in ShowSkin, which switches model, skin value and weapon together. A preview
 * is not stored, and SkinColor follows the skin last shown.
 */
#include "runners/skin_character_controller.hpp"

#include <string>

#include "economy/player_data_manager.hpp"
#include "economy/ui/ui_top.hpp"
#include "engine/core/log.hpp"
#include "engine/core/object.hpp"

namespace vexaroo {

void SkinCharacterController::InitSkin() {
    int id = 0;
    // A stored -1 is replaced by 0 and written back; without player data, skin 0 shows and nothing
    // is stored.
    if (PlayerDataManager* data = FindPlayerData(world())) {
        id = data->GetIdEquipSkin(TypeEquipment::SKIN);
        if (id == -1) {
            id = 0;
            data->SetIdEquipSkin(TypeEquipment::SKIN, id);
        }
    }
    ShowSkin(id);
}

void SkinCharacterController::ChangeSkin(TypeEquipment typeEquipment, int id) {
    switch (typeEquipment) {
        case TypeEquipment::SKIN: ShowSkin(id); break;
        case TypeEquipment::PET:
        case TypeEquipment::HAT:
        case TypeEquipment::SKILL: break;
    }
}

engine::Color SkinCharacterController::SkinColor() const {
    if (dictColorSkin)
        if (auto it = dictColorSkin->find(skin); it != dictColorSkin->end()) return it->second;
    return {1, 1, 1, 1};
}

void SkinCharacterController::ShowSkin(int id) {
    // Checked before anything changes, so a refused id leaves the previous model, skin and weapon
    // in place.
    if (id < 0 || static_cast<std::size_t>(id) >= Hero.size() || !Hero[static_cast<std::size_t>(id)]) {
        engine::Log::Error("shop model has no skin " + std::to_string(id));
        return;
    }
    skin = static_cast<Skin>(id);
    // Hiding every model first means the previous skin need not be known; empty slots are skipped.
    for (engine::GameObject* model : Hero)
        if (model) model->SetActive(false);
    Hero[static_cast<std::size_t>(id)]->SetActive(true);
    if (_weaponKiller) _weaponKiller->SetActive(id == static_cast<int>(TypeHuman::Spider_Man1));
}

}  // namespace vexaroo
