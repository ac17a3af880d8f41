#pragma once
// Hands a freshly made tween to the manager of its owner's world, bound to that owner.
#include <memory>

#include "engine/tween/tween_handle.hpp"

namespace engine {

class Component;
class GameObject;
class Transform;
class TweenManager;

namespace tween {

TweenHandle Launch(GameObject& owner, std::shared_ptr<Tween> tween);
TweenHandle Launch(Component& owner, std::shared_ptr<Tween> tween);
TweenHandle Launch(Transform& owner, std::shared_ptr<Tween> tween);
TweenHandle Launch(TweenManager& manager, std::shared_ptr<Tween> tween);

}  // namespace tween
}  // namespace engine
