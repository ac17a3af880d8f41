#pragma once
// A world for the screen suites, with the game's event trace collected.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/world.hpp"
#include "game/trace.hpp"

namespace screentest {

class ScreenWorld : public ::testing::Test {
protected:
    ScreenWorld() {
        vexaroo::Trace::SetSink([this](const nlohmann::json& e) { events.push_back(e); });
    }
    ~ScreenWorld() override { vexaroo::Trace::ClearSink(); }

    void Frames(int n, float dt = 0.02f) {
        for (int i = 0; i < n; ++i) world.Step(dt);
    }
    // The "screen" events, as "Name:shown" / "Name:hidden".
    std::vector<std::string> ScreenEvents() const {
        std::vector<std::string> out;
        for (const auto& e : events)
            if (e.value("event", "") == "screen")
                out.push_back(e.value("screen", "?") + (e.value("shown", false) ? ":shown" : ":hidden"));
        return out;
    }

    engine::World world;
    std::vector<nlohmann::json> events;
};

}  // namespace screentest
