#pragma once
// The world: every object, scene, clock and engine system of one running game.
//
// Frame order (World::Step), written down once here:
//   1. Clocks advance: unscaled time by the frame's real delta, scaled time by delta * timeScale
//      (the delta is first clamped to maximumDeltaTime). The frame count goes up.
//   2. Work posted from other threads (SDK answers, web replies) runs, in posting order.
//   3. Input is sampled: this frame's touches (phase, position, delta) are fixed for the whole frame.
//   4. Scene loads requested on an earlier frame complete: the builder runs, then Awake/OnEnable of the
//      new objects, then the operation's completion callback. Requested unloads take effect at step 12.
//   5. Start of every component that is active and has not started yet.
//   6. Physics: while the accumulated scaled time holds a fixed step (0.02 s): FixedUpdate of every
//      component, one physics step, then the step's trigger and collision contacts, collected first and
//      dispatched after the walk, pair by pair (begin, stay or end each). With timeScale 0 no step runs.
//   7. Start of components created during the physics steps.
//   8. Update of every active, started component, in creation order.
//   9. Delayed routines whose waits are over resume.
//  10. Tweens advance (scaled ones by the scaled delta, unscaled ones by the real delta).
//  11. LateUpdate of every active, started component (the camera follows here).
//  12. Destroyed objects and components go (OnDisable, OnDestroy, handles read empty); scene unloads
//      complete.
// Rendering, when there is a window, happens after Step returns and reads the world as it then stands.
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/object.hpp"
#include "engine/core/prefab.hpp"
#include "engine/core/routine.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/time.hpp"

namespace engine {

class PhysicsWorld;
class TweenManager;
class Input;
class IPrefStore;
class INetwork;
class IAudioBackend;

class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // The world that static-style lookups (singletons) use: the last one constructed and still alive.
    static World* Current();
    void MakeCurrent();

    Time& time() { return time_; }
    const Time& time() const { return time_; }
    RoutineScheduler& routines() { return routines_; }
    PhysicsWorld& physics() { return *physics_; }
    TweenManager& tweens() { return *tweens_; }
    Input& input() { return *input_; }

    // Replaceable services; each starts as a headless stand-in (in-memory prefs, an always-online network
    // that fetches nothing, an audio backend that records what plays).
    IPrefStore& prefs() { return *prefs_; }
    void SetPrefs(std::unique_ptr<IPrefStore> store);
    INetwork& network() { return *network_; }
    void SetNetwork(std::unique_ptr<INetwork> network);
    IAudioBackend& audio() { return *audio_; }
    void SetAudio(std::unique_ptr<IAudioBackend> audio);

    // ---- Objects -------------------------------------------------------------------------------------
    GameObject& CreateObject(std::string name, Transform* parent = nullptr);
    GameObject& Instantiate(const Prefab& prefab, Transform* parent = nullptr);
    GameObject& Instantiate(const Prefab& prefab, const Vector3& position, const Quaternion& rotation,
                            Transform* parent = nullptr);
    // Deferred to the end of the frame; children go with their parent.
    void Destroy(GameObject& object);
    void Destroy(Component& component);
    void DontDestroyOnLoad(GameObject& object);

    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        for (Component* c : components_)
            if (c && !c->destroyPending_ && (includeInactive || c->gameObject().activeInHierarchy()))
                if (auto* t = ComponentCast<T>(c)) out.push_back(t);
        return out;
    }
    // The same into a vector the caller keeps, so a per-frame lookup allocates nothing once it has grown.
    template <class T>
    void FindObjectsOfType(std::vector<T*>& out, bool includeInactive = false) const {
        out.clear();
        for (Component* c : components_)
            if (c && !c->destroyPending_ && (includeInactive || c->gameObject().activeInHierarchy()))
                if (auto* t = ComponentCast<T>(c)) out.push_back(t);
    }
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const {
        for (Component* c : components_)
            if (c && !c->destroyPending_ && (includeInactive || c->gameObject().activeInHierarchy()))
                if (auto* t = ComponentCast<T>(c)) return t;
        return nullptr;
    }
    // An active object by name (first created first).
    GameObject* Find(std::string_view name) const;
    std::size_t objectCount() const { return objects_.size(); }

    // While a scope is open, components added to objects are not woken; they wake together when the
    // outermost scope closes, in the order they were added. Scene builders and prefabs run in one.
    class ConstructionScope {
    public:
        explicit ConstructionScope(World& w) : world_(w) { ++world_.constructionDepth_; }
        ~ConstructionScope() { world_.EndConstruction(); }
        ConstructionScope(const ConstructionScope&) = delete;
        ConstructionScope& operator=(const ConstructionScope&) = delete;

    private:
        World& world_;
    };

    // ---- Scenes --------------------------------------------------------------------------------------
    void SetBuildList(std::vector<SceneEntry> entries);
    int sceneCountInBuildSettings() const { return static_cast<int>(buildList_.size()); }
    const SceneEntry* BuildEntry(int buildIndex) const;
    // Loads a scene at once (the master scene at boot). Returns nullptr for an index not in the build.
    Scene* LoadScene(int buildIndex);
    // Additive; completes on a later frame. Null for an index not in the build (and logged).
    std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex);
    // By position in the loaded list (0 is the first loaded scene). Null for a bad position.
    std::shared_ptr<AsyncOperation> UnloadSceneAsync(int loadedPosition);
    int sceneCount() const { return static_cast<int>(loaded_.size()); }
    // How many scenes were built so far (a frame that moves it on paid for a scene build).
    int scenesBuilt() const { return scenesBuilt_; }
    Scene* GetSceneAt(int loadedPosition) const;
    Scene* activeScene() const;

    // ---- Resources (templates loadable by name) ------------------------------------------------------
    void RegisterResource(const std::string& name, Prefab prefab);
    const Prefab* LoadResource(const std::string& name) const;

    // ---- Frames --------------------------------------------------------------------------------------
    void Step(float unscaledDelta);
    // The watched transforms (Transform::WatchMoves) that moved since the last call, each once; `into`
    // is cleared first and keeps its room, so the two lists trade places without allocating.
    void TakeWatchedMoves(std::vector<Transform*>& into);
    // The application goes to the background (true) or returns to the foreground (false): every active
    // component hears OnApplicationPause, in creation order. A repeat of the same state is ignored. The
    // frames go on being stepped either way; what stops in the background is the components' business.
    void SetApplicationPaused(bool paused);
    bool applicationPaused() const { return applicationPaused_; }
    // Safe from any thread; runs on the main thread at the start of the next frame.
    void Post(std::function<void()> work);

