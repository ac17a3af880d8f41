#include "content/boss_prefab.hpp"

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
// piece it meets decides whether it breaks or stops it), and the rest of the level collides with both.
constexpr int kBossRagdollLayer = 10;
constexpr int kWallFragmentLayer = 11;
// Where PositionWin stands in an unbuilt finish area.
const engine::Vector3 kDefaultFinishPoint{0, 0, 12};
constexpr float kWallWidth = 9.0f;
constexpr float kWallHeight = 4.0f;
constexpr float kPieceDepth = 0.8f;

constexpr std::array<std::string_view, 8> kBossBools{"PunchBoxing",  "Punch1Boxing", "Punch2Boxing", "Punch3Boxing",
                                                     "Punch4Boxing", "Win",          "Hit",          "Hit1"};

std::shared_ptr<const engine::AnimatorController> BossAnimatorController() {
    static const std::shared_ptr<const engine::AnimatorController> shared = [] {
        auto c = std::make_shared<engine::AnimatorController>("Boss");
        for (std::string_view name : kBossBools) c->AddBool(name);
        const int base = c->AddLayer("Base Layer");
        c->AddState(base, "Idle", 1.0f, true);
        for (std::string_view name : kBossBools) {
            c->AddState(base, name, 0.4f, true);
            c->AddAnyStateTransition(base, name).When(engine::AnimatorConditionMode::If, name).ToSelf(false);
            c->AddTransition(base, name, "Idle").When(engine::AnimatorConditionMode::IfNot, name);
        }
        return std::shared_ptr<const engine::AnimatorController>(std::move(c));
    }();
    return shared;
}

engine::GameObject& Child(engine::World& world, engine::Transform& parent, std::string name,
                          const engine::Vector3& local) {
    engine::GameObject& o = world.CreateObject(std::move(name), &parent);
    o.transform().setLocalPosition(local);
    return o;
}

void Draw(engine::GameObject& o, engine::PrimitiveMesh mesh, const engine::Color& color) {
    auto& r = o.AddComponent<engine::MeshRenderer>();
    r.mesh = mesh;
    auto material = std::make_shared<engine::Material>(o.name());
    material->setColor(color);
    r.setSharedMaterial(std::move(material));
}

engine::Vector3 FinishPoint(engine::Transform* finishParent) {
    if (finishParent)
        if (engine::Transform* point = finishParent->Find("PositionWin")) return point->localPosition();
    return kDefaultFinishPoint;
}

engine::Rigidbody& Limb(engine::World& world, engine::Transform& parent, std::string name, const engine::Vector3& local,
                        float radius, float height, float mass, engine::Rigidbody* hips) {
    engine::GameObject& o = Child(world, parent, std::move(name), local);
    o.layer = kBossRagdollLayer;
    o.setTag(Tags::Boss);
    auto& body = o.AddComponent<engine::Rigidbody>();
    body.isKinematic = true;
    body.mass = mass;
    body.drag = 0.05f;
    auto& shape = o.AddComponent<engine::CapsuleCollider>();
    shape.radius = radius;
    shape.height = height;
    Draw(o, engine::PrimitiveMesh::Capsule, {0.55f, 0.35f, 0.3f, 1});
    if (hips) {
        auto& joint = o.AddComponent<engine::ConeTwistJoint>();
        joint.connectedBody = hips->handleAs<engine::Rigidbody>();
        joint.anchor = {0, local.y > 0 ? -height * 0.5f : height * 0.5f, 0};
        joint.axis = {0, 1, 0};
    }
    return body;
}

