#pragma once
// STUB: replaced by the tween module.
namespace engine {
class TweenManager {
public:
    void Update(float scaledDelta, float unscaledDelta) { (void)scaledDelta; (void)unscaledDelta; }
};
}  // namespace engine
