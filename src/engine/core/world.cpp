/*
 * Runs one game world: it owns the objects, scenes and engine systems and moves them on by one
 * frame per Step. A new component waits in pendingWake_ while something is being built, is woken,
 * waits in pendingStart_ for its Start, and is then called through the hook lists. Destroy only
 * marks and queues; FlushDestroyed does the work at the end of the frame. Callbacks may create,
 * switch off or destroy things in the middle of a walk, so walks go by index and a removed entry
 * becomes null until the lists are compacted. Other threads hand in work through Post.
 */
#include "engine/core/world.hpp"

#include <algorithm>
#include <string>

#include "engine/core/log.hpp"
#include "engine/input/input.hpp"
#include "engine/media/audio.hpp"
#include "engine/net/network.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/prefs/pref_store.hpp"
#include "engine/tween/tween_manager.hpp"

namespace engine {
namespace {
World* gCurrent = nullptr;
}

// PhysicsWorld and NullNetwork receive a world that is still being constructed: members declared
// after them, such as objects_, do not exist yet, so their constructors must not reach for those.
World::World()
    : routines_(time_),
      physics_(std::make_unique<PhysicsWorld>(*this)),
      tweens_(std::make_unique<TweenManager>()),
      input_(std::make_unique<Input>()),
      prefs_(std::make_unique<MemoryPrefStore>()),
      network_(std::make_unique<NullNetwork>(*this)),
      audio_(std::make_unique<RecordingAudioBackend>()) {
    // The bit tells Join and Leave which list they work on; a component's inHooks_ holds one such
    // bit for each list it is in.
    fixedHooks_.hook = Component::kHookFixedUpdate;
    updateHooks_.hook = Component::kHookUpdate;
    lateHooks_.hook = Component::kHookLateUpdate;
    watchedMoves_.reserve(128);
    MakeCurrent();
}

World::~World() {
    // A network worker may still post answers: stop it while the post queue is alive.
    network_.reset();
    // Tear down without callbacks into half-destroyed game objects: stop routines and tweens first.
    routines_.StopAll();
    tweens_.reset();
    // Every handle is emptied before the first object is freed, so a destructor that follows a
    // handle finds nothing rather than a half-destroyed neighbour.
    for (auto& obj : objects_) {
        obj->life_.Kill();
        for (auto& c : obj->components_) c->life_.Kill();
    }
    objects_.clear();
    physics_.reset();
    if (gCurrent == this) gCurrent = nullptr;
}

World* World::Current() { return gCurrent; }

// Clearing `into` keeps its capacity, and the swap hands that room to the world for the next
// moves. Resetting moveQueued_ lets a transform be queued again; without it, each would be
// reported only once in its life.
void World::TakeWatchedMoves(std::vector<Transform*>& into) {
    into.clear();
    into.swap(watchedMoves_);
    for (Transform* t : into) t->moveQueued_ = false;
}
// Step calls this too, so with several worlds the static lookups follow the one being stepped.
void World::MakeCurrent() { gCurrent = this; }

// A null store is ignored, so prefs() always has something to dereference; SetNetwork and SetAudio
// keep the same rule. References taken from the old service end here.
void World::SetPrefs(std::unique_ptr<IPrefStore> store) {
    if (store) prefs_ = std::move(store);
}
void World::SetNetwork(std::unique_ptr<INetwork> network) {
    if (network) network_ = std::move(network);
}
void World::SetAudio(std::unique_ptr<IAudioBackend> audio) {
    if (audio) audio_ = std::move(audio);
}

// ---- Objects --------------------------------------------------------------------------------------

Scene& World::DefaultScene() {
    // A root object goes to the scene being built, else to the first loaded one, else to a scene
    // made on the spot. The keep-alive scene is not in loaded_, so it is never picked here.
    if (building_) return *building_;
    if (!loaded_.empty()) return *loaded_.front();
    scenes_.push_back(std::make_unique<Scene>("Untitled", -1));
    Scene* s = scenes_.back().get();
    s->loaded_ = true;
    loaded_.push_back(s);
    return *s;
}

// The active flag is copied from the parent directly, with no callbacks. Under an inactive parent
// the object starts inactive, and its components stay asleep until RefreshActivation reaches them.
void World::Register(GameObject& object, Transform* parent) {
    if (parent) {
        object.scene_ = parent->gameObject().scene_;
        object.transform_.parent_ = parent;
        parent->children_.push_back(&object.transform_);
        object.activeInHierarchy_ = parent->gameObject().activeInHierarchy_;
    } else {
        Scene& s = DefaultScene();
        object.scene_ = &s;
        s.roots_.push_back(&object);
        object.activeInHierarchy_ = true;
    }
}

GameObject& World::CreateObject(std::string name, Transform* parent) {
    // Objects are held by pointer, so the returned reference stays valid when the vector grows.
    objects_.push_back(std::make_unique<GameObject>(*this, std::move(name)));
    GameObject& obj = *objects_.back();
    Register(obj, parent);
    return obj;
}

GameObject& World::Instantiate(const Prefab& prefab, Transform* parent) {
    ConstructionScope scope(*this);
    GameObject& root = CreateObject(prefab.name, parent);
    if (prefab.build) prefab.build(root);
    return root;
}

GameObject& World::Instantiate(const Prefab& prefab, const Vector3& position, const Quaternion& rotation,
                               Transform* parent) {
    ConstructionScope scope(*this);
    GameObject& root = CreateObject(prefab.name, parent);
    if (prefab.build) prefab.build(root);
    // Set after the build, so it overrides what the prefab chose, and while the scope is still
    // open, so Awake already sees the final place.
    root.transform().setPosition(position);
    root.transform().setRotation(rotation);
    return root;
}

void World::OnComponentAttached(Component& c) {
    // index_ is the place in components_ and changes when the list is compacted. order_ is never
    // reused or changed, so the hook lists can stay sorted by it.
    c.index_ = components_.size();
    components_.push_back(&c);
    c.order_ = nextOrder_++;
    if (physics_ && c.usesHook(Component::kHookTriggerStay)) physics_->NoteStayListenerAdded();
    if (constructionDepth_ > 0) {
        pendingWake_.push_back(&c);
        return;
    }
    if (c.gameObject().activeInHierarchy()) Wake(c);
}

void World::EndConstruction() {
    // Only the outermost scope wakes anything: a prefab instantiated inside a scene builder takes
    // the depth from 1 to 2 and back, and its components wait for the builder to end.
    if (--constructionDepth_ > 0) return;
    // Waking may construct more (a component that instantiates a prefab in Awake); walk by index.
    for (std::size_t i = 0; i < pendingWake_.size(); ++i) {
        Component* c = pendingWake_[i];
        if (!c->destroyPending_ && c->gameObject().activeInHierarchy()) Wake(*c);
    }
    pendingWake_.clear();
}

void World::Wake(Component& c) {
    if (c.destroyPending_) return;
    // The flag is set before the call, so a Wake that comes back in from inside Awake does not run
    // Awake twice.
    if (!c.awoken_) {
        c.awoken_ = true;
        c.Awake();
    }
    // Awake may have switched the object off or the component out.
    if (c.enabled_ && !c.enableCalled_ && c.gameObject().activeInHierarchy() && !c.destroyPending_) {
        // enableCalled_ pairs the callbacks: OnEnable is not repeated until Sleep has cleared the
        // flag and called OnDisable.
        c.enableCalled_ = true;
        JoinHooks(c);
        if (physics_ && c.usesHook(Component::kHookTriggerStay)) physics_->NoteStayListenerAdded();
        c.OnEnable();
    }
    // Start is not called here but in the next RunStarts. startQueued_ keeps a component that is
    // switched off and on again from being queued twice.
    if (!c.started_ && !c.startQueued_) {
        c.startQueued_ = true;
        pendingStart_.push_back(&c);
    }
}

// The component stays in its hook lists; RunHook takes it out when it next comes across it.
// Routines stop only when the whole object goes inactive, so disabling just the component leaves
// them running.
void World::Sleep(Component& c, bool objectDeactivated) {
    if (c.enableCalled_) {
        c.enableCalled_ = false;
        c.OnDisable();
    }
    if (objectDeactivated) routines_.StopOwnedBy(&c);
}

void World::SetComponentEnabled(Component& c, bool on) {
    // Nothing to call on an inactive object: Wake reads enabled_ when the object becomes active.
    if (!c.gameObject().activeInHierarchy() || c.destroyPending_) return;
    if (on) {
        if (!c.awoken_ && constructionDepth_ > 0) return;  // woken when construction ends
        Wake(c);
    } else {
        Sleep(c, false);
    }
}

// An object is active when it and all its ancestors are switched on. With the parent off, a child
// whose activeSelf_ is true still sleeps, and it wakes when the parent comes back. Components of
// an object are handled before its children.
void World::RefreshActivation(GameObject& object, bool parentActive) {
    const bool now = parentActive && object.activeSelf_;
    if (now != object.activeInHierarchy_) {
        object.activeInHierarchy_ = now;
        // Components are visited by index: a callback may add components to this object.
        for (std::size_t i = 0; i < object.components_.size(); ++i) {
            Component& c = *object.components_[i];
            if (now) {
                if (constructionDepth_ > 0 && !c.awoken_) continue;  // pendingWake_ has it
                Wake(c);
            } else {
                Sleep(c, true);
            }
            // A callback may have flipped the object back; stop following a stale decision.
            if (object.activeInHierarchy_ != now) return;
        }
    }
    // Passes on the flag as it stands now, since a callback may have changed it.
    for (std::size_t i = 0; i < object.transform_.children_.size(); ++i)
        RefreshActivation(object.transform_.children_[i]->gameObject(), object.activeInHierarchy_);
}

// The whole subtree is marked at once, so Find and FindObjectsOfType skip it for the rest of the
// frame although it still exists.
void World::MarkDestroyPending(GameObject& object) {
    object.destroyPending_ = true;
    for (auto& c : object.components_) c->destroyPending_ = true;
    for (Transform* child : object.transform_.children_) MarkDestroyPending(child->gameObject());
}

void World::Destroy(GameObject& object) {
    if (object.destroyPending_) return;
    MarkDestroyPending(object);
    // Only the top object is queued; DestroyNow reaches the children itself.
    destroyObjects_.push_back(&object);
    if (physics_) physics_->NoteDestroyRequested();
}

void World::Destroy(Component& component) {
    if (component.destroyPending_) return;
    component.destroyPending_ = true;
    destroyComponents_.push_back(&component);
    if (physics_) physics_->NoteDestroyRequested();
}

void World::DontDestroyOnLoad(GameObject& object) {
    // The whole tree moves, even when the call names a child, because scenes list root objects
    // only.
    GameObject* root = &object.transform_.root()->gameObject();
    if (!keepAlive_) {
        // This scene is not added to loaded_, so it has no position and UnloadSceneAsync cannot
        // name it.
        scenes_.push_back(std::make_unique<Scene>("DontDestroyOnLoad", -1));
        keepAlive_ = scenes_.back().get();
        keepAlive_->loaded_ = true;
    }
    if (root->scene_ == keepAlive_) return;
    if (root->scene_) {
        auto& roots = root->scene_->roots_;
        roots.erase(std::remove(roots.begin(), roots.end(), root), roots.end());
    }
    keepAlive_->roots_.push_back(root);
    MoveToScene(*root, keepAlive_);
    root->dontDestroyOnLoad_ = true;
}

// Changes only the scene pointers of the subtree; the caller has already moved the root between
// the two root lists.
void World::MoveToScene(GameObject& object, Scene* scene) {
    object.scene_ = scene;
    for (Transform* child : object.transform_.children_) MoveToScene(child->gameObject(), scene);
}

GameObject* World::Find(std::string_view name) const {
    for (const auto& obj : objects_)
        if (!obj->destroyPending_ && obj->activeInHierarchy_ && obj->name_ == name) return obj.get();
    return nullptr;
}

void World::DestroyNow(GameObject& object) {
    // Children first get their callbacks after the parent's, as the object tree is torn down top-down.
    if (object.activeInHierarchy_)
        for (auto& c : object.components_) Sleep(*c, true);
    // A second pass, so every component of an active object has had OnDisable before the first
    // OnDestroy. One that was never woken gets no OnDestroy.
    for (auto& c : object.components_) {
        routines_.StopOwnedBy(c.get());
        if (c->awoken_) c->OnDestroy();
    }
    // Copy: destroying a child edits this list.
    std::vector<Transform*> children = object.transform_.children_;
    for (Transform* child : children) DestroyNow(child->gameObject());

    if (Transform* p = object.transform_.parent_) {
        auto& siblings = p->children_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), &object.transform_), siblings.end());
    } else if (object.scene_) {
        auto& roots = object.scene_->roots_;
        roots.erase(std::remove(roots.begin(), roots.end(), &object), roots.end());
    }
    object.transform_.parent_ = nullptr;
    object.transform_.children_.clear();
    for (auto& c : object.components_) {
        // Handles read empty from here on, but the object's memory stays until FlushDestroyed
        // erases it, so pointers still queued there can be checked.
        c->life_.Kill();
        ForgetComponent(c.get());
    }
    object.life_.Kill();
}

