/*
 * Binds a tween to its owner and adds it to the tween manager of the owner's world, returning the
 * handle from Add.
 */
#include "engine/tween/launch.hpp"

#include <utility>

#include "engine/core/object.hpp"
#include "engine/core/world.hpp"
#include "engine/tween/tween_manager.hpp"

namespace engine::tween {

TweenHandle Launch(GameObject& owner, std::shared_ptr<Tween> tween) {
    // Bind comes first because the move below empties the pointer; tween must not be null.
    tween->Bind(owner);
    return owner.world().tweens().Add(std::move(tween));
}

TweenHandle Launch(Component& owner, std::shared_ptr<Tween> tween) {
    tween->Bind(owner);
    return owner.gameObject().world().tweens().Add(std::move(tween));
}

TweenHandle Launch(Transform& owner, std::shared_ptr<Tween> tween) {
    return Launch(owner.gameObject(), std::move(tween));
}

// No owner is bound here, so a caller that needs one must bind it beforehand.
TweenHandle Launch(TweenManager& manager, std::shared_ptr<Tween> tween) { return manager.Add(std::move(tween)); }

}  // namespace engine::tween
