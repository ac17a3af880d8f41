#pragma once
// Tells the trace what the player can read and press: while an element of the master canvas is shown,
// every change of a text's content ("ui_text": screen, path, text) and of a control's usable state
// ("ui_button": screen, path, usable), and each when it first comes into view. The screen is the
// element's screen (a child of "Screens") or else its top-level panel (UiTop, Duel, ...); the path
// runs from there ("Panel/BtnClose"). Works only while a trace sink listens: otherwise one branch a
// frame. It runs in LateUpdate, after the frame's tweens, so a count-up shows as the values it wrote.
#include <cstdint>
#include <string>
#include <unordered_map>

#include "engine/core/component.hpp"

namespace engine {
class GameObject;
}

namespace vexaroo {

class UiTraceWatcher : public engine::Component {
public:
    void LateUpdate() override;

private:
    struct Seen {
        std::string text;
        bool usable = false;
        std::uint32_t walk = 0;
    };
    void Visit(engine::GameObject& obj);
    void Emit(const char* event, engine::GameObject& obj, const Seen& seen);

    std::unordered_map<const void*, Seen> seen_;
    std::uint32_t walk_ = 0;
};

}  // namespace vexaroo
