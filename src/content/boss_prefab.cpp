#include "content/boss_prefab.hpp"

#include "content/layers.hpp"
#include "content/scene_kit.hpp"

#include <array>
#include <memory>
#include <string>
#include <string_view>

#include "engine/anim/animator.hpp"
#include "engine/anim/animator_controller.hpp"
#include "engine/core/object.hpp"
#include "engine/core/world.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/render/material.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "runners/tags.hpp"
#include "track/boss_controll.hpp"
#include "track/fragment_flight.hpp"
#include "track/piece_wall.hpp"
#include "track/wall_end_game.hpp"

namespace vexaroo {
namespace {

// The wall's bricks let the flying boss through (the piece it meets decides whether it breaks or
// stops it), and the rest of the level collides with both (layers in content/layers.hpp).
// Where PositionWin stands in an unbuilt finish area.
const engine::Vector3 kDefaultFinishPoint{0, 0, 12};
constexpr float kWallWidth = 9.0f;
constexpr float kWallHeight = 4.0f;
constexpr float kPieceDepth = 0.8f;
constexpr int kBricksPerPiece = 6;  // two rows of three
// The knocked-out body's mass per application of the blow: 6.1 kg of hips and limbs took it six times.
constexpr float kKnockedMass = 6.1f / 6.0f;
// The look's body is the unit capsule (2 tall, 1 wide) at this scale, worn this high on the hips: its
// foot stands on the ground below the hips (1 m up).
constexpr float kLookScale = 1.6f;
const engine::Vector3 kLookOnHips{0, 0.6f, 0};

constexpr std::array<std::string_view, 8> kBossBools{"PunchBoxing",  "Punch1Boxing", "Punch2Boxing", "Punch3Boxing",
                                                     "Punch4Boxing", "Win",          "Hit",          "Hit1"};

std::shared_ptr<const engine::AnimatorController> BossAnimatorController() {
    static const std::shared_ptr<const engine::AnimatorController> shared =
        scene_kit::PoseAnimatorController("Boss", kBossBools, 0.4f);
    return shared;
}



engine::Vector3 FinishPoint(engine::Transform* finishParent) {
    if (finishParent)
        if (engine::Transform* point = finishParent->Find("PositionWin")) return point->localPosition();
    return kDefaultFinishPoint;
}

engine::Transform& Fist(engine::Transform& boss, const char* name, const char* tag, float x) {
    engine::GameObject& fist = scene_kit::CreateChild(boss, name, {x, 1.3f, 0.45f});
    fist.setTag(tag);
    auto& shape = fist.AddComponent<engine::SphereCollider>();
    shape.radius = 0.2f;
    shape.isTrigger = true;
    // Drawn big and out in front of the big body it belongs to (the hitting sphere stays where it was).
    engine::GameObject& glove = scene_kit::CreateChild(fist.transform(), "Glove", {x * 0.9f, 0.5f, 0.55f});
    glove.transform().setLocalScale({0.65f, 0.65f, 0.7f});
    scene_kit::DrawPrimitive(glove, engine::PrimitiveMesh::Sphere, {0.8f, 0.1f, 0.1f, 1});
    return fist.transform();
}

}  // namespace

BossControll& BuildBoss(engine::World& world, engine::Transform* finishParent, DataGame* data) {
    engine::World::ConstructionScope scope(world);
    world.physics().IgnoreLayerCollision(kBossRagdollLayer, kBossRagdollLayer);

    engine::GameObject& root = world.CreateObject("Boss", finishParent);
    root.setTag(Tags::Boss);
    root.transform().setLocalPosition(FinishPoint(finishParent) + engine::Vector3{0, 0, kBossRingDistance});
    // Facing back down the track, at the runner.
    root.transform().setLocalRotation(engine::math::Euler(0, 180, 0));
    // The body the runner's punches land on.
    auto& body = root.AddComponent<engine::CapsuleCollider>();
    body.radius = 0.45f;
    body.height = 2.0f;
    body.center = {0, 1.0f, 0};
    body.isTrigger = true;

    auto& boss = root.AddComponent<BossControll>();
    boss.dataGame = data;
    auto& animator = root.AddComponent<engine::Animator>();
    animator.setController(BossAnimatorController());
    boss.animator = &animator;

    // The ragdoll: the hips alone, held by the animation until the knock-out. The look rides on them
    // and is big enough to hide any limb that could hang from them, so limbs would only cost the
    // knock-out's frames (each one a joint and a tumbling body) and show nothing. Its mass is what
    // the whole body's was for each time the blow is applied (once per ragdoll body), so the blow
    // throws it as far as it always has.
    engine::GameObject& hipsObject = scene_kit::CreateChild(root.transform(), "Hips", {0, 1.0f, 0});
    hipsObject.layer = kBossRagdollLayer;
    hipsObject.setTag(Tags::Boss);
    auto& hips = hipsObject.AddComponent<engine::Rigidbody>();
    hips.isKinematic = true;
    hips.mass = kKnockedMass;
    hips.drag = 0.05f;
    // The knocked-out body collides as the look is drawn (the look's body capsule below), so it comes
    // to rest on the floor and against the wall rather than half inside them.
    auto& shape = hipsObject.AddComponent<engine::CapsuleCollider>();
    shape.radius = 0.5f * kLookScale;
    shape.height = 2.0f * kLookScale;
    shape.center = kLookOnHips;
    scene_kit::CreatePart(hipsObject, "Skin", engine::PrimitiveMesh::Box, {0, 0, 0}, {0.5f, 0.35f, 0.3f},
                          {0.55f, 0.35f, 0.3f, 1});
    boss.Hips = &hipsObject.transform();
    boss.RigidbodiesRagdoll.push_back(&hips);

    boss.leftFist = &Fist(root.transform(), "BossLeftHand", Tags::BossLeftHand, -0.45f);
    boss.rightFist = &Fist(root.transform(), "BossRightHand", Tags::BossRightHand, 0.45f);

    // The looks: a suit colour each; the octopus look carries its weapon. Worn on the hips, so the look
    // flies with the knocked-out body; half as tall again as a runner, with a horned head, burning
    // eyes and spiked shoulders: the boss is not one more runner.
    engine::GameObject& looks = scene_kit::CreateChild(hipsObject.transform(), "Looks", {0, 0, 0});
    constexpr std::array<std::array<float, 3>, 3> suits{{{0.5f, 0.2f, 0.6f}, {0.15f, 0.15f, 0.2f}, {0.7f, 0.5f, 0.1f}}};
    const engine::Color horn{0.95f, 0.9f, 0.8f, 1};
    for (std::size_t i = 0; i < suits.size(); ++i) {
        engine::GameObject& look = scene_kit::CreateChild(looks.transform(), "Hero" + std::to_string(i), kLookOnHips);
        look.transform().setLocalScale({kLookScale, kLookScale, kLookScale});
        scene_kit::DrawPrimitive(look, engine::PrimitiveMesh::Capsule, {suits[i][0], suits[i][1], suits[i][2], 1});
        scene_kit::CreatePart(look, "Head", engine::PrimitiveMesh::Sphere, {0, 1.22f, 0}, {0.5f, 0.5f, 0.5f},
                              {0.55f, 0.35f, 0.3f, 1});
        for (int side = -1; side <= 1; side += 2) {
            const auto x = static_cast<float>(side);
            scene_kit::CreatePart(look, "Horn", engine::PrimitiveMesh::Cylinder, {x * 0.2f, 1.5f, 0},
                                  {0.09f, 0.22f, 0.09f}, horn, {0, 0, x * -30.0f});
            // The boss faces the runner along its own +z.
            engine::GameObject& eye = scene_kit::CreatePart(look, "Eye", engine::PrimitiveMesh::Sphere,
                                                            {x * 0.1f, 1.26f, 0.23f}, {0.1f, 0.07f, 0.05f},
                                                            {1.0f, 0.2f, 0.05f, 1});
            eye.GetComponent<engine::MeshRenderer>()->sharedMaterial()->setEmissionColor({0.9f, 0.15f, 0, 1});
            engine::GameObject& pad = scene_kit::CreatePart(look, "Shoulder", engine::PrimitiveMesh::Sphere,
                                                            {x * 0.48f, 0.62f, 0}, {0.42f, 0.3f, 0.42f},
                                                            {0.12f, 0.12f, 0.14f, 1});
            for (int k = -1; k <= 1; ++k)
                scene_kit::CreatePart(pad, "Spike", engine::PrimitiveMesh::Cylinder,
                                      {x * 0.25f, 0.45f, static_cast<float>(k) * 0.3f}, {0.12f, 0.5f, 0.12f}, horn,
                                      {0, 0, x * -35.0f});
        }
        // A champion's belt.
        scene_kit::CreatePart(look, "Belt", engine::PrimitiveMesh::Cylinder, {0, -0.15f, 0}, {1.04f, 0.09f, 1.04f},
                              {0.95f, 0.75f, 0.15f, 1});
        look.SetActive(false);
        boss.hero.push_back(&look);
    }
    engine::GameObject& weapon = scene_kit::CreateChild(root.transform(), "WeaponOctopus", {0.6f, 1.1f, 0.3f});
    weapon.transform().setLocalScale({0.1f, 0.9f, 0.1f});
    scene_kit::DrawPrimitive(weapon, engine::PrimitiveMesh::Cylinder, {0.3f, 0.8f, 0.7f, 1});
    weapon.SetActive(false);
    boss._weaponOctopus = &weapon;
    return boss;
}

WallEndGame& BuildWallEndGame(engine::World& world, engine::Transform* finishParent) {
    engine::World::ConstructionScope scope(world);
    world.physics().IgnoreLayerCollision(kBossRagdollLayer, kWallFragmentLayer);

    engine::GameObject& root = world.CreateObject("WallEndGame", finishParent);
    root.transform().setLocalPosition(FinishPoint(finishParent) +
                                      engine::Vector3{0, 0, kBossRingDistance + kWallGapBehindBoss});
    auto& wall = root.AddComponent<WallEndGame>();
    // Every piece's bricks land on the finish floor (a unit box scaled to its size); a finish without
    // one leaves them the flight's endless floor.
    auto& flight = root.AddComponent<FragmentFlight>();
    if (finishParent)
        if (const engine::Transform* floor = finishParent->Find(kFinishGroundName))
            flight.floorHalfWidth = floor->lossyScale().x * 0.5f;
    flight.Reserve(static_cast<std::size_t>(kWallPieces * kBricksPerPiece));
    flight.setEnabled(false);
    for (int i = 0; i < kWallPieces; ++i) {
        engine::GameObject& piece =
            scene_kit::CreateChild(root.transform(), "Piece" + std::to_string(i), {0, 0, i * kWallPieceSpacing});
        auto& shape = piece.AddComponent<engine::BoxCollider>();
        shape.size = {kWallWidth, kWallHeight, kPieceDepth};
        shape.center = {0, kWallHeight * 0.5f, 0};
        shape.isTrigger = true;
        // Each piece breaks on its own: the boss breaks through them one after the other.
        auto& own = piece.AddComponent<PieceWallControll>();
        auto& pw = piece.AddComponent<PieceWall>();
        pw.pieceWallControll = &own;
        pw.collider = &shape;
        pw.flight = &flight;
        // Bricks, two rows of three, that burst when the piece breaks.
        for (int row = 0; row < 2; ++row)
            for (int col = 0; col < 3; ++col) {
                const float bw = kWallWidth / 3, bh = kWallHeight / 2;
                engine::GameObject& brick =
                    scene_kit::CreateChild(piece.transform(), "Brick" + std::to_string(row * 3 + col),
                          {-kWallWidth * 0.5f + bw * (col + 0.5f), bh * (row + 0.5f), 0});
                brick.layer = kWallFragmentLayer;
                auto& rb = brick.AddComponent<engine::Rigidbody>();
                rb.isKinematic = true;
                rb.mass = 0.5f;
                brick.AddComponent<engine::BoxCollider>().size = {bw - 0.05f, bh - 0.05f, kPieceDepth * 0.6f};
                scene_kit::DrawPrimitive(brick, engine::PrimitiveMesh::Box, {0.75f, 0.3f + 0.05f * i, 0.2f, 1});
                pw.listPieceWall.push_back(&rb);
            }
        wall.List_WallEndGame.push_back(&pw);
    }
    return wall;
}

}  // namespace vexaroo
