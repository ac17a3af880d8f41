#pragma once
// The runner scene with what a pet needs: the player's stored data (which pet is equipped) and the
// template store holding the game's six pet templates.
#include <vector>

#include "content/pet_templates.hpp"
#include "economy/player_data_manager.hpp"
#include "engine/anim/animator.hpp"
#include "foundation/character_animator_hashed_key.hpp"
#include "game/template_storage.hpp"
#include "runner_fixture.hpp"
#include "runners/pet_controller.hpp"

namespace vexaroo::runner_test {

class PetScene : public RunnerScene {
protected:
    PlayerDataManager* playerData = nullptr;
    TemplateStorage* storage = nullptr;

    void SetUp() override {
        RunnerScene::SetUp();
        playerData = &world->CreateObject("PlayerDataManager").AddComponent<PlayerDataManager>();
        storage = &world->CreateObject("TemplateStorage").AddComponent<TemplateStorage>();
        storage->Pets = BuildPetTemplates();
    }

    void Equip(int petId) { playerData->SetIdEquipSkin(TypeEquipment::PET, petId); }
    PetController* Pet() const { return runner->petController.Get(); }
    std::size_t PetCount() const { return world->FindObjectsOfType<PetController>(true).size(); }

    // An equipped pet, created by the runner's own Init; the runner stands still unless asked to run.
    PetController& ReadyWithPet(int petId = 0, bool run = false) {
        Equip(petId);
        Ready(run);
        EXPECT_NE(Pet(), nullptr);
        return *Pet();
    }

    static bool RunFlag(const PetController& pet) {
        return pet.animator->GetBool(CharacterAnimatorHashedKey::ToAnimatorHashedKey(CharacterAction::Run));
    }
};

}  // namespace vexaroo::runner_test
