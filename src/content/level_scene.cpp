#include <memory>

#include "content/boss_prefab.hpp"
#include "content/bot_prefab.hpp"
#include "content/game_content.hpp"
#include "content/layers.hpp"
#include "content/runner_prefab.hpp"
#include "content/scene_kit.hpp"
#include "content/scene_list.hpp"
#include "engine/core/world.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/render/material.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "game/game_controller.hpp"
#include "game/level_manager.hpp"
#include "runners/bot_controll.hpp"
#include "runners/character_controll.hpp"
#include "runners/tags.hpp"

namespace vexaroo {
namespace {

constexpr float kStartApron = 20.0f;   // ground behind the runner's start and up to the first segment
constexpr float kFinishLength = 40.0f; // the finish area: run-out, ring and end wall
constexpr float kBotStartBehind = 1.5f; // clear of the player's detector and body (0.8 deep together)

engine::GameObject& Floor(engine::World& world, engine::Transform& parent, const char* name, float halfWidth, float z0,
                          float z1, const engine::Color& color) {
    engine::GameObject& o = world.CreateObject(name, &parent);
    o.layer = kGroundLayer;
    o.transform().setLocalPosition({0, -0.5f, (z0 + z1) * 0.5f});
    o.transform().setLocalScale({2 * halfWidth, 1, z1 - z0});
    o.AddComponent<engine::BoxCollider>();
    auto& look = o.AddComponent<engine::MeshRenderer>();
    look.mesh = engine::PrimitiveMesh::Box;
    auto material = std::make_shared<engine::Material>(name);
    material->setColor(color);
    look.setSharedMaterial(std::move(material));
    return o;
}

engine::Transform& Marker(engine::World& world, engine::Transform& parent, const char* name,
                          const engine::Vector3& local) {
    engine::GameObject& o = world.CreateObject(name, &parent);
    o.transform().setLocalPosition(local);
    return o.transform();
}

constexpr float kFallDepth = 20.0f;

// The key pickup: a golden key standing up in the middle of the run-up, where every runner passes before
// the first trap; the race controller shows it in the levels that carry one.
engine::GameObject& BuildKeyPickup(engine::World& world, engine::Transform& parent, const engine::Vector3& at) {
    engine::GameObject& key = world.CreateObject(Tags::Key, &parent);
    key.setTag(Tags::Key);
    key.layer = kTrackMarkerLayer;
    key.transform().setLocalPosition(at);
    auto& trigger = key.AddComponent<engine::BoxCollider>();
    trigger.isTrigger = true;
    trigger.center = {0, 1, 0};
    trigger.size = {1.6f, 2, 1.2f};
    const engine::Color gold{1.0f, 0.78f, 0.15f, 1};
    engine::GameObject& look = scene_kit::CreateChild(key, "Look", {0, 0, 0});
    scene_kit::CreatePart(look, "Bow", engine::PrimitiveMesh::Cylinder, {0, 1.55f, 0}, {0.55f, 0.08f, 0.55f}, gold,
                          {90, 0, 0});
    scene_kit::CreatePart(look, "Shaft", engine::PrimitiveMesh::Box, {0, 0.85f, 0}, {0.14f, 0.95f, 0.1f}, gold);
    scene_kit::CreatePart(look, "Tooth", engine::PrimitiveMesh::Box, {0.13f, 0.5f, 0}, {0.22f, 0.1f, 0.1f}, gold);
    scene_kit::CreatePart(look, "Tooth2", engine::PrimitiveMesh::Box, {0.13f, 0.7f, 0}, {0.16f, 0.1f, 0.1f}, gold);
    key.SetActive(false);
    return key;
}

}  // namespace

void BuildLevelScene(engine::World& world, const LevelSceneData& level, GameContent& content) {
    const TrackLayout& track = content.segments.track;
    // Whatever falls this far below the track (wall fragments, knocked enemies, a ragdoll off the
    // edge) is out of the race: the physics stops simulating it.
    world.physics().setFallLimit(track.runnerStart.y - kFallDepth);
    engine::GameObject& root = world.CreateObject("GameController");
    auto& controller = root.AddComponent<GameController>();
    root.AddComponent<LevelManager>();
    controller.dataGame = &content.dataGame;
    controller.numberPlayer = level.numberPlayer;
    controller.numberTrap = level.numberTrap;
    controller.isTutorial = level.isTutorial;

    // Segments are made under MapParent at the templates' own position, just past the start apron.
    engine::GameObject& mapParent = world.CreateObject("MapParent", &root.transform());
    controller.MapParent = &mapParent.transform();
    Floor(world, root.transform(), "StartGround", track.halfWidth, track.runnerStart.z - kStartApron,
          track.templatePosition.z, {0.8f, 0.8f, 0.82f, 1});

    controller.levelsWithKeyPercent = content.chests ? content.chests->LevelsWithKeyPercent : 0;
    controller.keyPickup = &BuildKeyPickup(
        world, root.transform(),
        {track.runnerStart.x, track.runnerStart.y, (track.runnerStart.z + track.templatePosition.z) * 0.5f});

    // Side limits of the steering.
    engine::Transform& blockL = Marker(world, root.transform(), "BlockL", {-track.halfWidth, 0, 0});
    engine::Transform& blockR = Marker(world, root.transform(), "BlockR", {track.halfWidth, 0, 0});

    // The finish area. The race controller moves it past the last segment once the track is built (its
    // length depends on what was drawn); until then it waits where an empty track would end.
    engine::GameObject& finish = world.CreateObject("Finish", &root.transform());
    finish.transform().setLocalPosition(track.templatePosition);
    controller.FinishParent = &finish.transform();
    // Wider than the track: the wall's bricks burst out over its sides.
    const float finishHalfWidth = track.halfWidth + 2;
    Floor(world, finish.transform(), kFinishGroundName, finishHalfWidth, 0, kFinishLength, {0.95f, 0.9f, 0.6f, 1});
    engine::GameObject& win = world.CreateObject("Win", &finish.transform());
    win.setTag(Tags::Win);
    win.layer = kTrackMarkerLayer;
    win.transform().setLocalPosition({0, 0, 1});
    auto& winTrigger = win.AddComponent<engine::BoxCollider>();
    winTrigger.isTrigger = true;
    winTrigger.center = {0, 3, 0};
    winTrigger.size = {2 * finishHalfWidth, 6 + content.dataGame.SpaceHighWall, 1};
    controller.PositionWin = &Marker(world, finish.transform(), "PositionWin", {0, 0, 12});
    controller.vitriso2 = &Marker(world, finish.transform(), "vitriso2", {track.halfWidth * 0.75f, 0, 8});
    // One-runner levels end in the duel: the boss and the finish wall stand past PositionWin.
    if (level.numberPlayer != 2) {
        controller.Boss = &BuildBoss(world, &finish.transform(), &content.dataGame);
        controller.wallEndGame = &BuildWallEndGame(world, &finish.transform());
    }

    RunnerSetup setup;
    setup.startX = track.runnerStart.x;
    setup.startY = track.runnerStart.y;
    setup.startZ = track.runnerStart.z;
    setup.blockL = &blockL;
    setup.blockR = &blockR;
    setup.dataGame = &content.dataGame;
    CharacterControll& player = BuildPlayerRunner(world, setup);
    player.gameController = controller.handleAs<GameController>();
    controller.player = &player;

    // Two-runner levels: the bot starts beside the player, a little behind, so that the player can
    // cross its lane at the start; side by side, one pickup on the bot's side ended most races in a
    // bounce before the first row.
    if (level.numberPlayer == 2) {
        RunnerSetup botSetup = setup;
        botSetup.startX = track.runnerStart.x + track.halfWidth * 0.5f;
        botSetup.startZ = track.runnerStart.z - kBotStartBehind;
        BotControll& bot = BuildBotRunner(world, botSetup);
        bot.gameController = controller.handleAs<GameController>();
        controller.bot = &bot;
    }
}

std::vector<engine::SceneEntry> BuildSceneList(std::shared_ptr<GameContent> content) {
    std::vector<engine::SceneEntry> list;
    list.push_back({"Master", [content](engine::World& w, engine::Scene&) { BuildMasterScene(w, *content); }});
    auto add = [&](const std::vector<LevelSceneData>& group) {
        for (std::size_t i = 0; i < group.size(); ++i)
            list.push_back({group[i].name, [content, &group, i](engine::World& w, engine::Scene&) {
                                BuildLevelScene(w, group[i], *content);
                            }});
    };
    add(content->levels.bonus);
    add(content->levels.tutorial);
    add(content->levels.normal);
    return list;
}

}  // namespace vexaroo