void World::ForgetComponent(Component* c) {
    // By its place, not by search: a level unload forgets thousands at once.
    if (c->index_ < components_.size() && components_[c->index_] == c) components_[c->index_] = nullptr;
    // Nulled rather than erased, because RunStarts may be walking this queue by index.
    if (c->startQueued_)
        std::replace(pendingStart_.begin(), pendingStart_.end(), c, static_cast<Component*>(nullptr));
    for (HookList* list : {&fixedHooks_, &updateHooks_, &lateHooks_}) Leave(*list, *c);
}

void World::JoinHooks(Component& c) {
    for (HookList* list : {&fixedHooks_, &updateHooks_, &lateHooks_}) Join(*list, c);
}

void World::Join(HookList& list, Component& c) {
    if ((c.inHooks_ & list.hook) || !c.usesHook(list.hook)) return;
    c.inHooks_ |= list.hook;
    auto& items = list.items;
    // Entries whose component left keep their order, so the list stays sorted and the binary
    // search works across holes.
    auto at = std::lower_bound(items.begin(), items.end(), c.order_,
                               [](const HookEntry& e, std::uint64_t order) { return e.order < order; });
    if (at != items.end() && at->order == c.order_) {
        at->component = &c;  // back in its old place
        return;
    }
    const auto index = static_cast<std::size_t>(at - items.begin());
    // With the cursor at 4 and an insert at 2, the entry being called slides to 5 and the cursor
    // must follow; otherwise the walk would call it a second time.
    items.insert(at, {&c, c.order_});
    // Joining behind the walk shifts the entry being called; keep the walk on it. Ahead of the walk,
    // the newcomer is called this frame, as it would be had it never left.
    if (list.cursor != kNotWalking && index <= list.cursor) ++list.cursor;
}

