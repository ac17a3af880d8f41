#pragma once
// Runs every tween of one world. The world steps it once a frame, after delayed routines and before
// LateUpdate, so a camera following a tweened object sees this frame's value.
//
// Clocks: a tween follows scaled (game) time unless told SetUpdate(Clock::Unscaled). Scaled is the
// default because nearly every tween animates the game itself (pickups, obstacles, the runner) and must
// freeze with it when the game pauses (timeScale 0) or slow down with it in slow motion. Menus, pause
// screens and other UI that must move while the game is stopped opt into real time.
//
// New tweens (even those made inside another tween's callback) wait in a pending list and join the walk
// at the start of the next Update; kills only mark, and dead tweens leave after the walk. Both lists
// keep their storage, so a frame of running tweens allocates nothing.
#include <cstddef>
#include <memory>
#include <vector>

#include "engine/tween/tween_handle.hpp"

namespace engine {

class GameObject;
class Tween;

class TweenManager {
public:
    TweenManager();
    ~TweenManager();
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    void Update(float scaledDelta, float unscaledDelta);

    // Takes a new tween; it starts on the next Update.
    TweenHandle Add(std::shared_ptr<Tween> tween);

    // Returns how many tweens were killed. complete = true runs their OnComplete first.
    int KillTweensOf(GameObject& object, bool complete = false);
    int KillAll(bool complete = false);
    bool IsTweening(GameObject& object) const;
    // Live tweens, pending ones included (nested sequence members count with their sequence).
    std::size_t activeCount() const;

private:
    template <class Fn>
    int KillWhere(Fn&& match, bool complete);

    std::vector<std::shared_ptr<Tween>> active_;
    std::vector<std::shared_ptr<Tween>> pending_;
};

}  // namespace engine
