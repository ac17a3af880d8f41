// Looking a component up by type: the engine's marked base kinds are found by their bit, everything
// else (a type derived from one of them included) by a cast, and each must find exactly its own.
#include <gtest/gtest.h>

#include "engine/core/object.hpp"
#include "engine/core/world.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/toggle.hpp"

namespace {

TEST(ComponentLookup, FindsEachKindAndOnlyItsOwn) {
    engine::World world;
    engine::GameObject& widget = world.CreateObject("widget");
    auto& rect = widget.AddComponent<engine::RectTransform>();
    auto& text = widget.AddComponent<engine::Text>();
    auto& toggle = widget.AddComponent<engine::Toggle>();
    engine::GameObject& brick = world.CreateObject("brick");
    auto& box = brick.AddComponent<engine::BoxCollider>();
    auto& body = brick.AddComponent<engine::Rigidbody>();

    EXPECT_EQ(widget.GetComponent<engine::RectTransform>(), &rect);
    EXPECT_EQ(widget.GetComponent<engine::Graphic>(), &text);
    EXPECT_EQ(widget.GetComponent<engine::Text>(), &text);
    EXPECT_EQ(widget.GetComponent<engine::Image>(), nullptr);       // a Graphic, but not this one
    EXPECT_EQ(widget.GetComponent<engine::Selectable>(), &toggle);
    EXPECT_EQ(widget.GetComponent<engine::Button>(), nullptr);      // a Selectable, but not a Button
    EXPECT_EQ(widget.GetComponent<engine::CanvasGroup>(), nullptr);
    EXPECT_EQ(widget.GetComponent<engine::Collider>(), nullptr);
    EXPECT_EQ(brick.GetComponent<engine::Collider>(), &box);
    EXPECT_EQ(brick.GetComponent<engine::BoxCollider>(), &box);
    EXPECT_EQ(brick.GetComponent<engine::SphereCollider>(), nullptr);
    EXPECT_EQ(brick.GetComponent<engine::Rigidbody>(), &body);
    EXPECT_EQ(brick.GetComponent<engine::Graphic>(), nullptr);

    std::vector<engine::Graphic*> graphics;
    world.FindObjectsOfType(graphics);
    ASSERT_EQ(graphics.size(), 1u);
    EXPECT_EQ(graphics.front(), &text);
}

}  // namespace