// Leaves a hole instead of erasing, so no entry shifts under a walk. Step closes the holes at the
// end of the frame.
void World::Leave(HookList& list, Component& c) {
    if (!(c.inHooks_ & list.hook)) return;
    c.inHooks_ &= static_cast<std::uint8_t>(~list.hook);
    auto& items = list.items;
    auto at = std::lower_bound(items.begin(), items.end(), c.order_,
                               [](const HookEntry& e, std::uint64_t order) { return e.order < order; });
    if (at != items.end() && at->component == &c) at->component = nullptr;
    list.holes = true;
}

void World::FlushDestroyed() {
    bool any = false;
    // OnDestroy may destroy more: loop until nothing is queued.
    while (!destroyObjects_.empty() || !destroyComponents_.empty()) {
        any = true;
        std::vector<Component*> comps;
        // Swapped out first, so what OnDestroy queues lands in a fresh list and is taken on the
        // next round.
        comps.swap(destroyComponents_);
        for (Component* c : comps) {
            GameObject& obj = c->gameObject();
            if (!c->life_.Alive()) continue;
            if (obj.destroyPending_) continue;  // goes with its object below
            Sleep(*c, true);
            if (c->awoken_) c->OnDestroy();
            c->life_.Kill();
            // Must come before the erase below, which frees the component: the world's lists still
            // point to it.
            ForgetComponent(c);
            if (c->usesHook(Component::kHookTriggerStay)) --obj.stayListeners_;
            auto& list = obj.components_;
            list.erase(std::remove_if(list.begin(), list.end(), [c](const auto& p) { return p.get() == c; }),
                       list.end());
        }
        std::vector<GameObject*> objs;
        objs.swap(destroyObjects_);
        // An object queued on its own may already have gone with its parent in this flush.
        for (GameObject* o : objs)
            if (o->life_.Alive()) DestroyNow(*o);
    }
    if (!any) return;
    // Objects are freed only after the loop, so the queued pointers stayed valid throughout.
    objects_.erase(std::remove_if(objects_.begin(), objects_.end(), [](const auto& o) { return !o->life_.Alive(); }),
                   objects_.end());
    // Only what lies past the first hole moves down and takes a new place (what a race destroys, a
    // picked coin or a spent effect, was mostly made last).
    const auto firstHole = std::find(components_.begin(), components_.end(), nullptr);
    // With six entries and one hole at 3, the entries at 4 and 5 move to 3 and 4 and get those
    // indexes, while 0 to 2 are untouched. With no hole, `from` is the size and nothing is
    // renumbered.
    const auto from = static_cast<std::size_t>(firstHole - components_.begin());
    components_.erase(std::remove(firstHole, components_.end(), nullptr), components_.end());
    for (std::size_t i = from; i < components_.size(); ++i) components_[i]->index_ = i;
    pendingStart_.erase(std::remove(pendingStart_.begin(), pendingStart_.end(), nullptr), pendingStart_.end());
}

