#pragma once
// Delayed routines: sequential code that waits, written as C++20 coroutines.
//
//   engine::Routine GameManager::DelayedEndgame(LevelResult result) {
//       co_await engine::WaitForSeconds(0.5f);        // scaled game time: waits while paused
//       EndCurrentLevel(result);
//   }
//   handle = StartCoroutine(DelayedEndgame(result));
//
// Rules: give routines value parameters only (no references, no capturing lambda coroutines: GCC 12
// miscompiles them). A routine started from a component belongs to it and stops when the component's
// object is deactivated or destroyed. Waits: WaitForSeconds (scaled), WaitForSecondsRealtime (unscaled),
// NextFrame, WaitUntil / WaitWhile (checked once a frame), and co_await of another Routine (runs it as
// a sub-step). Routines resume after the frame's Update pass.
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/time.hpp"

namespace engine {

class Component;
class RoutineScheduler;

enum class WaitKind : std::uint8_t { Frame, Seconds, Until, While, Child };

class Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct promise_type {
        WaitKind kind = WaitKind::Frame;
        Clock clock = Clock::Scaled;
        double until = 0;
        std::int64_t frame = -1;
        std::function<bool()> predicate;
        Handle child;
        std::exception_ptr error;

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            Destroy();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    ~Routine() { Destroy(); }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;

    bool valid() const { return static_cast<bool>(handle_); }
    Handle release() { return std::exchange(handle_, {}); }
    Handle raw() const { return handle_; }

private:
    void Destroy() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
};

// co_await another routine: it runs at once to its first wait; the caller goes on when it ends.
struct ChildAwaiter {
    Routine child;
    bool await_ready() const noexcept { return !child.valid(); }
    bool await_suspend(Routine::Handle parent);
    void await_resume() const noexcept {}
};
inline ChildAwaiter operator co_await(Routine&& r) { return ChildAwaiter{std::move(r)}; }

// Kept by an owner to stop a routine later; reads not running once the routine has ended or stopped.
class RoutineHandle {
public:
    struct State {
        bool running = true;
        bool stopRequested = false;
    };
    RoutineHandle() = default;
    explicit RoutineHandle(std::shared_ptr<State> s) : state_(std::move(s)) {}
    bool IsRunning() const { return state_ && state_->running; }
    explicit operator bool() const { return IsRunning(); }
    void Stop() {
        if (state_ && state_->running) {
            state_->stopRequested = true;
            state_->running = false;
        }
        state_.reset();
    }
    void Reset() { state_.reset(); }

private:
    std::shared_ptr<State> state_;
};

struct WaitForSeconds {
    explicit WaitForSeconds(float s) : seconds(s) {}
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

struct WaitForSecondsRealtime {
    explicit WaitForSecondsRealtime(float s) : seconds(s) {}
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

// Waits for the given clock (scaled unless said otherwise).
struct WaitFor {
    WaitFor(float s, Clock c) : seconds(s), clock(c) {}
    float seconds;
    Clock clock;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

struct WaitUntil {
    explicit WaitUntil(std::function<bool()> p) : predicate(std::move(p)) {}
    std::function<bool()> predicate;
    bool await_ready() const { return predicate(); }
    void await_suspend(Routine::Handle h);
    void await_resume() const noexcept {}
};

struct WaitWhile {
    explicit WaitWhile(std::function<bool()> p) : predicate(std::move(p)) {}
    std::function<bool()> predicate;
    bool await_ready() const { return !predicate(); }
    void await_suspend(Routine::Handle h);
    void await_resume() const noexcept {}
};

// Runs the routines of one world. Records are walked by index; stops only mark a record, and frames are
// destroyed after the walk, so a routine may stop itself or others safely.
class RoutineScheduler {
public:
    explicit RoutineScheduler(const Time& time) : time_(time) {}
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    // Runs the routine at once up to its first wait. owner may be null (a routine of no object).
    RoutineHandle Start(Routine routine, Component* owner);
    void StopOwnedBy(const Component* owner);
    void StopAll();
    // Resume every routine whose wait is over. Called once a frame, after Update.
    void Tick();
    std::size_t RunningCount() const;

    const Time& time() const { return time_; }
    static RoutineScheduler* Current();

private:
    struct Record {
        Routine::Handle handle;
        const Component* owner;
        std::shared_ptr<RoutineHandle::State> state;
        bool dead = false;
    };
    bool Step(Routine::Handle h);
    bool Ready(Routine::promise_type& p) const;
    void Resume(Routine::Handle h);
    void Compact();

    const Time& time_;
    std::vector<Record> records_;
    int walking_ = 0;
};

}  // namespace engine
