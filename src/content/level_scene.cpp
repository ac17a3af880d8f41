#include "content/game_content.hpp"
#include "content/scene_list.hpp"
#include "engine/core/world.hpp"
#include "game/game_controller.hpp"
#include "game/level_manager.hpp"
#include "runners/character_controll.hpp"

namespace vexaroo {

void BuildLevelScene(engine::World& world, const LevelSceneData& level, GameContent& content) {
    engine::GameObject& root = world.CreateObject("GameController");
    auto& controller = root.AddComponent<GameController>();
    root.AddComponent<LevelManager>();
    controller.dataGame = &content.dataGame;
    controller.numberPlayer = level.numberPlayer;
    controller.numberTrap = level.numberTrap;
    controller.isTutorial = level.isTutorial;

    engine::GameObject& mapParent = world.CreateObject("MapParent", &root.transform());
    controller.MapParent = &mapParent.transform();

    // The finish: where a runner jumps to for the duel, and the second place of a two-runner race.
    const float trackLength = content.dataGame.SpaceBetween2Map * static_cast<float>(level.numberTrap + 1);
    engine::GameObject& win = world.CreateObject("PositionWin", &root.transform());
    win.transform().setPosition({0, 0, trackLength + 10});
    controller.PositionWin = &win.transform();
    engine::GameObject& second = world.CreateObject("vitriso2", &root.transform());
    second.transform().setPosition({3, 0, trackLength + 10});
    controller.vitriso2 = &second.transform();
    engine::GameObject& finish = world.CreateObject("Finish", &root.transform());
    finish.setTag("Win");
    finish.transform().setPosition({0, 0, trackLength});

    engine::GameObject& player = world.CreateObject("Player");
    player.setTag("Player");
    controller.player = &player.AddComponent<CharacterControll>();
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
