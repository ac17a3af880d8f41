#include "engine/tween/tween_manager.hpp"

#include <algorithm>
#include <utility>

#include "engine/tween/tween.hpp"

namespace engine {

TweenManager::TweenManager() {
    active_.reserve(64);
    pending_.reserve(16);
}

// No callbacks on teardown: the objects they point into are going too.
TweenManager::~TweenManager() = default;

TweenHandle TweenManager::Add(std::shared_ptr<Tween> tween) {
    TweenHandle handle(tween);
    pending_.push_back(std::move(tween));
    return handle;
}

void TweenManager::Update(float scaledDelta, float unscaledDelta) {
    for (auto& t : pending_)
        if (!t->killed_ && !t->nested_) active_.push_back(std::move(t));
    pending_.clear();

    // By index: callbacks may add tweens (they go to pending_), never to active_.
    const std::size_t n = active_.size();
    for (std::size_t i = 0; i < n; ++i) {
        Tween& t = *active_[i];
        if (t.nested_) continue;  // taken into a sequence since it was added
        t.Advance(t.clock_ == Clock::Scaled ? scaledDelta : unscaledDelta);
    }

    std::erase_if(active_, [](const std::shared_ptr<Tween>& t) {
        if (!t->killed_ && t->TargetGone()) t->Die(false);
        return t->killed_ || t->nested_;
    });
}

template <class Fn>
int TweenManager::KillWhere(Fn&& match, bool complete) {
    int killed = 0;
    // By index and raw pointer: OnKill / OnComplete may add tweens to pending_ while this runs.
    for (auto* list : {&active_, &pending_}) {
        const std::size_t n = list->size();  // tweens born from these kills survive them
        for (std::size_t i = 0; i < n; ++i) {
            Tween* t = (*list)[i].get();
            if (t->nested_ || !t->alive() || !match(*t)) continue;
            t->Kill(complete);
            ++killed;
        }
    }
    return killed;
}

int TweenManager::KillTweensOf(GameObject& object, bool complete) {
    return KillWhere([&object](const Tween& t) { return t.Targets(object); }, complete);
}

int TweenManager::KillAll(bool complete) {
    return KillWhere([](const Tween&) { return true; }, complete);
}

bool TweenManager::IsTweening(GameObject& object) const {
    for (const auto* list : {&active_, &pending_})
        for (const auto& t : *list)
            if (!t->nested_ && t->alive() && t->Targets(object)) return true;
    return false;
}

std::size_t TweenManager::activeCount() const {
    std::size_t count = 0;
    for (const auto* list : {&active_, &pending_})
        for (const auto& t : *list)
            if (!t->nested_ && t->alive()) ++count;
    return count;
}

}  // namespace engine
