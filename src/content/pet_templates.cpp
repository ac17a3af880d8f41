/*
 * Turns a fixed table of looks into pet templates and builds the one animator controller they
 * share. BuildPetTemplates wraps each look in a prefab whose build function later adds the
 * follower, the animator and the primitive shapes to a new root. Those functions hold references
 * into the table, so the table has to live as long as the program. The controller is made on the
 * first request and handed out as const, so a change to its states reaches every pet.
 */
#include "content/pet_templates.hpp"

#include <array>
#include <string>
#include <string_view>

#include "engine/anim/animator.hpp"
#include "engine/core/object.hpp"
#include "engine/core/world.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "foundation/vocabulary.hpp"
#include "runners/auto_random_value.hpp"
#include "runners/pet_controller.hpp"
#include "runners/weight_adjustor.hpp"

namespace vexaroo {
namespace {

// Serves both as the upper limit of the random draw and as the last v of the loop that makes
// Idle_1 to Idle_3, so draws and states change together.
constexpr int kIdleVariations = 3;

// One primitive of a pet's model, relative to the model's root.
struct Part {
    // A bare pointer that owns nothing: the text must outlive the table, as string literals do.
    const char* name;
    engine::PrimitiveMesh mesh;
    engine::Vector3 position;
    engine::Vector3 scale;
    int colour;  // 0 the pet's main colour, 1 its second colour
};

struct PetLook {
    TypePet type;
    engine::Color main;
    engine::Color second;
    std::vector<Part> parts;
};

using engine::PrimitiveMesh;

// Shapes and colours chosen so that each pet reads differently at a glance from the race camera.
const std::array<PetLook, 6>& Looks() {
    // Static because PetTemplate keeps references to the rows. Row order becomes the index order
    // of the built templates, so a row must sit at the place of its pet id. Raising the array size
    // without adding a row still compiles and yields a pet with no parts.
    static const std::array<PetLook, 6> looks{{
        {TypePet::PET_1, {0.55f, 0.35f, 0.2f, 1}, {0.95f, 0.9f, 0.8f, 1},  // a puppy
         {{"Body", PrimitiveMesh::Box, {0, 0.35f, 0}, {0.4f, 0.35f, 0.7f}, 0},
          {"Head", PrimitiveMesh::Sphere, {0, 0.65f, 0.35f}, {0.35f, 0.35f, 0.35f}, 0},
          {"Snout", PrimitiveMesh::Sphere, {0, 0.6f, 0.52f}, {0.15f, 0.12f, 0.15f}, 1},
          {"EarL", PrimitiveMesh::Box, {-0.15f, 0.8f, 0.3f}, {0.08f, 0.2f, 0.12f}, 1},
          {"EarR", PrimitiveMesh::Box, {0.15f, 0.8f, 0.3f}, {0.08f, 0.2f, 0.12f}, 1}}},
        {TypePet::PET_2, {0.95f, 0.55f, 0.15f, 1}, {1, 1, 1, 1},  // a cat
         {{"Body", PrimitiveMesh::Capsule, {0, 0.3f, 0}, {0.3f, 0.3f, 0.6f}, 0},
          {"Head", PrimitiveMesh::Sphere, {0, 0.6f, 0.3f}, {0.3f, 0.3f, 0.3f}, 0},
          {"Tail", PrimitiveMesh::Cylinder, {0, 0.5f, -0.35f}, {0.05f, 0.35f, 0.05f}, 1}}},
        {TypePet::PET_3, {0.2f, 0.5f, 0.95f, 1}, {1, 0.85f, 0.1f, 1},  // a bird
         {{"Body", PrimitiveMesh::Sphere, {0, 0.4f, 0}, {0.4f, 0.4f, 0.4f}, 0},
          {"Beak", PrimitiveMesh::Box, {0, 0.45f, 0.22f}, {0.08f, 0.06f, 0.12f}, 1},
          {"WingL", PrimitiveMesh::Box, {-0.22f, 0.42f, 0}, {0.04f, 0.2f, 0.25f}, 0},
          {"WingR", PrimitiveMesh::Box, {0.22f, 0.42f, 0}, {0.04f, 0.2f, 0.25f}, 0}}},
        {TypePet::PET_4, {0.35f, 0.85f, 0.35f, 1}, {0.1f, 0.1f, 0.1f, 1},  // a slime
         {{"Body", PrimitiveMesh::Sphere, {0, 0.2f, 0}, {0.55f, 0.35f, 0.55f}, 0},
          {"EyeL", PrimitiveMesh::Sphere, {-0.1f, 0.3f, 0.22f}, {0.07f, 0.07f, 0.07f}, 1},
          {"EyeR", PrimitiveMesh::Sphere, {0.1f, 0.3f, 0.22f}, {0.07f, 0.07f, 0.07f}, 1}}},
        {TypePet::PET_5, {0.6f, 0.62f, 0.68f, 1}, {0.9f, 0.15f, 0.15f, 1},  // a robot
         {{"Body", PrimitiveMesh::Box, {0, 0.35f, 0}, {0.4f, 0.4f, 0.3f}, 0},
          {"Head", PrimitiveMesh::Box, {0, 0.7f, 0}, {0.3f, 0.25f, 0.25f}, 0},
          {"Antenna", PrimitiveMesh::Cylinder, {0, 0.9f, 0}, {0.03f, 0.15f, 0.03f}, 1},
          {"Light", PrimitiveMesh::Sphere, {0, 1.05f, 0}, {0.08f, 0.08f, 0.08f}, 1}}},
        {TypePet::PET_6, {0.55f, 0.2f, 0.75f, 1}, {0.95f, 0.75f, 0.2f, 1},  // a little dragon
         {{"Body", PrimitiveMesh::Capsule, {0, 0.4f, 0}, {0.35f, 0.45f, 0.35f}, 0},
          {"Head", PrimitiveMesh::Sphere, {0, 0.8f, 0.1f}, {0.3f, 0.28f, 0.35f}, 0},
          {"WingL", PrimitiveMesh::Quad, {-0.3f, 0.6f, -0.1f}, {0.35f, 0.25f, 1}, 1},
          {"WingR", PrimitiveMesh::Quad, {0.3f, 0.6f, -0.1f}, {0.35f, 0.25f, 1}, 1}}},
    }};
    return looks;
}

// Hangs each part directly under the model, which makes the table's positions and scales local to
// it. A new material is created per part and per call, so tinting one pet's part leaves the other
// pets alone.
void AddParts(engine::GameObject& model, const PetLook& look) {
    for (const Part& part : look.parts) {
        engine::GameObject& o = model.world().CreateObject(part.name, &model.transform());
        o.transform().setLocalPosition(part.position);
        o.transform().setLocalScale(part.scale);
        auto& renderer = o.AddComponent<engine::MeshRenderer>();
        renderer.mesh = part.mesh;
        auto material = std::make_shared<engine::Material>(std::string(EnumName(look.type)) + "_" + part.name);
        // Any value other than 0 picks the second colour: the puppy's Snout, with 1, gets the pale
        // one, while its Body, with 0, gets the brown.
        material->setColor(part.colour == 0 ? look.main : look.second);
        renderer.setSharedMaterial(std::move(material));
    }
}

// Returns a new driver on each call. The draw starts at 1 because the states are numbered from
// Idle_1, which leaves the parameter's start value 0 matching no variation.
std::unique_ptr<engine::StateMachineBehaviour> IdleVariation() {
    auto random = std::make_unique<AutoRandomValue>();
    random->valueParameter = EnumName(CharacterAction::RandomValue);
    random->minValue = 1;
    random->maxValue = kIdleVariations;
    // Neither the start value (0) nor a draw is ever -1: only leaving the idle machine stops the draws.
    random->stopValue = -1;
    random->transitionParameter = EnumName(CharacterAction::Taunt);
    random->percentCompleteBeforeCallTrigger = 0.9f;
    return random;
}

// The look is captured by reference and read only when the prefab is built, so pass a row of
// Looks(), never a temporary or a local copy.
engine::PrefabRef PetTemplate(const PetLook& look) {
    auto prefab = std::make_shared<engine::Prefab>();
    prefab->name = EnumName(look.type);
    prefab->build = [&look](engine::GameObject& root) {
        auto& pet = root.AddComponent<PetController>();
        auto& animator = root.AddComponent<engine::Animator>();
        animator.setController(PetAnimatorController());
        // Set by hand here because the follower is added before the animator exists.
        pet.animator = &animator;
        // The shapes go under a child of their own, so the root carries just the components and
        // the model can be moved or scaled apart from it.
        engine::GameObject& model = root.world().CreateObject("Model", &root.transform());
        AddParts(model, look);
    };
    return prefab;
}

}  // namespace

std::shared_ptr<const engine::AnimatorController> PetAnimatorController() {
    // The lambda runs once, on the first call; later calls return the same pointer.
    static const std::shared_ptr<const engine::AnimatorController> shared = [] {
        using Mode = engine::AnimatorConditionMode;
        // The run and action strings name both a parameter and a state, so the same text appears
        // below in two roles.
        const std::string action(EnumName(CharacterAction::Action));
        const std::string run(EnumName(CharacterAction::Run));
        const std::string value(EnumName(CharacterAction::RandomValue));
        const std::string taunt(EnumName(CharacterAction::Taunt));

        auto c = std::make_shared<engine::AnimatorController>("Pet");
        c->AddTrigger(action);
        c->AddBool(run);
        c->AddInt(value);
        c->AddTrigger(taunt);

        // Body: an idle hub inside its own machine (so the random driver knows when the pet left it),
        // the variations it branches to, the run and the greeting.
        const int body = c->AddLayer("Base Layer");
        c->AddState(body, "Idle", 1.5f, true, 1, "Idle");
        // The driver is attached to the "Idle" machine, not to the state of the same name. What is
        // passed is the function, not a finished driver.
        c->AddMachineBehaviour(body, "Idle", engine::BehaviourFactory(IdleVariation));
        c->AddState(body, run, 0.6f, true);
        c->AddState(body, action, 0.8f);
        // The greeting plays out even when the pet sets off at once; running waits for it.
        c->AddAnyStateTransition(body, action).When(Mode::If, action);
        // The greeting has no direct transition to the run: it ends in Idle, and if the run flag
        // is still set the next transition takes the pet on from there.
        c->AddTransition(body, action, "Idle").WithExitTime(1.0f);
        c->AddTransition(body, "Idle", run).When(Mode::If, run);
        c->AddTransition(body, run, "Idle").When(Mode::IfNot, run);
        for (int v = 1; v <= kIdleVariations; ++v) {
            const std::string name = "Idle_" + std::to_string(v);
            c->AddState(body, name, 1.0f);
            // Each variation needs its own way to the run, otherwise a pet that sets off would
            // finish its fidget first.
            c->AddTransition(body, name, run).When(Mode::If, run);
            // Both conditions are needed: the trigger says when, the number says which. With a
            // draw of 2, the taunt leads from Idle to Idle_2 only, which returns to Idle once
            // played through.
            c->AddTransition(body, "Idle", name)
                .When(Mode::If, taunt)
                .When(Mode::Equals, value, static_cast<float>(v));
            c->AddTransition(body, name, "Idle").WithExitTime(1.0f);
        }

        // Upper body and legs: each hands the pose over to the other by the "Run" flag.
        const int upper = c->AddLayer("Upper", 1);
        c->AddState(upper, "Upper_Idle", 1.0f, true);
        c->AddStateBehaviour<WeightAdjustor>(upper, "Upper_Idle");
        const int legs = c->AddLayer("Legs", 0);
        c->AddState(legs, "Legs_Run", 0.6f, true);
        c->AddStateBehaviour<WeightAdjustor>(legs, "Legs_Run");
        return std::shared_ptr<const engine::AnimatorController>(std::move(c));
    }();
    return shared;
}

std::vector<engine::PrefabRef> BuildPetTemplates() {
    std::vector<engine::PrefabRef> pets;
    // The loop variable must stay a reference: a copy would die at the end of each pass and leave
    // the prefab's build function with a dangling look.
    for (const PetLook& look : Looks()) pets.push_back(PetTemplate(look));
    return pets;
}

}  // namespace vexaroo
