// Building the segment templates from a checked catalog (segment_catalog_read.cpp reads it): the
// markers, pickups and hazards of a segment, and its trap, one build per trap kind.
#include "content/segment_templates.hpp"

#include <algorithm>
#include <cmath>
#include <memory>

#include "content/build_on_show.hpp"
#include "content/layers.hpp"
#include "content/scene_kit.hpp"
#include "engine/anim/animator.hpp"
#include "engine/core/object.hpp"
#include "engine/core/world.hpp"
#include "engine/media/particles.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/render/material.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "foundation/vocabulary.hpp"
#include "game/data_game.hpp"
#include "runners/tags.hpp"
#include "track/auto_scroll_uv.hpp"
#include "track/bonus_controll.hpp"
#include "track/enermy.hpp"
#include "track/fragment_flight.hpp"
#include "track/map_controll.hpp"
#include "track/material_gruond.hpp"
#include "track/piece_wall.hpp"
#include "track/puddle_controll.hpp"
#include "track/radom_enermy.hpp"

namespace vexaroo {
namespace {

constexpr int kHighWallPosition = 1;
constexpr int kEnemyPosition = 4;

using engine::Color;
using engine::GameObject;
using engine::Vector3;

const Color kGround{0.78f, 0.78f, 0.8f, 1};
// See-through, so a runner that sinks in the wrong form stays in sight under the surface (drawn after
// everything solid, over what lies below it).
const Color kWater{0.15f, 0.45f, 0.9f, 0.6f};
constexpr float kWaterDepth = 9;  // from its surface, 1 below the track
const Color kIce{0.8f, 0.95f, 1.0f, 1};
const Color kPit{0.08f, 0.06f, 0.1f, 1};
const Color kBrick{0.75f, 0.35f, 0.2f, 1};
const Color kCoin{1.0f, 0.82f, 0.1f, 1};
// Enemies are dark and mean: charcoal, bruise purple and deep crimson, none near a hero form's suit,
// each with glowing red eyes and horns.
const Color kEnemyLooks[] = {{0.16f, 0.15f, 0.17f, 1}, {0.3f, 0.12f, 0.32f, 1}, {0.45f, 0.05f, 0.07f, 1}};
const Color kEnemyEyes{1.0f, 0.15f, 0.05f, 1};
const Color kEnemyHorns{0.9f, 0.85f, 0.7f, 1};

Color KindColor(const std::string& kind) {
    if (kind == Tags::Banana) return {1.0f, 0.9f, 0.2f, 1};
    if (kind == Tags::Puddle) return {0.25f, 0.5f, 0.9f, 0.7f};
    if (kind == Tags::Wind) return {0.9f, 0.95f, 1.0f, 0.5f};
    if (kind == Tags::SpeedUp) return {0.2f, 0.9f, 0.3f, 1};
    if (kind == Tags::SpeedDown) return {0.9f, 0.25f, 0.2f, 1};
    if (kind == Tags::Sword) return {0.75f, 0.75f, 0.85f, 1};
    return kCoin;
}

engine::MaterialPtr Paint(const Color& c, const std::string& name) {
    auto m = std::make_shared<engine::Material>(name);
    m->setColor(c);
    return m;
}

engine::MeshRenderer& Look(GameObject& o, engine::PrimitiveMesh mesh, const Color& c, const std::string& name) {
    auto& r = o.AddComponent<engine::MeshRenderer>();
    r.mesh = mesh;
    r.setSharedMaterial(Paint(c, name));
    return r;
}

GameObject& Child(GameObject& parent, const std::string& name, const Vector3& localPosition) {
    GameObject& o = parent.world().CreateObject(name, &parent.transform());
    o.transform().setLocalPosition(localPosition);
    return o;
}

engine::BoxCollider& Trigger(GameObject& o, const Vector3& center, const Vector3& size) {
    auto& c = o.AddComponent<engine::BoxCollider>();
    c.isTrigger = true;
    c.center = center;
    c.size = size;
    return c;
}

// A trigger that only a runner's detector reacts to: it goes on the markers' layer.
engine::BoxCollider& MarkerTrigger(GameObject& o, const Vector3& center, const Vector3& size) {
    o.layer = kTrackMarkerLayer;
    return Trigger(o, center, size);
}

// A visible solid block: its scale is its size, so its unit collider matches what is drawn.
engine::MeshRenderer& Block(GameObject& parent, const std::string& name, const Vector3& center, const Vector3& size,
                            const Color& c, bool solid) {
    GameObject& o = Child(parent, name, center);
    o.transform().setLocalScale(size);
    if (solid) o.AddComponent<engine::BoxCollider>();
    return Look(o, engine::PrimitiveMesh::Box, c, name);
}

// A marker, hazard or pickup: a trigger on the ground with a small look child that carries the scale.
GameObject& Tagged(GameObject& parent, const std::string& name, const std::string& tag, const Vector3& at,
                   const Vector3& triggerSize, engine::PrimitiveMesh mesh, const Color& c, const Vector3& lookScale) {
    GameObject& o = Child(parent, name, at);
    o.setTag(tag);
    MarkerTrigger(o, {0, triggerSize.y * 0.5f, 0}, triggerSize);
    GameObject& look = Child(o, "Look", {0, lookScale.y * 0.5f, 0});
    look.transform().setLocalScale(lookScale);
    Look(look, mesh, c, tag);
    return o;
}

// A marker whose look is built of several parts: the trigger only.
GameObject& Bare(GameObject& parent, const std::string& tag, const Vector3& at, const Vector3& triggerSize) {
    GameObject& o = Child(parent, tag, at);
    o.setTag(tag);
    MarkerTrigger(o, {0, triggerSize.y * 0.5f, 0}, triggerSize);
    return o;
}

// Two arrows painted on a pad, pointing the way the pad pushes the runner (+z faster, -z slower).
void Chevrons(GameObject& look, float towards, const Color& c) {
    for (int k = 0; k < 2; ++k) {
        const float z = (static_cast<float>(k) - 0.5f) * 0.5f;
        for (int side = -1; side <= 1; side += 2) {
            const auto s = static_cast<float>(side);
            scene_kit::CreatePart(look, "Arrow", engine::PrimitiveMesh::Box, {s * 0.2f, 0.09f, z}, {0.12f, 0.05f, 0.55f},
                                  c, {0, -s * towards * 45.0f, 0});
        }
    }
}

GameObject& Item(GameObject& parent, const SegmentItem& item) {
    using engine::PrimitiveMesh;
    const Vector3 at{item.x, 0, item.z};
    if (item.kind == Tags::Wind) {
        GameObject& o = Tagged(parent, item.kind, item.kind, at, {3, 4, 2}, PrimitiveMesh::Cylinder,
                               KindColor(item.kind), {2.5f, 4, 0.6f});
        for (int k = 0; k < 3; ++k)  // gusts across the column
            scene_kit::CreatePart(o, "Gust", PrimitiveMesh::Box, {0.3f * static_cast<float>(k - 1), 0.9f + 1.1f * static_cast<float>(k), -0.4f},
                                  {1.6f, 0.08f, 0.08f}, {1, 1, 1, 0.85f});
        return o;
    }
    if (item.kind == Tags::Sword) {  // a sword standing on its point: blade, guard, grip
        GameObject& o = Bare(parent, item.kind, at, {1.4f, 2, 1.4f});
        GameObject& look = Child(o, "Look", {0, 0, 0});
        scene_kit::CreatePart(look, "Blade", PrimitiveMesh::Box, {0, 0.75f, 0}, {0.16f, 1.3f, 0.05f},
                              KindColor(item.kind));
        scene_kit::CreatePart(look, "Guard", PrimitiveMesh::Box, {0, 1.45f, 0}, {0.7f, 0.12f, 0.14f},
                              {0.95f, 0.75f, 0.2f, 1});
        scene_kit::CreatePart(look, "Grip", PrimitiveMesh::Cylinder, {0, 1.7f, 0}, {0.1f, 0.18f, 0.1f},
                              {0.45f, 0.25f, 0.1f, 1});
        scene_kit::CreatePart(look, "Pommel", PrimitiveMesh::Sphere, {0, 1.92f, 0}, {0.17f, 0.17f, 0.17f},
                              {0.95f, 0.75f, 0.2f, 1});
        return o;
    }
    if (item.kind == Tags::Coin) {  // stands up facing the runner, so it reads as a coin, not a dot
        GameObject& o = Bare(parent, item.kind, at, {1, 2, 1});
        GameObject& look = scene_kit::CreatePart(o, "Look", PrimitiveMesh::Cylinder, {0, 0.6f, 0}, {0.7f, 0.07f, 0.7f},
                                                 kCoin, {90, 0, 0});
        look.GetComponent<engine::MeshRenderer>()->sharedMaterial()->setEmissionColor({0.25f, 0.18f, 0, 1});
        // The pickup effect, shown when the coin is taken: a burst of gold sparkles where it stood.
        GameObject& sparkle = Child(o, "Sparkle", {0, 0.6f, 0});
        auto& fx = sparkle.AddComponent<engine::ParticleSystem>();
        fx.rateOverTime = 120;
        fx.lifetime = 0.4f;
        sparkle.transform().setLocalScale({1.4f, 1.4f, 1.4f});
        Look(sparkle, engine::PrimitiveMesh::None, {1.0f, 0.95f, 0.45f, 1}, "Sparkle");
        sparkle.SetActive(false);
        return o;
    }
    if (item.kind == Tags::Banana) {  // a curved yellow peel lying on the track
        GameObject& o = Bare(parent, item.kind, at, {1.6f, 1.5f, 1.6f});
        GameObject& look = Child(o, "Look", {0, 0, 0});
        for (int k = 0; k < 3; ++k) {
            const float a = (static_cast<float>(k) - 1.0f) * 40.0f;
            const float rad = a * 3.14159265f / 180.0f;
            scene_kit::CreatePart(look, "Peel", PrimitiveMesh::Capsule,
                                  {std::sin(rad) * 0.45f, 0.15f, std::cos(rad) * 0.45f - 0.3f}, {0.28f, 0.22f, 0.28f},
                                  KindColor(item.kind), {0, a, 90});
        }
        scene_kit::CreatePart(look, "Tip", PrimitiveMesh::Sphere, {-0.5f, 0.15f, 0.05f}, {0.14f, 0.14f, 0.14f},
                              {0.35f, 0.22f, 0.08f, 1});
        return o;
    }
    if (item.kind == Tags::SpeedUp || item.kind == Tags::SpeedDown) {
        GameObject& o = Tagged(parent, item.kind, item.kind, at, {1.6f, 1.5f, 1.6f}, PrimitiveMesh::Box,
                               KindColor(item.kind), {1.2f, 0.1f, 1.2f});
        Chevrons(o, item.kind == Tags::SpeedUp ? 1.0f : -1.0f, {1, 1, 1, 1});
        return o;
    }
    if (item.kind == Tags::Puddle) {  // a round, see-through pool of water
        GameObject& o = Tagged(parent, item.kind, item.kind, at, {1.6f, 1.5f, 1.6f}, PrimitiveMesh::Cylinder,
                               KindColor(item.kind), {1.8f, 0.02f, 1.4f});
        auto& puddle = o.AddComponent<PuddleControll>();
        GameObject& splash = Child(o, "Splash", {0, 0.1f, 0});
        auto& fx = splash.AddComponent<engine::ParticleSystem>();
        fx.loop = false;
        fx.playOnAwake = false;
        puddle.Water = &fx;
        return o;
    }
    return Tagged(parent, item.kind, item.kind, at, {1.6f, 1.5f, 1.6f}, PrimitiveMesh::Box, KindColor(item.kind),
                  {1.2f, 0.1f, 1.2f});
}

// Ground under [z0, z1) with its top at y; drawn and solid (fragments and knocked enemies land on it).
engine::MeshRenderer& Ground(GameObject& parent, float halfWidth, float z0, float z1, float top) {
    engine::MeshRenderer& ground =
        Block(parent, "Ground", {0, top - 0.5f, (z0 + z1) * 0.5f}, {2 * halfWidth, 1, z1 - z0}, kGround, true);
    ground.gameObject().layer = kGroundLayer;
    return ground;
}

struct Built {
    MapControll* map = nullptr;
    MaterialGruond* ground = nullptr;
    MaterialGruond* trap = nullptr;
};

// Where a segment's trap is built: its parts, its extent, and the ground beside it.
struct TrapSite {
    GameObject& groundRoot;
    GameObject& body;  // the trap's own parts
    GameObject& trapZone;
    const SegmentPlan& s;
    Built& b;
    float halfWidth, length, rise;
    float mid, depth, width;  // along the track: the trap's middle and depth; across: the track's width