// ---- Scenes ---------------------------------------------------------------------------------------

void World::SetBuildList(std::vector<SceneEntry> entries) { buildList_ = std::move(entries); }

// The pointer leads into buildList_, so SetBuildList must not be called while a scene builder is
// running.
const SceneEntry* World::BuildEntry(int buildIndex) const {
    if (buildIndex < 0 || buildIndex >= sceneCountInBuildSettings()) return nullptr;
    return &buildList_[static_cast<std::size_t>(buildIndex)];
}

Scene* World::BuildScene(int buildIndex) {
    const SceneEntry* entry = BuildEntry(buildIndex);
    if (!entry) return nullptr;
    scenes_.push_back(std::make_unique<Scene>(entry->name, buildIndex));
    ++scenesBuilt_;
    Scene* scene = scenes_.back().get();
    // Listed before its builder runs, so the scene already has a position while isLoaded() is
    // still false.
    loaded_.push_back(scene);
    {
        ConstructionScope scope(*this);
        Scene* saved = building_;
        building_ = scene;
        if (entry->builder) entry->builder(*this, *scene);
        // Restored, not cleared, so a builder that loads another scene goes on filling its own.
        // The scope closes after this: in an outermost build, a root object created in Awake
        // therefore goes to the first loaded scene.
        building_ = saved;
    }
    scene->loaded_ = true;
    return scene;
}

