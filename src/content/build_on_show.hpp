#pragma once
// Parts of a segment that are built the first time they are shown. A segment holds every hero form in
// every pickup slot and several coin groups, and shows one form per slot and one group; building all of
// them up front made most of a level load's work (and of its unload) for objects nobody sees. What is
// shown is chosen while the level loads, so the building stays inside the load.
#include <functional>
#include <utility>

#include "engine/core/component.hpp"
#include "engine/core/math.hpp"
#include "foundation/vocabulary.hpp"

namespace vexaroo {

// Runs its builder on the object the first time the object is enabled. The world walks an object's
// children by index, so children added here are safe.
class BuildOnShow final : public engine::Component {
public:
    std::function<void(engine::GameObject&)> build;

    bool built() const { return built_; }
    void OnEnable() override {
        if (built_ || !build) return;
        built_ = true;
        std::exchange(build, nullptr)(gameObject());
    }

private:
    bool built_ = false;
};

// The same for a hero pickup's look, without a function object per pickup (a segment has dozens).
class HeroPickupLookOnShow final : public engine::Component {
public:
    TypeHuman form = TypeHuman::Human;
    engine::Color color{1, 1, 1, 1};

    bool built() const { return built_; }
    void OnEnable() override;

private:
    bool built_ = false;
};

}  // namespace vexaroo
