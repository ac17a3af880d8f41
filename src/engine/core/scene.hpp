#pragma once
// Scenes by build index. A scene builder creates the scene's objects; loading is additive and
// asynchronous (it completes on a later frame), unloading is by position in the loaded list.
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class World;
class GameObject;
class Scene;

using SceneBuilder = std::function<void(World&, Scene&)>;

struct SceneEntry {
    std::string name;
    SceneBuilder builder;
};

class Scene {
public:
    Scene(std::string name, int buildIndex) : name_(std::move(name)), buildIndex_(buildIndex) {}
    const std::string& name() const { return name_; }
    int buildIndex() const { return buildIndex_; }
    bool isLoaded() const { return loaded_; }
    const std::vector<GameObject*>& rootObjects() const { return roots_; }

private:
    friend class World;
    friend class GameObject;
    friend class Transform;
    std::string name_;
    int buildIndex_;
    bool loaded_ = false;
    std::vector<GameObject*> roots_;
};

// Progress of an asynchronous scene load or unload.
class AsyncOperation {
public:
    bool isDone() const { return done_; }
    float progress() const { return done_ ? 1.0f : 0.0f; }
    Scene* scene() const { return scene_; }
    // Called once when the operation completes (after the scene's objects were woken).
    std::function<void(AsyncOperation&)> completed;

private:
    friend class World;
    bool done_ = false;
    Scene* scene_ = nullptr;
};

}  // namespace engine
