#include "track/enermy.hpp"

#include <algorithm>

#include "audio/sound_manager.hpp"
#include "engine/anim/animator.hpp"
#include "engine/core/object.hpp"
#include "engine/core/random.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/rigidbody.hpp"
#include "game/trace.hpp"
#include "runners/tags.hpp"
#include "track/fragment_flight.hpp"

namespace vexaroo {

void Enermy::OnTriggerEnter(engine::Collider& other) {
    engine::GameObject& hitter = other.gameObject();
    if (hitter.CompareTag(Tags::RightHand) && !Knocked()) {
        KnockDown();
        Sound().PlayPunchBody();
    }
    if (hitter.CompareTag(Tags::BotRightHand) && !Knocked()) KnockDown();
}

void Enermy::KnockDown() {
    if (fx) fx->SetActive(false);
    for (engine::Animator* animator : ani)
        if (animator) animator->setEnabled(false);
    for (engine::Rigidbody* body : rigidbodies) {
        if (!body) continue;
        // Whole numbers, as the knock-down has always been tuned: sideways either way, always up and on.
        const engine::Vector3 force{static_cast<float>(engine::Random::Range(-1000, 1000)),
                                    static_cast<float>(engine::Random::Range(500, 1000)),
                                    static_cast<float>(engine::Random::Range(500, 1000))};
        // And sent tumbling the way it flies (no draw of its own, so the random sequence is unchanged).
        const engine::Vector3 spin = engine::Vector3{force.z, 0, -force.x} * 0.02f;
        if (flight) {
            // The force acts for one physics step, as the physics world would apply it.
            const float mass = std::max(body->mass.get(), 1e-3f);
            flight->Launch(*body, force * (world().time().fixedDeltaTime() / mass), spin);
            continue;
        }
        body->isKinematic = false;
        body->WakeUp();
        body->AddForce(force, engine::ForceMode::Force);
        body->AddTorque(spin, engine::ForceMode::VelocityChange);
    }
    if (enermyControll) enermyControll->isBrooked = true;
    Trace::Event("enemy_knocked", {{"group", gameObject().name()}});
}

}  // namespace vexaroo
