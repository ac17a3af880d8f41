// Creating the equipped pet for the runner, and the six pet templates it is copied from.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "engine/render/mesh_renderer.hpp"
#include "pet_fixture.hpp"

namespace vexaroo::runner_test {
namespace {

using PetInit = PetScene;

// Follows a pet from the equipped id in the player data, through the template with that index, to
// the copy the runner holds. Equip only stores the id; the pet changes when the runner's Init or
// InitPet runs next, which drops the previous pet and makes a new one if a template exists. Pet()
// shows the new state at once, while the number of pets in the scene is read after a frame has
// passed. The last test looks at the templates themselves, comparing their parts and the animator
// parameters that pets are driven by.
bool ActionFired(const PetController& pet) {
    return pet.animator->IsTriggerSet(CharacterAnimatorHashedKey::ToAnimatorHashedKey(CharacterAction::Action));
}

TEST_F(PetInit, NothingEquippedMeansNoPet) {
    Ready(false);  // nothing stored yet: -1
    EXPECT_EQ(Pet(), nullptr);
    Frames(2);
    EXPECT_EQ(PetCount(), 0u);
}

TEST_F(PetInit, TheRunnersInitCopiesTheEquippedTemplateDetachedAndUnturned) {
    Ready(false);
    for (int id = 0; id < 6; ++id) {
        SCOPED_TRACE(id);
        Equip(id);
        // A place away from the origin and a quarter turn make mistakes visible: a pet placed at
        // its bare offset, or one that took over the runner's rotation, would fail the checks
        // below.
        runner->TelePort({1, 0, 7});
        runner->transform().setEulerAngles({0, 90, 0});
        runner->Init();
        PetController* pet = Pet();
        ASSERT_NE(pet, nullptr);
        EXPECT_EQ(pet->id, id);
        EXPECT_EQ(pet->gameObject().name(), EnumName(static_cast<TypePet>(id)));
        EXPECT_EQ(pet->transform().parent(), nullptr);
        EXPECT_LT(engine::math::Angle(pet->transform().rotation(), engine::Quaternion{1, 0, 0, 0}), 1e-3f);
        EXPECT_EQ(pet->owner.Get(), runner);
        EXPECT_EQ(pet->transPlayer.Get(), &runner->gameObject());
        // Placed on its first spot, greeting.
        EXPECT_EQ(pet->transform().position(), Position() + pet->offsetLastPosition);
        // Position and greeting are read before any frame runs, because a step would already set
        // the pet following.
        EXPECT_NEAR(engine::math::Distance(pet->transform().position(), Position()), pet->radiusBehindOwner, 1e-4f);
        EXPECT_TRUE(ActionFired(*pet));
        Frames(1);
        EXPECT_EQ(PetCount(), 1u);  // each Init replaced the last pet
    }
}

TEST_F(PetInit, ASecondInitPetReplacesThePetAndUnequippingRemovesIt) {
    PetController& first = ReadyWithPet(2);
    // The handle turns false once its pet is destroyed, so it can be tested later; the plain
    // reference must not be used after the replacement.
    engine::Handle<PetController> old = first.handleAs<PetController>();
    Equip(4);
    runner->InitPet();
    ASSERT_NE(Pet(), nullptr);
    EXPECT_NE(Pet(), old.Get());
    EXPECT_EQ(Pet()->id, 4);
    Frames(1);
    EXPECT_FALSE(old);
    EXPECT_EQ(PetCount(), 1u);

    // Re-created with the same pet: a fresh copy, not the old one kept.
    engine::Handle<PetController> second = Pet()->handleAs<PetController>();
    runner->InitPet();
    Frames(1);
    EXPECT_FALSE(second);
    EXPECT_EQ(PetCount(), 1u);

    engine::Handle<PetController> last = Pet()->handleAs<PetController>();
    // An id of -1 stands for nothing equipped, the same value a fresh store gives.
    Equip(-1);
    runner->InitPet();
    EXPECT_EQ(Pet(), nullptr);
    Frames(1);
    EXPECT_FALSE(last);
    EXPECT_EQ(PetCount(), 0u);
}

TEST_F(PetInit, AnIdWithoutATemplateGivesNoPet) {
    // Six templates make 0 to 5 the valid ids, so 6 is the first one past the end and 40 lies well
    // beyond. The null put into slot 3 below covers an id that is in range but has no template.
    for (int id : {6, 40}) {
        Equip(id);
        runner->InitPet();
        EXPECT_EQ(Pet(), nullptr);
    }
    storage->Pets[3] = nullptr;
    Equip(3);
    runner->InitPet();
    EXPECT_EQ(Pet(), nullptr);
    Frames(1);
    EXPECT_EQ(PetCount(), 0u);
}

// What a pet looks like: each part's mesh and colour.
using Look = std::multiset<std::tuple<int, float, float, float>>;

// Two parts with the same mesh and colour count twice, as the look is a multiset. Alpha, position
// and size are left out, so pets differing only in those would count as equal. Every renderer
// needs a material, since it is dereferenced unchecked.
Look LookOf(engine::GameObject& pet) {
    std::vector<engine::MeshRenderer*> renderers;
    pet.GetComponentsInChildren(renderers, true);
    Look look;
    for (engine::MeshRenderer* r : renderers) {
        const engine::Color c = r->sharedMaterial()->color();
        look.insert({static_cast<int>(r->mesh), c.r, c.g, c.b});
    }
    return look;
}

TEST_F(PetInit, TheSixTemplatesAreDistinctPetsWithTheirAnimator) {
    const std::vector<engine::PrefabRef> templates = BuildPetTemplates();
    ASSERT_EQ(templates.size(), 6u);
    std::set<Look> looks;
    const std::int32_t action = CharacterAnimatorHashedKey::ToAnimatorHashedKey(CharacterAction::Action);
    const std::int32_t run = CharacterAnimatorHashedKey::ToAnimatorHashedKey(CharacterAction::Run);
    for (std::size_t id = 0; id < templates.size(); ++id) {
        SCOPED_TRACE(id);
        engine::GameObject& pet = world->Instantiate(*templates[id]);
        PetController* follower = pet.GetComponent<PetController>();
        ASSERT_NE(follower, nullptr);
        ASSERT_NE(follower->animator, nullptr);
        const engine::AnimatorController& controller = *follower->animator->controller();
        const int a = controller.FindParameter(action);
        const int r = controller.FindParameter(run);
        // A negative index means the parameter is missing, so both must be asserted before they
        // are cast to unsigned and used as subscripts.
        ASSERT_GE(a, 0);
        ASSERT_GE(r, 0);
        // The type matters as well as the name: Action is fired and read as a trigger, while Run
        // is read as a bool.
        EXPECT_EQ(controller.parameters()[static_cast<std::size_t>(a)].type, engine::AnimatorParameterType::Trigger);
        EXPECT_EQ(controller.parameters()[static_cast<std::size_t>(r)].type, engine::AnimatorParameterType::Bool);
        const Look look = LookOf(pet);
        EXPECT_GE(look.size(), 3u);
        looks.insert(look);
    }
    // The set drops equal looks, so it reaches six only when no two pets share one.
    EXPECT_EQ(looks.size(), 6u);
}

}  // namespace
}  // namespace vexaroo::runner_test
