#pragma once
// The tween core: time, delay, loops, ease, callbacks and the life rules every tween shares. Concrete
// tweens only say how to capture their start (Startup) and how to draw a point of the curve (Apply).
// Game code never holds a Tween: it holds a TweenHandle (tween_handle.hpp); the manager or a sequence
// owns the tween itself.
//
// Life rules:
//  - A tween bound to a GameObject dies silently (no OnComplete, no OnKill) once that object is destroyed
//    or being destroyed: its callbacks most likely point into the object that is gone.
//  - Kill() never runs OnComplete; Kill(true) completes first. OnKill runs on every other kill, and when
//    a finished tween dies by auto-kill.
//  - A finished tween with auto-kill off stays alive (paused at its end) so Restart() can replay it.
#include <cstdint>
#include <functional>

#include "engine/core/handle.hpp"
#include "engine/core/time.hpp"
#include "engine/tween/ease.hpp"

namespace engine {

class Component;
class GameObject;
class SequenceTween;
class TweenManager;
template <class Self>
class TweenControls;

enum class LoopType : std::uint8_t {
    Restart,      // each loop starts again from the start value
    Yoyo,         // every other loop plays backwards
    Incremental,  // each loop continues from where the last ended, adding the same change again
};

// One point of the curve, as a concrete tween draws it.
struct TweenFrame {
    float eased = 0;      // eased progress of this pass; Back and Elastic leave [0, 1] in between
    float linear = 0;     // un-eased progress of this pass, already mirrored on a yoyo's way back
    int increments = 0;   // Incremental loops: how many whole changes to add to the start
    int loop = 0;         // passes completed before this one
    bool backwards = false;
};

class Tween {
public:
    explicit Tween(float duration);
    virtual ~Tween();
    Tween(const Tween&) = delete;
    Tween& operator=(const Tween&) = delete;

    // Binds the tween to the object it animates (or that owns its callbacks).
    void Bind(GameObject& target);
    // Binds it to a component (and so to its object): for tweens of a component's fields.
    void Bind(Component& target);

    void Play();
    void Pause();
    void Restart();   // from the start values captured at the first start, delay included
    void Complete();  // jumps to the end and runs OnComplete
    void Kill(bool complete = false);

    bool alive() const;  // not killed and its object (if any) still there
    bool playing() const { return alive() && playing_ && !complete_; }
    bool complete() const { return complete_; }
    bool started() const { return started_; }
    bool nested() const { return nested_; }
    Clock clock() const { return clock_; }
    float duration() const { return duration_; }
    // Whole run time: delay plus every loop (an endless tween counts one pass).
    double span() const;
    virtual bool Targets(const GameObject& object) const;

    // Moves time forward by dt on the tween's own clock (called by the manager or the owning sequence).
    void Advance(double dt);

protected:
    virtual void Startup() {}
    virtual void Apply(const TweenFrame& frame) = 0;
    // Called when the tween runs to its end, before OnComplete.
    virtual void OnFinished() {}
    // Restart or a sequence replays it: start values stay, per-run state goes.
    virtual void OnRewind() {}
    virtual void OnKilled(bool runOnKill) { (void)runOnKill; }

    void SetDuration(float d) { duration_ = d > 0 ? d : 0; }
    bool relative() const { return relative_; }
    Ease ease_ = Ease::OutQuad;

private:
    friend class SequenceTween;
    friend class TweenManager;
    template <class Self>
    friend class TweenControls;

    // Places the tween at time t since its (re)start, delay included. Forward seeks run OnUpdate and
    // completion; backward ones (a sequence playing a yoyo back) only draw.
    void SeekTo(double t, bool forward);
    void Draw(double bodyTime);
    void Finish();
    void Die(bool runOnKill);
    bool TargetGone() const;
    void Run(std::function<void()> Tween::*slot);

    Handle<GameObject> target_;
    Handle<Component> component_;
    bool hasTarget_ = false;
    bool hasComponent_ = false;
    float duration_ = 0;
    float delay_ = 0;
    int loops_ = 1;  // -1: forever
    LoopType loopType_ = LoopType::Restart;
    Clock clock_ = Clock::Scaled;
    bool autoKill_ = true;
    bool relative_ = false;

    double time_ = 0;  // since the (re)start, delay included
    bool started_ = false;
    bool playing_ = true;
    bool complete_ = false;
    bool killed_ = false;
    bool nested_ = false;  // owned by a sequence, which drives it

    std::function<void()> onComplete_;
    std::function<void()> onUpdate_;
    std::function<void()> onKill_;
    std::uint32_t callbackVersion_ = 0;  // bumps when a callback is replaced (even from inside one)
};

}  // namespace engine
