/*
 * Runs coroutines that wait on time, frames, predicates or other routines. Awaiting one of the
 * wait types stores its condition in the coroutine's promise; Tick later tests that condition
 * through Step and Ready, and resumes the routine once it holds. The awaiters find their clock
 * through a per-thread current scheduler, which Resume sets around the coroutine's run.
 */
#include "engine/core/routine.hpp"

#include <algorithm>
#include <exception>
#include <string>

#include "engine/core/log.hpp"

namespace engine {
namespace {
thread_local RoutineScheduler* tCurrent = nullptr;

// Restores the previous scheduler rather than null, since a running routine may start another and
// still need its own clock afterwards.
struct CurrentScope {
    RoutineScheduler* saved;
    explicit CurrentScope(RoutineScheduler* s) : saved(tCurrent) { tCurrent = s; }
    ~CurrentScope() { tCurrent = saved; }
};

const Time& CurrentTime() {
    // A routine is only ever resumed by its scheduler, which sets itself current first.
    return RoutineScheduler::Current()->time();
}

void ArmSeconds(Routine::Handle h, float seconds, Clock clock) {
    auto& p = h.promise();
    p.kind = WaitKind::Seconds;
    p.clock = clock;
    // Stores a deadline, not a countdown: 0.5 seconds armed at 10.0 is ready once the clock reads
    // 10.5 or more.
    p.until = CurrentTime().now(clock) + static_cast<double>(seconds);
}
}  // namespace

RoutineScheduler* RoutineScheduler::Current() { return tCurrent; }

void WaitForSeconds::await_suspend(Routine::Handle h) const { ArmSeconds(h, seconds, Clock::Scaled); }
void WaitForSecondsRealtime::await_suspend(Routine::Handle h) const { ArmSeconds(h, seconds, Clock::Unscaled); }
void WaitFor::await_suspend(Routine::Handle h) const { ArmSeconds(h, seconds, clock); }

void NextFrame::await_suspend(Routine::Handle h) const {
    auto& p = h.promise();
    p.kind = WaitKind::Frame;
    // Ready needs a higher count, so a wait armed in frame 10 cannot end before frame 11, even if
    // Tick still runs in frame 10.
    p.frame = CurrentTime().frameCount();
}

void WaitUntil::await_suspend(Routine::Handle h) {
    auto& p = h.promise();
    p.kind = WaitKind::Until;
    p.predicate = std::move(predicate);
}

void WaitWhile::await_suspend(Routine::Handle h) {
    auto& p = h.promise();
    p.kind = WaitKind::While;
    p.predicate = std::move(predicate);
}

bool ChildAwaiter::await_suspend(Routine::Handle parent) {
    Routine::Handle c = child.raw();
    c.resume();
    // A child that threw is also done, so its failure is logged and the parent carries on as if it
    // had finished.
    if (c.promise().error) {
        try {
            std::rethrow_exception(c.promise().error);
        } catch (const std::exception& e) {
            Log::Error(std::string("routine failed: ") + e.what());
        } catch (...) {
            Log::Error("routine failed");
        }
    }
    if (c.done()) return false;  // finished without waiting: the parent goes straight on
    auto& p = parent.promise();
    p.kind = WaitKind::Child;
    // Only a borrowed handle: the awaiter in the parent's frame owns the child, so destroying the
    // parent destroys the child too.
    p.child = c;
    return true;
}

RoutineScheduler::~RoutineScheduler() {
    for (Record& r : records_) {
        if (r.state) r.state->running = false;
        if (r.handle) r.handle.destroy();
    }
}

RoutineHandle RoutineScheduler::Start(Routine routine, Component* owner) {
    if (!routine.valid()) return {};
    Routine::Handle h = routine.release();
    auto state = std::make_shared<RoutineHandle::State>();
    records_.push_back({h, owner, state, false});
    // Kept as an index because the routine may start others during Resume, and growing records_
    // would invalidate a reference. The raised walking_ holds off Compact, so the index stays
    // right and the running frame is not destroyed.
    const std::size_t index = records_.size() - 1;
    ++walking_;
    Resume(h);
    --walking_;
    Record& rec = records_[index];
    if (h.done() || rec.dead) {
        rec.dead = true;
        rec.state->running = false;
        if (walking_ == 0) Compact();
        return RoutineHandle(state);
    }
    return RoutineHandle(state);
}

void RoutineScheduler::StopOwnedBy(const Component* owner) {
    // Without this, null would match the routines that have no owner and stop them all.
    if (!owner) return;
    for (Record& r : records_)
        if (r.owner == owner && !r.dead) {
            r.dead = true;
            r.state->running = false;
        }
    if (walking_ == 0) Compact();
}

void RoutineScheduler::StopAll() {
    for (Record& r : records_) {
        r.dead = true;
        r.state->running = false;
    }
    if (walking_ == 0) Compact();
}

std::size_t RoutineScheduler::RunningCount() const {
    return static_cast<std::size_t>(std::count_if(records_.begin(), records_.end(), [](const Record& r) {
        return !r.dead && !r.state->stopRequested;
    }));
}

bool RoutineScheduler::Ready(Routine::promise_type& p) const {
    switch (p.kind) {
        case WaitKind::Frame: return time_.frameCount() > p.frame;
        case WaitKind::Seconds: return time_.now(p.clock) >= p.until;
        case WaitKind::Until: return p.predicate && p.predicate();
        case WaitKind::While: return !p.predicate || !p.predicate();
        // Step handles child waits itself, before it would ask here.
        case WaitKind::Child: return false;
    }
    return false;
}

void RoutineScheduler::Resume(Routine::Handle h) {
    CurrentScope scope(this);
    h.resume();
    if (h.promise().error) {
        try {
            // Clears the error as it is taken, so it is reported once.
            std::rethrow_exception(std::exchange(h.promise().error, nullptr));
        } catch (const std::exception& e) {
            Log::Error(std::string("routine failed: ") + e.what());
        } catch (...) {
            Log::Error("routine failed");
        }
    }
}

// Returns true once h has finished.
bool RoutineScheduler::Step(Routine::Handle h) {
    auto& p = h.promise();
    if (p.kind == WaitKind::Child) {
        // Steps the innermost wait first. When the child ends, the parent resumes in this same
        // call rather than a frame later.
        if (!p.child.done() && !Step(p.child)) return false;
        // Dropped before resuming, because the parent destroys the child's frame as it moves past
        // the co_await.
        p.child = {};
        p.kind = WaitKind::Frame;
    } else if (!Ready(p)) {
        return false;
    }
    // Must come before Resume, which may store the predicate of the next wait.
    p.predicate = nullptr;
    Resume(h);
    return h.done();
}

void RoutineScheduler::Tick() {
    ++walking_;
    // Routines started during the walk have already run to their first wait, so they are left for
    // the next Tick.
    const std::size_t count = records_.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (records_[i].dead) continue;
        if (records_[i].state->stopRequested) {
            records_[i].dead = true;
            continue;
        }
        Routine::Handle h = records_[i].handle;
        if (Step(h)) {
            records_[i].dead = true;
            records_[i].state->running = false;
        }
    }
    --walking_;
    if (walking_ == 0) Compact();
}

void RoutineScheduler::Compact() {
    auto it = std::remove_if(records_.begin(), records_.end(), [](Record& r) {
        if (!r.dead && !r.state->stopRequested) return false;
        r.state->running = false;
        // A record holds a plain handle, so erasing it would not free the coroutine's frame.
        if (r.handle) r.handle.destroy();
        r.handle = {};
        return true;
    });
    records_.erase(it, records_.end());
}

}  // namespace engine
