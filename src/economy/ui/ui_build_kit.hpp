#pragma once
// Small helpers for code that lays out screens (the master scene's builder, tests): elements pinned to
// a point of their parent or stretched over it, with an image, a text or a button on them.
#include <string>
#include <string_view>

#include "engine/core/math.hpp"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace vexaroo::uikit {

// Where an element sits: `anchor` is the point of the parent (0..1 each way) its centre is pinned to,
// `offset` moves it from there, `size` is its size, all in canvas units.
struct Place {
    engine::Vector2 anchor{0.5f, 0.5f};
    engine::Vector2 offset{0, 0};
    engine::Vector2 size{100, 100};
};

engine::GameObject& Pinned(engine::GameObject& parent, std::string name, const Place& place);
// Covers the whole parent (inset by a margin on every side).
engine::GameObject& Stretched(engine::GameObject& parent, std::string name, float margin = 0);

engine::Image& AddImage(engine::GameObject& obj, std::string_view sprite, engine::Color color = {1, 1, 1, 1});
engine::Text& AddText(engine::GameObject& obj, std::string_view text, float fontSize);
// An element with a label child named "Text" (inside a button, a tap on the label presses the button).
engine::Text& Label(engine::GameObject& parent, std::string name, const Place& place, std::string_view text,
                    float fontSize);
// An image with a Button and, when the caption is not empty, a label child "Text".
engine::Button& MakeButton(engine::GameObject& parent, std::string name, const Place& place,
                           std::string_view sprite, std::string_view caption = {});
// A horizontally filled bar: a frame image with a child "Fill" image of type Filled.
engine::Image& FillBar(engine::GameObject& parent, std::string name, const Place& place, std::string_view frame,
                       std::string_view fill, float amount);

}  // namespace vexaroo::uikit
