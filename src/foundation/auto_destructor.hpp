#pragma once
// Removes its object a while after the object becomes active: back to the pool, switched off, or
// destroyed. Switching the object off before then cancels the removal; each activation starts anew.
#include "engine/core/component.hpp"
#include "engine/core/routine.hpp"

namespace vexaroo {

enum class TypeDestroy : int { Disable = 0, PutToPool = 1, Destroy = 2 };

class AutoDestructor : public engine::Component {
public:
    float timeDestroy = 1.5f;  // seconds of game time
    bool isPutToPool = true;
    TypeDestroy typeDestroy = TypeDestroy::Disable;

    void OnEnable() override;
    void OnDisable() override;

    bool removalScheduled() const { return pending_.IsRunning(); }

private:
    engine::Routine RemoveAfter(float seconds);
    void Remove();

    engine::RoutineHandle pending_;
};

}  // namespace vexaroo