    // Ground from z0 to z1 at the height top, which the segment's look changes with the rest.
    void ground(float z0, float z1, float top) {
        engine::MeshRenderer& r = Ground(groundRoot, halfWidth, z0, z1, top);
        b.ground->meshRenderer.push_back(&r);
        b.map->meshRenderersMapChange.push_back(&r);
    }

    // One build per trap kind.
    void Water();
    void HighWall();
    void Wall();
    void Abyss();
    void Enemies();
};

// A pool, and an ice sheet that a frozen-water hero shows
void TrapSite::Water() {
    ground(0, s.trapFrom, 0);
    ground(s.trapTo, length, 0);
    b.trap = &body.AddComponent<MaterialGruond>();
    b.trap->isRandom = false;
    b.trap->mainColor = kWater;
    // Deep enough to hold a body that sinks from the fall point for the seconds until the lose screen.
    engine::MeshRenderer& water =
        Block(body, "Water", {0, -1 - kWaterDepth * 0.5f, mid}, {width, kWaterDepth, depth}, kWater, false);
    // Stripes that the scrolling offset moves read as waves.
    water.sharedMaterial()->setMainTexture("water_stripes");
    water.sharedMaterial()->setMainTextureScale({1, depth / 3.0f});
    water.gameObject().AddComponent<AutoScrollUV>().scrollSpeed = {0, 0.25f};
    b.trap->meshRenderer.push_back(&water);
    engine::MeshRenderer& ice = Block(body, "Ice", {0, -0.1f, mid}, {width, 0.2f, depth}, kIce, false);
    ice.gameObject().SetActive(false);
    b.map->Ice = &ice.gameObject();
}

// Climbed, and the track goes on on top of it
void TrapSite::HighWall() {
    ground(0, s.trapFrom, 0);
    ground(s.trapTo, length, rise);
    b.trap = &body.AddComponent<MaterialGruond>();
    engine::MeshRenderer& wall = Block(body, "HighWall", {0, rise * 0.5f, mid}, {width, rise, depth}, kGround, true);
    b.trap->meshRenderer.push_back(&wall);
    // Holds and a hanging rope on the face the runners meet: a wall to climb, not a dead end.
    GameObject& face = Child(body, "ClimbFace", {0, 0, s.trapFrom - 0.06f});
    const Color holds[] = {{0.95f, 0.3f, 0.25f, 1}, {0.98f, 0.8f, 0.15f, 1}, {0.25f, 0.55f, 0.95f, 1}};
    const int rows = std::max(2, static_cast<int>(rise / 1.2f));
    for (int row = 0; row < rows; ++row)
        for (int col = 0; col < 5; ++col) {
            const float x = -halfWidth + width * (static_cast<float>(col) + 0.5f + 0.3f * static_cast<float>(row % 2)) / 5.5f;
            const float y = rise * (static_cast<float>(row) + 0.5f) / static_cast<float>(rows);
            scene_kit::CreatePart(face, "Hold", engine::PrimitiveMesh::Sphere, {x, y, 0}, {0.35f, 0.3f, 0.2f},
                                  holds[(row + col) % 3]);
        }
    scene_kit::CreatePart(face, "Rope", engine::PrimitiveMesh::Cylinder, {halfWidth * 0.55f, rise * 0.5f + 0.3f, -0.1f},
                          {0.12f, rise * 0.5f + 0.3f, 0.12f}, {0.6f, 0.42f, 0.2f, 1});
}

// A breakable wall of fragments
void TrapSite::Wall() {
    ground(0, length, 0);
    b.trap = &body.AddComponent<MaterialGruond>();
    b.trap->isRandom = false;
    b.trap->mainColor = kBrick;
    auto& controll = trapZone.AddComponent<PieceWallControll>();
    GameObject& wallObject = Child(body, "PieceWall", {0, 0, s.trapFrom});
    const float height = static_cast<float>(s.wallRows) * s.pieceHeight;
    // The trigger reaches in front of the wall, where a punching hand is.
    Trigger(wallObject, {0, height * 0.5f, (depth - 1.5f) * 0.5f}, {width, height, depth + 1.5f});
    auto& wall = wallObject.AddComponent<PieceWall>();
    wall.pieceWallControll = &controll;
    // The fragments land on this segment's ground, which is as wide as the track.
    auto& flight = wallObject.AddComponent<FragmentFlight>();
    flight.floorHalfWidth = halfWidth;
    flight.Reserve(static_cast<std::size_t>(s.wallRows * s.wallColumns));
    flight.setEnabled(false);
    wall.flight = &flight;
    const float pieceWidth = width / static_cast<float>(s.wallColumns);
    for (int row = 0; row < s.wallRows; ++row)
        for (int col = 0; col < s.wallColumns; ++col) {
            const Vector3 center{-halfWidth + pieceWidth * (static_cast<float>(col) + 0.5f),
                                 s.pieceHeight * (static_cast<float>(row) + 0.5f), depth * 0.5f};
            engine::MeshRenderer& piece =
                Block(wallObject, "Piece " + std::to_string(row) + "_" + std::to_string(col), center,
                      {pieceWidth - 0.04f, s.pieceHeight - 0.04f, depth}, kBrick, true);
            auto& rb = piece.gameObject().AddComponent<engine::Rigidbody>();
            rb.isKinematic = true;
            rb.mass = 2;
            wall.listPieceWall.push_back(&rb);
            b.trap->meshRenderer.push_back(&piece);
        }
}

// Nothing to stand on
void TrapSite::Abyss() {
    ground(0, s.trapFrom, 0);
    ground(s.trapTo, length, 0);
    b.trap = &body.AddComponent<MaterialGruond>();
    b.trap->isRandom = false;
    b.trap->mainColor = kPit;
    b.trap->meshRenderer.push_back(&Block(body, "Pit", {0, -14, mid}, {width, 1, depth}, kPit, false));
}

// Enemies across the track
void TrapSite::Enemies() {
    ground(0, length, 0);
    auto& controll = trapZone.AddComponent<EnermyControll>();
    GameObject& group = Child(body, "Enermies", {0, 0, s.trapFrom});
    Trigger(group, {0, 1.5f, (depth - 1.5f) * 0.5f}, {width, 3, depth + 1.5f});
    auto& enermy = group.AddComponent<Enermy>();
    enermy.enermyControll = &controll;
    // Knocked, they land on this segment's ground (most are flung past its sides and fall away).
    auto& flight = group.AddComponent<FragmentFlight>();
    flight.floorHalfWidth = halfWidth;
    flight.Reserve(static_cast<std::size_t>(s.enemyCount));
    flight.setEnabled(false);
    enermy.flight = &flight;
    GameObject& aura = Child(group, "Aura", {0, 0.2f, depth * 0.5f});
    aura.AddComponent<engine::ParticleSystem>();
    enermy.fx = &aura;
    auto& looks = group.AddComponent<RadomEnermy>();
    looks._numberEnermy = s.enemyLooks;
    const float spacing = width / static_cast<float>(s.enemyCount);
    for (int i = 0; i < s.enemyCount; ++i) {
        GameObject& one =
            Child(group, "Enemy " + std::to_string(i), {-halfWidth + spacing * (static_cast<float>(i) + 0.5f), 1, depth * 0.5f});
        auto& rb = one.AddComponent<engine::Rigidbody>();
        rb.isKinematic = true;
        rb.mass = 1;
        auto& capsule = one.AddComponent<engine::CapsuleCollider>();
        capsule.radius = 0.4f;
        capsule.height = 2;
        enermy.rigidbodies.push_back(&rb);
        enermy.ani.push_back(&one.AddComponent<engine::Animator>());
        auto& random = one.AddComponent<RandomObject>();
        for (int look = 0; look < s.enemyLooks; ++look) {
            GameObject& l = Child(one, "Look " + std::to_string(look), {0, 0, 0});
            Look(l, look % 3 == 2 ? engine::PrimitiveMesh::Box : engine::PrimitiveMesh::Capsule,
                 kEnemyLooks[look % 3], "Enemy");
            // Eyes facing the oncoming runner (-z), horns up and out: an enemy at a glance.
            const bool box = look % 3 == 2;  // the unit box is 1 tall, the unit capsule 2
            const float eyeY = box ? 0.25f : 0.55f, topY = box ? 0.55f : 1.05f;
            for (int side = -1; side <= 1; side += 2) {
                const auto x = static_cast<float>(side);
                GameObject& eye = scene_kit::CreatePart(l, "Eye", engine::PrimitiveMesh::Sphere,
                                                        {x * 0.16f, eyeY, -0.5f}, {0.17f, 0.12f, 0.08f}, kEnemyEyes);
                eye.GetComponent<engine::MeshRenderer>()->sharedMaterial()->setEmissionColor({0.8f, 0.1f, 0, 1});
                scene_kit::CreatePart(l, "Horn", engine::PrimitiveMesh::Capsule, {x * 0.3f, topY, 0},
                                      {0.1f, 0.22f, 0.1f}, kEnemyHorns, {0, 0, -x * 30.0f});
            }
            l.SetActive(false);
            random._listRandom.push_back(&l);
        }
        GameObject& weapon = Child(one, "Weapon", {0.5f, 0.2f, -0.3f});
        weapon.transform().setLocalScale({0.15f, 0.15f, 1.2f});
        Look(weapon, engine::PrimitiveMesh::Box, {0.2f, 0.2f, 0.2f, 1}, "Weapon");
        weapon.SetActive(false);
        random._weapon = &weapon;
        looks._listEnermyRandom.push_back(&random);
    }
}

void BuildTrap(GameObject& root, const SegmentPlan& s, float halfWidth, float length, float rise, GameObject& trapZone,
               Built& b) {
    GameObject& groundRoot = Child(root, "Grounds", {0, 0, 0});
    b.ground = &groundRoot.AddComponent<MaterialGruond>();
    GameObject& body = Child(root, "TrapBody", {0, 0, 0});
    TrapSite site{groundRoot, body, trapZone, s, b, halfWidth, length, rise,
                  (s.trapFrom + s.trapTo) * 0.5f, s.trapTo - s.trapFrom, 2 * halfWidth};
    switch (static_cast<TypeTrap>(s.idTrap)) {
        case TypeTrap::Water: site.Water(); break;
        case TypeTrap::HighWall: site.HighWall(); break;
        case TypeTrap::Wall: site.Wall(); break;
        case TypeTrap::Abyss: site.Abyss(); break;
        case TypeTrap::Enermy: site.Enemies(); break;
        case TypeTrap::None:
        default:  // a value that names no kind (validation refuses it): plain ground
            site.ground(0, length, 0);
            break;
    }
}

void BuildSegment(GameObject& root, const SegmentPlan& s, const SegmentCatalog& catalog, DataGame* dataGame,
                  int numberPlayer, float length, float rise) {
    const float halfWidth = catalog.track.halfWidth;
    const Vector3 across{2 * halfWidth + 2, 6, 0.6f};
    root.setTag(Tags::SetMap);
    auto& map = root.AddComponent<MapControll>();
    map.numberPlayer = numberPlayer;
    map.idTrap = s.idTrap;
    map.hasTrap = s.hasTrap;
    map.dataGame = dataGame;
    // The "SetMap" marker: the segment's own object, reached before its pickups.
    MarkerTrigger(root, {0, across.y * 0.5f, s.setMapZ}, across);

    Tagged(root, "PositionRevice", Tags::PositionRevice, {0, 0, s.checkpointZ}, across, engine::PrimitiveMesh::Quad,
           {1, 1, 1, 0.15f}, {2 * halfWidth, 0.02f, 0.3f});

    // Coin groups: one is shown per segment.
    GameObject& coins = Child(root, "Coins", {0, 0, 0});
    for (std::size_t g = 0; g < s.coinGroups.size(); ++g) {
        GameObject& group = Child(coins, "CoinGroup " + std::to_string(g), {0, 0, 0});
        group.SetActive(false);
        group.AddComponent<BuildOnShow>().build = [coinsAt = s.coinGroups[g]](GameObject& shown) {
            for (const engine::Vector2& c : coinsAt) Item(shown, {Tags::Coin, c.x, c.y});
        };
        map.ListCoin.push_back(&group);
    }

    // Pickup slots: child k of a slot shows the form of value k + 1.
    GameObject& loot = Child(root, "LootParent", {0, 0, s.lootZ});
    map.LootParent = &loot;
    const std::vector<float>& slots = SlotsOf(s, catalog.track, numberPlayer);
    const int forms = dataGame ? dataGame->HumanAmount : 0;
    for (std::size_t i = 0; i < slots.size(); ++i) {
        GameObject& slot = Child(loot, "Slot " + std::to_string(i), {slots[i], 0, 0});
        map.ListLoot.push_back(&slot);
        for (int form = 1; form < forms; ++form) {
            const std::string tag = form < static_cast<int>(dataGame->TagHuman.size())
                                        ? dataGame->TagHuman[static_cast<std::size_t>(form)]
                                        : "Untagged";
            const Color c = form < static_cast<int>(catalog.heroColors.size())
                                ? catalog.heroColors[static_cast<std::size_t>(form)]
                                : Color{1, 1, 1, 1};
            GameObject& hero = Child(slot, tag, {0, 0, 0});
            hero.setTag(tag);
            MarkerTrigger(hero, {0, 1.25f, 0}, {1.8f, 2.5f, 1});
            auto& look = hero.AddComponent<HeroPickupLookOnShow>();
            look.form = static_cast<TypeHuman>(form);
            look.color = c;
            hero.SetActive(false);
        }
    }

    // The trap: its zone (recording the kind) comes first, then the entry marker with its pass and fall
    // points, then the trap, then the exit marker with its landing point.
    GameObject& trapZone = Child(root, "Trap", {0, 0, 0});
    if (s.idTrap > 0 && dataGame && s.idTrap < static_cast<int>(dataGame->TagTrap.size())) {
        trapZone.setTag(dataGame->TagTrap[static_cast<std::size_t>(s.idTrap)]);
        MarkerTrigger(trapZone, {0, across.y * 0.5f, s.trapZoneZ}, {across.x, across.y + rise, across.z});
    }
    GameObject& enter = Child(trapZone, "EnterTrap", {0, 0, s.enterZ});
    enter.setTag(Tags::EnterTrap);
    MarkerTrigger(enter, {0, across.y * 0.5f, 0}, across);
    Child(enter, "PassPoint", s.enterPass - Vector3{0, 0, s.enterZ});
    Child(enter, "FallPoint", s.enterFall - Vector3{0, 0, s.enterZ});
    GameObject& exit = Child(trapZone, "ExitTrap", s.exitCenter);
    exit.setTag(Tags::ExitTrap);
    MarkerTrigger(exit, {0, 0, 0}, s.exitSize);
    Child(exit, "LandingPoint", s.exitLanding - s.exitCenter);

    Built built;
    built.map = &map;
    BuildTrap(root, s, halfWidth, length, rise, trapZone, built);
    map.materialGruond = built.ground;
    map.MaterialTrap = built.trap;

    // What lies past the trap stands on the track's far height.
    GameObject& extras = Child(root, "Extras", {0, rise, 0});
    for (const SegmentItem& hazard : s.hazards) Item(extras, hazard);
    for (const SegmentItem& pickup : s.pickups) Item(extras, pickup);
    for (std::size_t i = 0; i < s.bonus.size(); ++i) {
        const SegmentBonus& spot = s.bonus[i];
        GameObject& o = Child(extras, "Bonus " + std::to_string(i), {0, 0, 0});
        auto& bonus = o.AddComponent<BonusControll>();
        bonus.MinX = spot.minX;
        bonus.MaxX = spot.maxX;
        bonus.MinZ = spot.minZ;
        bonus.MaxZ = spot.maxZ;
        bonus.Y = spot.y;
        bonus.isActive = spot.isActive;
        bonus.isRadom = spot.isRadom;
        bonus.idElement = spot.idElement;
        for (const std::string& kind : spot.items) {
            GameObject& item = Item(o, {kind, 0, 0});
            item.transform().setLocalPosition({0, -spot.y, 0});
            item.SetActive(false);
            bonus.Bonus.push_back(&item);
        }
    }
}

}  // namespace

const std::vector<float>& SlotsOf(const SegmentPlan& plan, const TrackLayout& track, int numberPlayer) {
    if (!plan.slots.empty()) return plan.slots;
    return numberPlayer == 2 ? track.slotsTwoRunner : track.slotsOneRunner;
}

float SegmentLengthAt(const DataGame& dataGame, int position) {
    return position == kEnemyPosition ? dataGame.SpaceEnermy : dataGame.SpaceBetween2Map;
}

float SegmentRiseAt(const DataGame& dataGame, int position) {
    return position == kHighWallPosition ? dataGame.SpaceHighWall : 0.0f;
}

engine::PrefabRef BuildSegmentPrefab(const SegmentPlan& plan, const SegmentCatalog& catalog, DataGame* dataGame,
                                     int numberPlayer, float length, float rise) {
    auto prefab = std::make_shared<engine::Prefab>();
    prefab->name = plan.name;
    // The catalog's track and colours are small; each template keeps its own copy.
    auto shared = std::make_shared<const SegmentCatalog>(SegmentCatalog{catalog.track, catalog.heroColors, {}, {}});
    prefab->build = [plan, shared, dataGame, numberPlayer, length, rise](engine::GameObject& root) {
        root.setName(plan.name);
        root.transform().setLocalPosition(shared->track.templatePosition);
        BuildSegment(root, plan, *shared, dataGame, numberPlayer, length, rise);
    };
    return prefab;
}

void FillSegmentTemplates(const SegmentCatalog& catalog, DataGame& dataGame) {
    auto fill = [&](const std::vector<SegmentPlan>& specs, int numberPlayer, std::vector<engine::PrefabRef>& out) {
        out.clear();
        for (std::size_t i = 0; i < specs.size(); ++i) {
            const int position = static_cast<int>(i);
            out.push_back(BuildSegmentPrefab(specs[i], catalog, &dataGame, numberPlayer,
                                             SegmentLengthAt(dataGame, position), SegmentRiseAt(dataGame, position)));
        }
    };
    fill(catalog.ListMapTrap1, 1, dataGame.ListMapTrap1);
    fill(catalog.ListMapTrap2, 2, dataGame.ListMapTrap2);
}

}  // namespace vexaroo