Scene* World::LoadScene(int buildIndex) {
    Scene* s = BuildScene(buildIndex);
    if (!s) Log::Error("LoadScene: build index " + std::to_string(buildIndex) + " is not in the build");
    return s;
}

std::shared_ptr<AsyncOperation> World::LoadSceneAsync(int buildIndex) {
    // Checked at the call, so a bad index is reported to the caller at once and not a frame later.
    if (!BuildEntry(buildIndex)) {
        Log::Error("LoadSceneAsync: build index " + std::to_string(buildIndex) + " is not in the build");
        return nullptr;
    }
    auto op = std::make_shared<AsyncOperation>();
    pendingLoads_.push_back({buildIndex, time_.frameCount(), op});
    return op;
}

std::shared_ptr<AsyncOperation> World::UnloadSceneAsync(int loadedPosition) {
    Scene* scene = GetSceneAt(loadedPosition);
    if (!scene) {
        Log::Error("UnloadSceneAsync: no loaded scene at position " + std::to_string(loadedPosition));
        return nullptr;
    }
    // A scene keeps its position until its unload completes, so a repeated request can name it
    // again; it gets the same operation.
    for (const auto& u : pendingUnloads_)
        if (u.scene == scene) return u.op;
    auto op = std::make_shared<AsyncOperation>();
    op->scene_ = scene;
    pendingUnloads_.push_back({scene, op});
    for (GameObject* root : std::vector<GameObject*>(scene->roots_)) Destroy(*root);
    return op;
}