engine::Transform& Fist(engine::World& world, engine::Transform& boss, const char* name, const char* tag, float x) {
    engine::GameObject& fist = Child(world, boss, name, {x, 1.3f, 0.45f});
    fist.setTag(tag);
    auto& shape = fist.AddComponent<engine::SphereCollider>();
    shape.radius = 0.2f;
    shape.isTrigger = true;
    engine::GameObject& glove = Child(world, fist.transform(), "Glove", {0, 0, 0});
    glove.transform().setLocalScale({0.4f, 0.4f, 0.4f});
    Draw(glove, engine::PrimitiveMesh::Sphere, {0.8f, 0.1f, 0.1f, 1});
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
    engine::GameObject& hipsObject = Child(world, root.transform(), "Hips", {0, 1.0f, 0});
    hipsObject.layer = kBossRagdollLayer;
    hipsObject.setTag(Tags::Boss);
    auto& hips = hipsObject.AddComponent<engine::Rigidbody>();
    hips.isKinematic = true;
    hips.mass = 2.0f;
    hips.drag = 0.05f;
    hipsObject.AddComponent<engine::BoxCollider>().size = {0.5f, 0.35f, 0.3f};
    Draw(hipsObject, engine::PrimitiveMesh::Box, {0.55f, 0.35f, 0.3f, 1});
    boss.Hips = &hipsObject.transform();
    engine::Transform& h = hipsObject.transform();
    boss.RigidbodiesRagdoll.push_back(&hips);
    boss.RigidbodiesRagdoll.push_back(&Limb(world, h, "Spine", {0, 0.5f, 0}, 0.22f, 0.7f, 1.5f, &hips));
    boss.RigidbodiesRagdoll.push_back(&Limb(world, h, "LeftLeg", {-0.18f, -0.5f, 0}, 0.11f, 0.75f, 0.8f, &hips));
    boss.RigidbodiesRagdoll.push_back(&Limb(world, h, "RightLeg", {0.18f, -0.5f, 0}, 0.11f, 0.75f, 0.8f, &hips));
    boss.RigidbodiesRagdoll.push_back(&Limb(world, h, "LeftArm", {-0.42f, 0.5f, 0}, 0.09f, 0.65f, 0.5f, &hips));
    boss.RigidbodiesRagdoll.push_back(&Limb(world, h, "RightArm", {0.42f, 0.5f, 0}, 0.09f, 0.65f, 0.5f, &hips));

    boss.leftFist = &Fist(world, root.transform(), "BossLeftHand", Tags::BossLeftHand, -0.45f);
    boss.rightFist = &Fist(world, root.transform(), "BossRightHand", Tags::BossRightHand, 0.45f);

    // The looks: a suit colour each; the octopus look carries its weapon.
    engine::GameObject& looks = Child(world, root.transform(), "Looks", {0, 0, 0});
    constexpr std::array<std::array<float, 3>, 3> suits{{{0.5f, 0.2f, 0.6f}, {0.15f, 0.15f, 0.2f}, {0.7f, 0.5f, 0.1f}}};
    for (std::size_t i = 0; i < suits.size(); ++i) {
        engine::GameObject& look = Child(world, looks.transform(), "Hero" + std::to_string(i), {0, 1.0f, 0});
        look.transform().setLocalScale({1.1f, 1.1f, 1.1f});
        Draw(look, engine::PrimitiveMesh::Capsule, {suits[i][0], suits[i][1], suits[i][2], 1});
        look.SetActive(false);
        boss.hero.push_back(&look);
    }
    engine::GameObject& weapon = Child(world, root.transform(), "WeaponOctopus", {0.6f, 1.1f, 0.3f});
    weapon.transform().setLocalScale({0.1f, 0.9f, 0.1f});
    Draw(weapon, engine::PrimitiveMesh::Cylinder, {0.3f, 0.8f, 0.7f, 1});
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
            Child(world, root.transform(), "Piece" + std::to_string(i), {0, 0, i * kWallPieceSpacing});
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
                    Child(world, piece.transform(), "Brick" + std::to_string(row * 3 + col),
                          {-kWallWidth * 0.5f + bw * (col + 0.5f), bh * (row + 0.5f), 0});
                brick.layer = kWallFragmentLayer;
                auto& rb = brick.AddComponent<engine::Rigidbody>();
                rb.isKinematic = true;
                rb.mass = 0.5f;
                brick.AddComponent<engine::BoxCollider>().size = {bw - 0.05f, bh - 0.05f, kPieceDepth * 0.6f};
                Draw(brick, engine::PrimitiveMesh::Box, {0.75f, 0.3f + 0.05f * i, 0.2f, 1});
                pw.listPieceWall.push_back(&rb);
            }
        wall.List_WallEndGame.push_back(&pw);
    }
    return wall;
}

}  // namespace vexaroo