private:
    friend class GameObject;
    friend class Component;
    friend class Transform;

    Scene& DefaultScene();
    void Register(GameObject& object, Transform* parent);
    void OnComponentAttached(Component& c);
    void RefreshActivation(GameObject& object, bool parentActive);
    void Wake(Component& c);
    void Sleep(Component& c, bool objectDeactivated);
    void SetComponentEnabled(Component& c, bool on);
    void EndConstruction();
    void RunStarts();
    void RunFixedSteps();
    void RunPosted();
    void CompleteSceneLoads();
    void FlushDestroyed();
    void DestroyNow(GameObject& object);
    void MarkDestroyPending(GameObject& object);
    void MoveToScene(GameObject& object, Scene* scene);
    Scene* BuildScene(int buildIndex);

    Time time_;
    RoutineScheduler routines_;
    std::unique_ptr<PhysicsWorld> physics_;
    std::unique_ptr<TweenManager> tweens_;
    std::unique_ptr<Input> input_;
    std::unique_ptr<IPrefStore> prefs_;
    std::unique_ptr<INetwork> network_;
    std::unique_ptr<IAudioBackend> audio_;

    std::vector<Transform*> watchedMoves_;  // declared before objects_: outlives them
    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<Component*> components_;  // creation order; null where destroyed, compacted at flush
    // The components each frame hook is called on: enabled ones, in creation order. One joins when it
    // is enabled, leaves when the walk finds it disabled, and leaves for good once its type turns out
    // to leave the hook empty; holes close at the end of the frame. Kept apart from components_ so a
    // frame costs what is active, not what exists (a level holds far more than it runs).
    struct HookEntry {
        Component* component;  // null once it left
        std::uint64_t order;   // creation order, kept after it left so a rejoin finds its place
    };
    struct HookList {
        std::vector<HookEntry> items;
        std::size_t cursor = kNotWalking;  // the entry being called while a walk is on
        bool holes = false;
        std::uint8_t hook = 0;
    };
    static constexpr std::size_t kNotWalking = ~std::size_t{0};
    HookList fixedHooks_, updateHooks_, lateHooks_;
    std::uint64_t nextOrder_ = 0;
    bool applicationPaused_ = false;
    void JoinHooks(Component& c);
    static void Join(HookList& list, Component& c);
    static void Leave(HookList& list, Component& c);
    template <class Call>
    void RunHook(HookList& list, Call call);
    void ForgetComponent(Component* c);
    std::vector<Component*> pendingWake_;
    std::vector<Component*> pendingStart_;
    std::vector<GameObject*> destroyObjects_;
    std::vector<Component*> destroyComponents_;
    int constructionDepth_ = 0;

    std::vector<SceneEntry> buildList_;
    std::vector<std::unique_ptr<Scene>> scenes_;  // owned: loaded ones plus the keep-alive scene
    std::vector<Scene*> loaded_;
    Scene* building_ = nullptr;
    int scenesBuilt_ = 0;
    Scene* keepAlive_ = nullptr;
    struct PendingLoad {
        int buildIndex;
        std::int64_t requestedFrame;
        std::shared_ptr<AsyncOperation> op;
    };
    struct PendingUnload {
        Scene* scene;
        std::shared_ptr<AsyncOperation> op;
    };
    std::vector<PendingLoad> pendingLoads_;
    std::vector<PendingUnload> pendingUnloads_;

    std::unordered_map<std::string, Prefab> resources_;

    std::mutex postMutex_;
    std::vector<std::function<void()>> posted_;
    std::vector<std::function<void()>> postedScratch_;
};

}  // namespace engine