Scene* World::GetSceneAt(int loadedPosition) const {
    if (loadedPosition < 0 || loadedPosition >= sceneCount()) return nullptr;
    return loaded_[static_cast<std::size_t>(loadedPosition)];
}

Scene* World::activeScene() const { return loaded_.empty() ? nullptr : loaded_.front(); }

void World::CompleteSceneLoads() {
    if (pendingLoads_.empty()) return;
    std::vector<PendingLoad> due;
    // Requests made in the current frame stay. One made during Update of frame 10 is due in frame
    // 11; one made by posted work in frame 11 has the same number as the current frame and waits
    // for frame 12.
    auto it = std::partition(pendingLoads_.begin(), pendingLoads_.end(),
                             [this](const PendingLoad& p) { return p.requestedFrame >= time_.frameCount(); });
    due.assign(std::make_move_iterator(it), std::make_move_iterator(pendingLoads_.end()));
    // Due loads leave the queue before any is built, since a builder or a callback may request
    // another load.
    pendingLoads_.erase(it, pendingLoads_.end());
    for (PendingLoad& p : due) {
        p.op->scene_ = BuildScene(p.buildIndex);
        p.op->done_ = true;
        if (p.op->completed) p.op->completed(*p.op);
    }
}

// ---- Resources ------------------------------------------------------------------------------------

void World::RegisterResource(const std::string& name, Prefab prefab) { resources_[name] = std::move(prefab); }

// The map keeps its elements in place as it grows, so the pointer survives later registrations;
// registering the same name again replaces the prefab it points to.
const Prefab* World::LoadResource(const std::string& name) const {
    auto it = resources_.find(name);
    return it == resources_.end() ? nullptr : &it->second;
}

// ---- Frames ---------------------------------------------------------------------------------------

void World::SetApplicationPaused(bool paused) {
    if (paused == applicationPaused_) return;
    // Set before the callbacks, so a listener that asks already reads the new state.
    applicationPaused_ = paused;
    // A listener may add or destroy components: walk a copy, and skip what went meanwhile.
    std::vector<Handle<Component>> listeners;
    // Only the object has to be active: a disabled component on it hears the call too.
    for (Component* c : components_)
        if (c && !c->destroyPending_ && c->gameObject().activeInHierarchy()) listeners.push_back(c->handle());
    for (const Handle<Component>& h : listeners)
        if (Component* c = h.Get(); c && !c->destroyPending_) c->OnApplicationPause(paused);
}

void World::Post(std::function<void()> work) {
    std::lock_guard lock(postMutex_);
    posted_.push_back(std::move(work));
}

void World::RunPosted() {
    {
        std::lock_guard lock(postMutex_);
        if (posted_.empty()) return;
        // The lock covers only the swap. Work runs unlocked, so it may call Post itself without a
        // deadlock, and what it posts runs in the next frame.
        postedScratch_.swap(posted_);
    }
    for (auto& work : postedScratch_) work();
    postedScratch_.clear();
}

void World::RunStarts() {
    if (pendingStart_.empty()) return;
    // Start may create components (queued behind) or switch objects off. One that is not active and
    // enabled now leaves the queue: it is queued again when it wakes (Wake), so a level full of
    // hidden objects is not walked every frame.
    for (std::size_t i = 0; i < pendingStart_.size(); ++i) {
        Component* c = pendingStart_[i];
        if (!c || c->started_) continue;
        c->startQueued_ = false;
        if (c->isActiveAndEnabled()) {
            // Set before Start, so a component that switches itself off and on inside it is not
            // queued again.
            c->started_ = true;
            c->Start();
        }
    }
    pendingStart_.clear();
}

