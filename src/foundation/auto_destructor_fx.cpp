#include "foundation/auto_destructor_fx.hpp"

#include "engine/core/object.hpp"
#include "engine/media/particles.hpp"
#include "foundation/object_pool.hpp"

namespace vexaroo {

void AutoDestructorFX::Awake() { Listen(); }

// A particle system added after this component woke is picked up on the next activation.
void AutoDestructorFX::OnEnable() { Listen(); }

void AutoDestructorFX::Listen() {
    if (listening_) return;
    auto* particles = gameObject().GetComponent<engine::ParticleSystem>();
    if (!particles) return;
    listening_ = true;
    // Through a handle: the effect may outlive this component.
    particles->onStopped.push_back([self = handleAs<AutoDestructorFX>()](engine::ParticleSystem&) {
        if (AutoDestructorFX* fx = self.Get()) fx->ReturnToPool();
    });
}

void AutoDestructorFX::ReturnToPool() { ObjectPool::For(world()).Release(gameObject()); }

}  // namespace vexaroo
