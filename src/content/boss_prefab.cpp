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
#include "engine/physics/joint.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/render/material.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "runners/tags.hpp"
#include "track/boss_controll.hpp"
#include "track/piece_wall.hpp"
#include "track/wall_end_game.hpp"

namespace vexaroo {
namespace {

// The boss's limbs do not fight each other; the wall's fragments let the flying boss through (the
// piece it meets decides whether it breaks or stops it), and the rest of the level collides with both
// (layers in content/layers.hpp).
// Where PositionWin stands in an unbuilt finish area.
const engine::Vector3 kDefaultFinishPoint{0, 0, 12};
constexpr float kWallWidth = 9.0f;
constexpr float kWallHeight = 4.0f;
constexpr float kPieceDepth = 0.8f;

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

engine::Rigidbody& Limb(engine::Transform& parent, std::string name, const engine::Vector3& local,
                        float radius, float height, float mass, engine::Rigidbody* hips) {
    engine::GameObject& o = scene_kit::CreateChild(parent, std::move(name), local);
    o.layer = kBossRagdollLayer;
    o.setTag(Tags::Boss);
    auto& body = o.AddComponent<engine::Rigidbody>();
    body.isKinematic = true;
    body.mass = mass;
    body.drag = 0.05f;
    auto& shape = o.AddComponent<engine::CapsuleCollider>();
    shape.radius = radius;
    shape.height = height;
    // Drawn at the collider's size (the unit capsule is 2 tall and 1 wide), on a child so the limb's
    // collider and the limbs hanging from it keep scale 1.
    scene_kit::CreatePart(o, "Skin", engine::PrimitiveMesh::Capsule, {0, 0, 0}, {radius * 2, height * 0.5f, radius * 2},
                          {0.55f, 0.35f, 0.3f, 1});
    if (hips) {
        auto& joint = o.AddComponent<engine::ConeTwistJoint>();
        joint.connectedBody = hips->handleAs<engine::Rigidbody>();
        joint.anchor = {0, local.y > 0 ? -height * 0.5f : height * 0.5f, 0};
        joint.axis = {0, 1, 0};
    }
    return body;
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

    // The ragdoll: hips with the limbs hanging from it, held by the animation until the knock-out.
    engine::GameObject& hipsObject = scene_kit::CreateChild(root.transform(), "Hips", {0, 1.0f, 0});
    hipsObject.layer = kBossRagdollLayer;
    hipsObject.setTag(Tags::Boss);
    auto& hips = hipsObject.AddComponent<engine::Rigidbody>();
    hips.isKinematic = true;
    hips.mass = 2.0f;
    hips.drag = 0.05f;
    hipsObject.AddComponent<engine::BoxCollider>().size = {0.5f, 0.35f, 0.3f};
    scene_kit::CreatePart(hipsObject, "Skin", engine::PrimitiveMesh::Box, {0, 0, 0}, {0.5f, 0.35f, 0.3f},
                          {0.55f, 0.35f, 0.3f, 1});
    boss.Hips = &hipsObject.transform();
    engine::Transform& h = hipsObject.transform();
    boss.RigidbodiesRagdoll.push_back(&hips);
    boss.RigidbodiesRagdoll.push_back(&Limb(h, "Spine", {0, 0.5f, 0}, 0.22f, 0.7f, 1.5f, &hips));
    boss.RigidbodiesRagdoll.push_back(&Limb(h, "LeftLeg", {-0.18f, -0.5f, 0}, 0.11f, 0.75f, 0.8f, &hips));
    boss.RigidbodiesRagdoll.push_back(&Limb(h, "RightLeg", {0.18f, -0.5f, 0}, 0.11f, 0.75f, 0.8f, &hips));
    boss.RigidbodiesRagdoll.push_back(&Limb(h, "LeftArm", {-0.42f, 0.5f, 0}, 0.09f, 0.65f, 0.5f, &hips));
    boss.RigidbodiesRagdoll.push_back(&Limb(h, "RightArm", {0.42f, 0.5f, 0}, 0.09f, 0.65f, 0.5f, &hips));

    boss.leftFist = &Fist(root.transform(), "BossLeftHand", Tags::BossLeftHand, -0.45f);
    boss.rightFist = &Fist(root.transform(), "BossRightHand", Tags::BossRightHand, 0.45f);

    // The looks: a suit colour each; the octopus look carries its weapon. Worn on the hips, so the look
    // flies with the knocked-out body; half as tall again as a runner, with a horned head, burning
    // eyes and spiked shoulders: the boss is not one more runner.
    engine::GameObject& looks = scene_kit::CreateChild(hipsObject.transform(), "Looks", {0, 0, 0});
    constexpr std::array<std::array<float, 3>, 3> suits{{{0.5f, 0.2f, 0.6f}, {0.15f, 0.15f, 0.2f}, {0.7f, 0.5f, 0.1f}}};
    const engine::Color horn{0.95f, 0.9f, 0.8f, 1};
    for (std::size_t i = 0; i < suits.size(); ++i) {
        // The capsule is 2 tall at scale 1: at 1.6 its foot stands on the ground below the hips.
        engine::GameObject& look = scene_kit::CreateChild(looks.transform(), "Hero" + std::to_string(i), {0, 0.6f, 0});
        look.transform().setLocalScale({1.6f, 1.6f, 1.6f});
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
