#include "content/bot_prefab.hpp"

#include "engine/core/object.hpp"
#include "engine/core/world.hpp"
#include "runners/bot_collider_detect.hpp"
#include "runners/bot_controll.hpp"
#include "runners/tags.hpp"

namespace vexaroo {

BotControll& BuildBotRunner(engine::World& world, const RunnerSetup& setup) {
    engine::World::ConstructionScope scope(world);
    BotControll* bot = nullptr;
    RunnerBodySpec spec;
    spec.name = "Bot";
    spec.tag = Tags::Bot;
    spec.rightHandTag = Tags::BotRightHand;
    spec.addController = [&](engine::GameObject& root) { bot = &root.AddComponent<BotControll>(); };
    spec.addDetector = [&](engine::GameObject& detect) { detect.AddComponent<BotColliderDetect>().bot = bot; };
    const RunnerBody parts = BuildRunnerBody(world, setup, spec);
    WireRunnerBody(*bot, parts, setup);
    return *bot;
}

}  // namespace vexaroo
