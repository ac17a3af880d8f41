#pragma once
// A world with a scripted finger and a full-screen canvas with a router, for the UI suites.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/world.hpp"
#include "engine/input/input.hpp"
#include "engine/input/scripted_input.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/ui_input_router.hpp"
#include "engine/ui/ui_model.hpp"

namespace uitest {

class UiWorld : public ::testing::Test {
protected:
    engine::World world;
    engine::ScriptedInput& script = world.input().EmplaceSource<engine::ScriptedInput>();
    engine::GameObject& canvas = engine::ui::CreateCanvas(world, "Canvas");
    engine::UiInputRouter& router = canvas.AddComponent<engine::UiInputRouter>();

    // A 200 x 100 element (an image, and a button when asked) offset from its parent's centre.
    engine::GameObject& Element(engine::GameObject& parent, std::string name, engine::Vector2 offset,
                                bool button = true) {
        engine::GameObject& obj = engine::ui::CreateElement(parent, std::move(name));
        auto* rt = obj.GetComponent<engine::RectTransform>();
        rt->anchoredPosition = offset;
        rt->sizeDelta = {200, 100};
        obj.AddComponent<engine::Image>();
        if (button) obj.AddComponent<engine::Button>();
        return obj;
    }
    engine::Button& MakeButton(std::string name, engine::Vector2 offset = {0, 0}) {
        return *Element(canvas, std::move(name), offset).GetComponent<engine::Button>();
    }
    static engine::Vector2 CenterOf(engine::Component& c) {
        return c.gameObject().GetComponent<engine::RectTransform>()->ComputeRect().center();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Step(0.02f);
    }
};

}  // namespace uitest
