#include "content/bot_prefab.hpp"

#include "engine/core/object.hpp"
#include "engine/core/world.hpp"
#include "runners/runner_collider_detect.hpp"
#include "runners/bot_controll.hpp"
#include "runners/tags.hpp"

namespace vexaroo {

BotControll& BuildBotRunner(engine::World& world, const RunnerSetup& setup) {
    engine::World::ConstructionScope scope(world);
    BotControll* bot = nullptr;
    RunnerBodyPlan plan;
    plan.name = "Bot";
    plan.tag = Tags::Bot;
    plan.rightHandTag = Tags::BotRightHand;
    plan.addController = [&](engine::GameObject& root) { bot = &root.AddComponent<BotControll>(); };
    plan.addDetector = [&](engine::GameObject& detect) { detect.AddComponent<BotColliderDetect>().bot = bot; };
    const RunnerBody parts = BuildRunnerBody(world, setup, plan);
    WireRunnerBody(*bot, parts, setup);
    AddTrackGuard(parts, setup, "bot",
                  {[bot] { return static_cast<characterState>(bot->currentState()); },
                   [bot] { bot->ChageState(BotState::Die); }, [bot] { return bot->controller(); }, &bot->PositionRevive,
                   &bot->PositionStartBeforeTrap});
    return *bot;
}

}  // namespace vexaroo
