/*
 * Runs one delayed removal per activation: OnEnable starts the wait, OnDisable stops it, and
 * Remove picks how the object goes.
 */
#include "foundation/auto_destructor.hpp"

#include "engine/core/object.hpp"
#include "engine/core/world.hpp"
#include "foundation/object_pool.hpp"

namespace vexaroo {

void AutoDestructor::OnEnable() {
    pending_.Stop();
    pending_ = StartCoroutine(RemoveAfter(timeDestroy));
}

void AutoDestructor::OnDisable() { pending_.Stop(); }

engine::Routine AutoDestructor::RemoveAfter(float seconds) {
    co_await engine::WaitForSeconds(seconds);
    Remove();
}

void AutoDestructor::Remove() {
    // The flag wins over typeDestroy, so Disable and Destroy take effect only when isPutToPool is
    // false.
    if (isPutToPool || typeDestroy == TypeDestroy::PutToPool) {
        ObjectPool::For(world()).Release(gameObject());
        return;
    }
    if (typeDestroy == TypeDestroy::Disable)
        gameObject().SetActive(false);
    else
        world().Destroy(gameObject());
}

}  // namespace vexaroo