// A list has a single cursor, so a hook must not be run again on the same list from inside one of
// its calls.
template <class Call>
void World::RunHook(HookList& list, Call call) {
    // By cursor, not iterator: a call may enable components, which join the list (see Join). Ones
    // created meanwhile have not started, so they wait for the next frame.
    for (list.cursor = 0; list.cursor < list.items.size(); ++list.cursor) {
        Component* c = list.items[list.cursor].component;
        if (!c) continue;
        // isActiveAndEnabled, read in place: this walk visits every running component every frame.
        if (!c->enabled_ || !c->object_->activeInHierarchy_ || c->destroyPending_) {  // it joins again when enabled
            Leave(list, *c);
            continue;
        }
        // Enabled but not started: it keeps its place and is called once Start has run.
        if (!c->started_) continue;
        call(*c);
        // Once usesHook turns false, Join refuses the component too, so it costs nothing in later
        // frames.
        if (!c->usesHook(list.hook)) Leave(list, *c);
    }
    list.cursor = kNotWalking;
}

void World::RunFixedSteps() {
    const float step = time_.fixedDeltaTime_;
    // Steps are paid from the accumulated time: 0.05 s gives two steps of 0.02 and leaves 0.01 for
    // the next frame. The small tolerance keeps rounding from putting off a step that is due.
    while (time_.accumulator_ + 1e-7 >= step) {
        time_.accumulator_ -= step;
        time_.fixedTime_ += step;
        // While this is set, deltaTime() and time() answer with the fixed clock, which FixedUpdate
        // and the physics callbacks rely on.
        time_.inFixedStep_ = true;
        RunHook(fixedHooks_, [](Component& c) { c.FixedUpdate(); });
        physics_->Step(step);
        time_.inFixedStep_ = false;
    }
}

void World::Step(float unscaledDelta) {
    MakeCurrent();
    // 1. Clocks.
    const float dt = std::clamp(unscaledDelta, 0.0f, time_.maximumDeltaTime_);
    time_.unscaledDeltaTime_ = dt;
    // The scale is read here once, so a request made during this frame changes the delta from the
    // next frame on.
    time_.deltaTime_ = dt * time_.timeScale_;
    time_.unscaledTime_ += dt;
    time_.time_ += time_.deltaTime_;
    time_.accumulator_ += time_.deltaTime_;
    ++time_.frameCount_;
    // 2. Posted work.
    RunPosted();
    // 3. Input.
    input_->BeginFrame(dt);
    // 4. Scene loads.
    CompleteSceneLoads();
    // 5. Starts.
    RunStarts();
    // 6. Physics.
    RunFixedSteps();
    // 7. Starts of what the physics callbacks created.
    RunStarts();
    // 8. Update.
    RunHook(updateHooks_, [](Component& c) { c.Update(); });
    // 9. Routines.
    routines_.Tick();
    // 10. Tweens.
    tweens_->Update(time_.deltaTime_, time_.unscaledDeltaTime_);
    // 11. LateUpdate.
    RunHook(lateHooks_, [](Component& c) { c.LateUpdate(); });
    // 12. Destruction and unloads.
    FlushDestroyed();
    // After the flush, because destroyed components leave holes as well, and with no walk on, so
    // entries may shift. Removal keeps the order that Join searches by.
    for (HookList* list : {&fixedHooks_, &updateHooks_, &lateHooks_})
        if (list->holes) {
            auto& items = list->items;
            items.erase(std::remove_if(items.begin(), items.end(), [](const HookEntry& e) { return !e.component; }),
                        items.end());
            list->holes = false;
        }
    if (!pendingUnloads_.empty()) {
        for (auto& u : pendingUnloads_) {
            // Later scenes move down one position; when the first goes, the next becomes the
            // active scene.
            loaded_.erase(std::remove(loaded_.begin(), loaded_.end(), u.scene), loaded_.end());
            u.scene->loaded_ = false;
            u.op->done_ = true;
            u.op->scene_ = nullptr;  // the scene is gone once its unload completes
            if (u.op->completed) u.op->completed(*u.op);
        }
        pendingUnloads_.clear();
        // Scenes are freed only after the callbacks. Pointers kept from GetSceneAt to an unloaded
        // scene end here.
        scenes_.erase(std::remove_if(scenes_.begin(), scenes_.end(),
                                     [this](const auto& s) {
                                         return !s->loaded_ && s.get() != keepAlive_;
                                     }),
                      scenes_.end());
    }
}

}  // namespace engine
