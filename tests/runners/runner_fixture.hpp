#pragma once
// A small race scene for the runner tests: a runner from its builder between two side limits, a race
// controller, the tuning record, and helpers to lay tagged markers and pickups in its way.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "content/runner_prefab.hpp"
#include "engine/core/log.hpp"
#include "engine/core/object.hpp"
#include "engine/core/world.hpp"
#include "engine/physics/collider.hpp"
#include "game/data_game.hpp"
#include "game/game_controller.hpp"
#include "game/trace.hpp"
#include "runners/character_controll.hpp"
#include "runners/runner_fsm.hpp"
#include "runners/trap_rule.hpp"

namespace vexaroo::runner_test {

inline constexpr float kFrame = 1.0f / 60.0f;
inline constexpr float kLeftLimit = -3.0f;
inline constexpr float kRightLimit = 3.0f;

// Pickup tags by form value, trap zone tags by trap value.
inline std::string HeroTag(TypeHuman form) { return "Hero_" + std::string(EnumName(form)); }
inline std::string TrapTag(TypeTrap kind) { return "Trap_" + std::string(EnumName(kind)); }

inline DataGame TestData() {
    DataGame d;
    d.SpeedTouch = 3.0f;
    d.BaseSpeed = 10.0f;
    d.speedHero = 12.0f;
    d.SpeedUp = 2.0f;
    d.TimeSpeedUp = 1.0f;
    d.SpeedDown = 0.5f;
    d.TimeSpeedDown = 1.5f;
    d.TimeSword = 2.0f;
    d.CoinAddInGame = 7;
    d.jumpTime = 0.3f;
    d.Space_bat_ra_sau_va_cham = 1.5f;
    d.TimeBatRaWhenVaCham = 0.2f;
    d.TagHuman.clear();
    for (int v = 0; v < kFormCount; ++v) d.TagHuman.push_back(HeroTag(static_cast<TypeHuman>(v)));
    d.TagTrap.clear();
    for (int v = 0; v < kTrapKinds; ++v) d.TagTrap.push_back(TrapTag(static_cast<TypeTrap>(v)));
    d.ListTrap = ListTrapOfTheRule();
    return d;
}

class RunnerScene : public ::testing::Test {
protected:
    std::unique_ptr<engine::World> world = std::make_unique<engine::World>();
    DataGame data = TestData();
    GameController* level = nullptr;
    CharacterControll* runner = nullptr;
    std::vector<nlohmann::json> trace;

    void SetUp() override {
        engine::Log::SetEnabled(true);
        engine::Log::ClearRecords();
        Trace::SetSink([this](const nlohmann::json& e) { trace.push_back(e); });
        engine::GameObject& left = world->CreateObject("BlockL");
        left.transform().setPosition({kLeftLimit, 0, 0});
        engine::GameObject& right = world->CreateObject("BlockR");
        right.transform().setPosition({kRightLimit, 0, 0});
        engine::GameObject& levelObject = world->CreateObject("GameController");
        level = &levelObject.AddComponent<GameController>();
        level->dataGame = &data;
        RunnerSetup setup;
        setup.blockL = &left.transform();
        setup.blockR = &right.transform();
        setup.dataGame = &data;
        runner = &BuildPlayerRunner(*world, setup);
    }

    void TearDown() override { Trace::ClearSink(); }

    // Start, Init and, when asked, the race start as the race controller does it.
    void Ready(bool startRace = true) {
        world->Step(kFrame);
        runner->Init();
        if (startRace) {
            runner->setCanmove(true);
            runner->CanVacham = true;
            runner->characterFSM->ChageState(characterState::Run);
        }
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) world->Step(kFrame);
    }
    void Seconds(float s) { Frames(static_cast<int>(s / kFrame + 0.5f)); }
    // Frames stepped until the condition held; -1 when it did not within maxFrames.
    int FramesUntil(const std::function<bool()>& done, int maxFrames = 600) {
        for (int i = 0; i < maxFrames; ++i) {
            if (done()) return i;
            world->Step(kFrame);
        }
        return done() ? maxFrames : -1;
    }

    characterState State() const { return runner->characterFSM->CurrentState(); }
    engine::Vector3 Position() const { return runner->transform().position(); }

    // A trigger box across the track at z (all lanes), tagged.
    engine::GameObject& Marker(const std::string& tag, engine::Vector3 at, engine::Vector3 size = {10, 4, 0.5f}) {
        engine::GameObject& o = world->CreateObject(tag);
        o.setTag(tag);
        o.transform().setPosition(at);
        auto& box = o.AddComponent<engine::BoxCollider>();
        box.size = size;
        box.isTrigger = true;
        return o;
    }
    engine::GameObject& ChildPoint(engine::GameObject& parent, const std::string& name, engine::Vector3 at) {
        engine::GameObject& o = world->CreateObject(name, &parent.transform());
        o.transform().setPosition(at);
        return o;
    }

    // A trap segment: pickup (none for TypeHuman::Human), trap zone, entry marker and exit marker
    // (landing point).
    void LayTrap(TypeTrap kind, TypeHuman pickup) {
        if (pickup != TypeHuman::Human) Marker(HeroTag(pickup), {0, 0, 2}, {2, 2, 0.5f});
        Marker(TrapTag(kind), {0, 0, 4}, {10, 4, 0.5f});
        LayTrapEntry();
        // Climbers leave at the top of the wall, everyone else further along the track.
        const bool climbs = kind == TypeTrap::HighWall;
        engine::GameObject& exit = climbs ? Marker("ExitTrap", {0, 6, 8}, {10, 1, 6})
                                          : Marker("ExitTrap", {0, 0, 16}, {10, 4, 0.5f});
        ChildPoint(exit, "Land", {0, climbs ? 7.0f : 0.0f, 20});
    }
    // A trap's entry marker with its pass point and its fall point.
    engine::GameObject& LayTrapEntry() {
        engine::GameObject& enter = Marker("EnterTrap", {0, 0, 6}, {10, 4, 0.5f});
        ChildPoint(enter, "Pass", {0, 0, 9});
        ChildPoint(enter, "Fall", {0, -6, 9});
        return enter;
    }

    int CountEvents(const std::string& name) const {
        int n = 0;
        for (const auto& e : trace) n += e.value("event", "") == name;
        return n;
    }
    const nlohmann::json* LastEvent(const std::string& name) const {
        for (auto it = trace.rbegin(); it != trace.rend(); ++it)
            if (it->value("event", "") == name) return &*it;
        return nullptr;
    }
    bool ClothsShown(TypeHuman form) const {
        return runner->dic_HumanType[static_cast<std::size_t>(form)].Cloths->activeSelf();
    }
};

}  // namespace vexaroo::runner_test
