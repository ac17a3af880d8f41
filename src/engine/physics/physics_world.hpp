#pragma once
// STUB: replaced by the physics module (Bullet).
namespace engine {
class World;
class PhysicsWorld {
public:
    explicit PhysicsWorld(World& world) : world_(world) {}
    // One fixed step: integrate, collect contacts, dispatch begin/stay/end.
    void Step(float dt) { (void)dt; (void)world_; }

private:
    World& world_;
};
}  // namespace engine
