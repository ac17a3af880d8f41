/*
 * Builds small physics scenes and records the contact callbacks they produce. A test makes objects
 * with the shape helpers, attaches a recorder to those it wants to listen to, and advances the
 * world; each callback then appends to one shared log, which the test queries by receiver, kind
 * and other object. The recorder holds the log by reference, so the log has to be alive whenever a
 * callback can arrive.
 */
#pragma once
// Shared by the physics tests: a component that records what its object is told, kept in a log that
// outlives the object (so a destroyed object's calls would still show).
#include <string>
#include <vector>

#include "engine/core/object.hpp"
#include "engine/core/world.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/rigidbody.hpp"

namespace physics_test {

// Entries from all receivers share one list in order of arrival, so indexes can be compared across
// objects as well as within one.
struct ContactLog {
    struct Entry {
        std::string receiver;
        std::string kind;  // "enter", "stay", "exit", "hit", "part"
        std::string other;
    };
    std::vector<Entry> entries;

    int Count(const std::string& receiver, const std::string& kind) const {
        int n = 0;
        for (const auto& e : entries) n += (e.receiver == receiver && e.kind == kind);
        return n;
    }
    int Count(const std::string& receiver, const std::string& kind, const std::string& other) const {
        int n = 0;
        for (const auto& e : entries) n += (e.receiver == receiver && e.kind == kind && e.other == other);
        return n;
    }
    // Index of the first entry of a kind for a receiver, or -1.
    int First(const std::string& receiver, const std::string& kind) const {
        for (std::size_t i = 0; i < entries.size(); ++i)
            if (entries[i].receiver == receiver && entries[i].kind == kind) return static_cast<int>(i);
        // As -1 is below every real index, a "comes before" check also passes when the entry is
        // missing; pair it with a count.
        return -1;
    }
    int Last(const std::string& receiver, const std::string& kind) const {
        // The test runs before the decrement, so three entries are visited as 2, 1, 0 and an empty
        // log ends at once without the unsigned index wrapping.
        for (std::size_t i = entries.size(); i-- > 0;)
            if (entries[i].receiver == receiver && entries[i].kind == kind) return static_cast<int>(i);
        return -1;
    }
};

class Recorder : public engine::Component {
public:
    explicit Recorder(ContactLog& log) : log_(log) {}
    void OnTriggerEnter(engine::Collider& o) override { Add("enter", o.gameObject().name()); }
    void OnTriggerStay(engine::Collider& o) override { Add("stay", o.gameObject().name()); }
    void OnTriggerExit(engine::Collider& o) override { Add("exit", o.gameObject().name()); }
    void OnCollisionEnter(const engine::Collision& c) override {
        Add("hit", c.gameObject->name());
        // Only the latest hit is kept, and a parting does not clear it.
        lastHit = c;
    }
    void OnCollisionExit(const engine::Collision& c) override { Add("part", c.gameObject->name()); }
    engine::Collision lastHit;

private:
    void Add(const char* kind, const std::string& other) {
        // Names are stored as strings, so an entry stays readable after either object is
        // destroyed.
        log_.entries.push_back({gameObject().name(), kind, other});
    }
    ContactLog& log_;
};

// No rigidbody is added; a test that needs one attaches it to the returned object.
inline engine::GameObject& Sphere(engine::World& w, const char* name, engine::Vector3 at, float radius, bool trigger) {
    engine::GameObject& o = w.CreateObject(name);
    o.transform().setPosition(at);
    auto& s = o.AddComponent<engine::SphereCollider>();
    s.radius = radius;
    s.isTrigger = trigger;
    return o;
}

// The size is in full edge lengths: 1 along z at z = 5 puts the faces at 4.5 and 5.5.
inline engine::GameObject& Box(engine::World& w, const char* name, engine::Vector3 at, engine::Vector3 size,
                               bool trigger) {
    engine::GameObject& o = w.CreateObject(name);
    o.transform().setPosition(at);
    auto& b = o.AddComponent<engine::BoxCollider>();
    b.size = size;
    b.isTrigger = trigger;
    return o;
}

inline void Steps(engine::World& w, int n) {
    // Tests rely on 0.02 being long enough for contacts to be reported after a single step.
    for (int i = 0; i < n; ++i) w.Step(0.02f);
}

}  // namespace physics_test
