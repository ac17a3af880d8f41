#pragma once
// A template of objects: a named builder that fills a fresh root object. Instantiating one creates the
// root, runs the builder, then wakes the new objects (so the builder's field values are in place first).
#include <functional>
#include <memory>
#include <string>

namespace engine {

class GameObject;

struct Prefab {
    std::string name;
    std::function<void(GameObject& root)> build;
    explicit operator bool() const { return static_cast<bool>(build); }
};

using PrefabRef = std::shared_ptr<const Prefab>;

}  // namespace engine
