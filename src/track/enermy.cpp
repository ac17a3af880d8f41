#include "track/enermy.hpp"

#include "audio/sound_manager.hpp"
#include "engine/anim/animator.hpp"
#include "engine/core/object.hpp"
#include "engine/core/random.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/rigidbody.hpp"
#include "game/trace.hpp"
#include "runners/tags.hpp"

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
        body->isKinematic = false;
        body->WakeUp();
        // Whole numbers, as the knock-down has always been tuned: sideways either way, always up and on.
        const engine::Vector3 force{static_cast<float>(engine::Random::Range(-1000, 1000)),
                                    static_cast<float>(engine::Random::Range(500, 1000)),
                                    static_cast<float>(engine::Random::Range(500, 1000))};
        body->AddForce(force, engine::ForceMode::Force);
        // And sent tumbling the way it flies (no draw of its own, so the random sequence is unchanged).
        body->AddTorque(engine::Vector3{force.z, 0, -force.x} * 0.02f, engine::ForceMode::VelocityChange);
    }
    if (enermyControll) enermyControll->isBrooked = true;
    Trace::Event("enemy_knocked", {{"group", gameObject().name()}});
}

}  // namespace vexaroo
