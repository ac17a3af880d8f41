#pragma once
// A tween of no length that runs a function when it is reached: delayed calls and sequence callbacks.
#include <functional>
#include <utility>

#include "engine/tween/tween.hpp"

namespace engine {

class CallTween final : public Tween {
public:
    explicit CallTween(std::function<void()> fn) : Tween(0), fn_(std::move(fn)) {}

private:
    void Apply(const TweenFrame&) override {}
    void OnFinished() override {
        if (fn_) fn_();
    }
    std::function<void()> fn_;
};

}  // namespace engine
