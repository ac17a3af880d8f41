#pragma once
// The bot's detector: a trigger on a child of the bot that turns every contact into the bot's operation
// for the other object's tag (the player's tags, with the player's runner in place of the bot's).
#include "engine/core/component.hpp"

namespace vexaroo {

class BotControll;

class BotColliderDetect : public engine::Component {
public:
    BotControll* bot = nullptr;  // designer-set; the bot this detector sits on

    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;
};

}  // namespace vexaroo
