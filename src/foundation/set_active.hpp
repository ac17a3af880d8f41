#pragma once
// Shows or hides what a handle points at: the object of a component, or the object itself. A handle
// whose object is gone does nothing: screens and panels keep handles to parts that a scene change may
// already have destroyed.
#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"
#include "engine/core/object.hpp"

namespace vexaroo {

template <class T>
void SetActive(const engine::Handle<T>& part, bool on) {
    if (T* p = part.Get()) p->gameObject().SetActive(on);
}
inline void SetActive(const engine::Handle<engine::GameObject>& obj, bool on) {
    if (engine::GameObject* o = obj.Get()) o->SetActive(on);
}

}  // namespace vexaroo
