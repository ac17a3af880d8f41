/*
 * Builds the bot by describing it to the shared BuildRunnerBody through a plan, then dresses the
 * look, wires the parts and attaches the track guard. The plan's two callbacks share the local bot
 * pointer: addController fills it and addDetector copies it, so the controller has to be added
 * before the detector. The wiring and the guard dereference the same pointer and so come after the
 * body is built.
 */
#include "content/bot_prefab.hpp"

#include "content/scene_kit.hpp"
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
    if (parts.look) {
        engine::GameObject& look = parts.look->gameObject();
        // The vest is a little wider than the suit, so it shows over every form's clothes.
        engine::GameObject& vest = scene_kit::CreatePart(look, kBotVest, engine::PrimitiveMesh::Box, {0, 1.25f, 0},
                                                         {1.0f, 0.75f, 0.98f}, kBotColor);
        scene_kit::CreatePart(vest, "Stripe", engine::PrimitiveMesh::Box, {0, 0, 0}, {1.03f, 0.22f, 1.03f}, kBotTrim);
        scene_kit::CreatePart(look, "BotCrest", engine::PrimitiveMesh::Box, {0, 2.42f, -0.05f}, {0.16f, 0.32f, 0.66f},
                              kBotColor);
        scene_kit::CreatePart(look, "BotVisor", engine::PrimitiveMesh::Box, {0, 2.1f, 0.2f}, {0.5f, 0.14f, 0.2f},
                              kBotTrim);
    }
    WireRunnerBody(*bot, parts, setup);
    // The lambdas capture the pointer by value because the local variable is gone once this
    // function returns. The two position fields go in by address, so they are tied to the bot's
    // lifetime.
    AddTrackGuard(parts, setup, "bot",
                  {[bot] { return static_cast<characterState>(bot->currentState()); },
                   [bot] { bot->ChageState(BotState::Die); }, [bot] { return bot->controller(); }, &bot->PositionRevive,
                   &bot->PositionStartBeforeTrap});
    return *bot;
}

}  // namespace vexaroo
