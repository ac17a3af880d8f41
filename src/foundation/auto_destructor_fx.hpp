#pragma once
// Hands a pooled effect back to the pool as soon as its particle system stops (by itself or by Stop()).
// Switching the object off is not a stop, so a pool taking the object back does not hear about it twice.
#include "engine/core/component.hpp"

namespace vexaroo {

class AutoDestructorFX : public engine::Component {
public:
    void Awake() override;
    void OnEnable() override;

private:
    void Listen();
    void ReturnToPool();

    bool listening_ = false;
};

}  // namespace vexaroo
