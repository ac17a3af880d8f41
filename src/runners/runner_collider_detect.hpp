#pragma once
// A runner's detector: a trigger on a child of the runner that turns every contact into the runner's
// operation for the other object's tag. The player's detector (CharacterColliderDetect) and the bot's
// (BotColliderDetect) only name the runner they sit on, through their designer-set fields.
#include "engine/core/component.hpp"

namespace vexaroo {

class BotControll;
}  // namespace vexaroo
namespace engine {
class GameObject;
}  // namespace engine
namespace vexaroo {
class CharacterControll;
class Runner;

class RunnerColliderDetect : public engine::Component {
public:
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

protected:
    // The runner this detector sits on; null: the detector does nothing.
    virtual Runner* runner() const = 0;

private:
    void Entered(Runner& r, engine::GameObject& object);
    static void Left(Runner& r, engine::GameObject& object);
};

class CharacterColliderDetect : public RunnerColliderDetect {
public:
    CharacterControll* player = nullptr;  // designer-set; the player's runner this detector sits on

protected:
    Runner* runner() const override;
};

class BotColliderDetect : public RunnerColliderDetect {
public:
    BotControll* bot = nullptr;  // designer-set; the bot this detector sits on

protected:
    Runner* runner() const override;
};

}  // namespace vexaroo
