// The shop's skin model: which skin it wears, and the weapon that goes with Spider_Man1.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "economy/player_data_manager.hpp"
#include "engine/core/object.hpp"
#include "engine/core/world.hpp"
#include "runners/skin_character_controller.hpp"

namespace vexaroo {
namespace {

// Checks which of a model's hero objects is active after its skin is changed directly or loaded
// from the player data. The fixture builds one model with 16 heroes, whose index in the Hero list
// is the skin id, and a separate weapon object. ChangeSkin takes the id from its caller, while
// Init and InitSkin take it from the stored data. Shown() reduces the active flags to one id,
// which the tests compare with GetSkin, the stored id and the weapon's state.
constexpr int kSkins = 16;

class SkinModel : public ::testing::Test {
protected:
    engine::World world;
    PlayerDataManager* data = nullptr;
    SkinCharacterController* model = nullptr;
    engine::GameObject* weapon = nullptr;

    void SetUp() override {
        data = &world.CreateObject("PlayerDataManager").AddComponent<PlayerDataManager>();
        engine::GameObject& root = world.CreateObject("SkinModel");
        model = &root.AddComponent<SkinCharacterController>();
        for (int id = 0; id < kSkins; ++id) {
            engine::GameObject& hero = world.CreateObject("Hero_" + std::to_string(id), &root.transform());
            model->Hero.push_back(&hero);
        }
        weapon = &world.CreateObject("WeaponKiller", &root.transform());
        // Heroes and weapon are all in place before the first step, so whatever the component does
        // in that frame finds them complete.
        model->_weaponKiller = weapon;
        world.Step(1.0f / 60);
    }

    // The one shown model, or -1 when not exactly one shows.
    int Shown() const {
        int shown = -1;
        for (int id = 0; id < kSkins; ++id)
            if (model->Hero[static_cast<std::size_t>(id)]->activeSelf()) {
                // With heroes 2 and 5 both active, the loop reaches 5 with shown already at 2 and
                // gives up, so an extra visible model fails a test just as a missing one does.
                if (shown >= 0) return -1;
                shown = id;
            }
        return shown;
    }
};

TEST_F(SkinModel, ChangeSkinShowsOnlyThatSkinAndTheWeaponOnlyWithSpiderMan1) {
    // Skin 1 comes up twice, so the weapon has to appear, go away and appear again; 15 is the last
    // valid id.
    for (int id : {1, 0, 4, 1, 15, 5}) {
        SCOPED_TRACE(id);
        model->ChangeSkin(TypeEquipment::SKIN, id);
        EXPECT_EQ(Shown(), id);
        EXPECT_EQ(static_cast<int>(model->GetSkin()), id);
        EXPECT_EQ(weapon->activeSelf(), id == static_cast<int>(TypeHuman::Spider_Man1));
    }
}

TEST_F(SkinModel, PetsHatsAndSkillsLeaveTheModelAsItIs) {
    // Starting from the one skin that has the weapon lets a wrong change show in both places. Id 3
    // would be a valid skin if the type were ignored.
    model->ChangeSkin(TypeEquipment::SKIN, 1);
    for (TypeEquipment other : {TypeEquipment::PET, TypeEquipment::HAT, TypeEquipment::SKILL}) {
        model->ChangeSkin(other, 3);
        model->ChangeSkin(other, -1);
        EXPECT_EQ(Shown(), 1);
        EXPECT_EQ(model->GetSkin(), Skin::Spider_Man1);
        EXPECT_TRUE(weapon->activeSelf());
    }
}

TEST_F(SkinModel, InitWearsTheStoredSkinAndStoresTheFirstWhenNoneWasChosen) {
    model->Init();
    EXPECT_EQ(Shown(), 0);
    EXPECT_EQ(data->GetIdEquipSkin(TypeEquipment::SKIN), 0);

    // Storing an id alone is not expected to change the model; InitSkin reads it afterwards.
    data->SetIdEquipSkin(TypeEquipment::SKIN, 7);
    model->InitSkin();
    EXPECT_EQ(Shown(), 7);
    EXPECT_EQ(data->GetIdEquipSkin(TypeEquipment::SKIN), 7);
    EXPECT_FALSE(weapon->activeSelf());
}

TEST_F(SkinModel, ASkinItHasNoModelForChangesNothing) {
    // A valid skin is put on first so there is something to keep; 16 is the first id past the end
    // and -1 is below the start.
    model->ChangeSkin(TypeEquipment::SKIN, 4);
    model->ChangeSkin(TypeEquipment::SKIN, kSkins);
    model->ChangeSkin(TypeEquipment::SKIN, -1);
    EXPECT_EQ(Shown(), 4);
}

TEST_F(SkinModel, TheSkinColourComesFromTheColourTable) {
    const std::map<Skin, engine::Color> colours{{Skin::Hulk, {0.2f, 0.8f, 0.2f, 1}}};
    model->ChangeSkin(TypeEquipment::SKIN, static_cast<int>(Skin::Hulk));
    EXPECT_EQ(model->SkinColor(), (engine::Color{1, 1, 1, 1}));  // no table yet
    // The model keeps only the table's address, so the table must live for as long as SkinColor()
    // is asked. White is the answer both without a table and for a skin with no entry.
    model->dictColorSkin = &colours;
    EXPECT_EQ(model->SkinColor(), (engine::Color{0.2f, 0.8f, 0.2f, 1}));
    model->ChangeSkin(TypeEquipment::SKIN, 0);
    EXPECT_EQ(model->SkinColor(), (engine::Color{1, 1, 1, 1}));  // a skin the table leaves out
}

}  // namespace
}  // namespace vexaroo
