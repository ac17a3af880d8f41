#pragma once
// The runner scene with the bot beside the player: a two-runner race controller, the bot from its
// builder, and a trap segment whose right and wrong pickup slots the bot can aim at.
#include "content/bot_prefab.hpp"
#include "runner_fixture.hpp"
#include "runners/bot_controll.hpp"
#include "runners/runner_fsm.hpp"
#include "track/map_controll.hpp"

namespace vexaroo::runner_test {

class BotScene : public RunnerScene {
protected:
    static constexpr float kRightSlotX = -2.0f;
    static constexpr float kWrongSlotX = 2.0f;

    BotControll* bot = nullptr;

    void SetUp() override {
        data.HumanAmount = 1;  // the bot's own form is drawn from [0, HumanAmount): Human
        RunnerScene::SetUp();
        level->numberPlayer = 2;
        RunnerSetup setup;
        setup.startX = 2.0f;  // beside the player, not touching it
        setup.blockL = &world->Find("BlockL")->transform();
        setup.blockR = &world->Find("BlockR")->transform();
        setup.dataGame = &data;
        bot = &BuildBotRunner(*world, setup);
        bot->gameController = level->handleAs<GameController>();
        level->bot = bot;
    }

    // Both runners made ready as the race controller does; the race starts when asked.
    void ReadyBoth(bool startRace = true) {
        Ready(false);
        level->player = runner;
        bot->Init();
        if (startRace) {
            runner->setCanmove(true);
            runner->CanVacham = true;
            runner->characterFSM->ChageState(characterState::Run);
            bot->setCanmove(true);
            bot->ChageState(BotState::Run);
        }
    }

    // A trap segment with one right slot (left) and, when asked, one wrong slot (right).
    MapControll& Segment(bool hasTrap, bool hasWrongSlot, float z = 0) {
        engine::GameObject& o = world->CreateObject("Segment");
        o.transform().setPosition({0, 0, z});
        auto& segment = o.AddComponent<MapControll>();
        segment.hasTrap = false;  // no random layout at wake: the slots are laid by hand
        segment.dataGame = &data;
        world->Step(kFrame);
        segment.hasTrap = hasTrap;
        segment.target.push_back(&ChildPoint(o, "RightSlot", {kRightSlotX, 0, z + 3}).transform());
        if (hasWrongSlot) segment.wrongTarget.push_back(&ChildPoint(o, "WrongSlot", {kWrongSlotX, 0, z + 3}).transform());
        return segment;
    }

    BotState BotStateNow() const { return bot->currentState(); }
    engine::Vector3 BotPosition() const { return bot->transform().position(); }
    void PlaceBot(engine::Vector3 at) { bot->TelePort(at); }
    void PlacePlayer(engine::Vector3 at) { runner->TelePort(at); }

    const nlohmann::json* LastBotEvent(const std::string& name) const {
        for (auto it = trace.rbegin(); it != trace.rend(); ++it)
            if (it->value("event", "") == name && it->value("runner", "") == "bot") return &*it;
        return nullptr;
    }
    int CountBotEvents(const std::string& name) const {
        int n = 0;
        for (const auto& e : trace) n += e.value("event", "") == name && e.value("runner", "") == "bot";
        return n;
    }
};

}  // namespace vexaroo::runner_test
