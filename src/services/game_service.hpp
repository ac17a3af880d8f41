#pragma once
// Starts analytics at launch: checks the back end's dependencies, and once they are there switches
// analytics on, starts remote configuration and sets the user properties. Until then every Analytics
// operation does nothing.
//
// The dependency answer comes from another thread; it only stores the readiness value, which a per-frame
// routine of this component reads on the main thread. Everything else happens on the main thread.
#include <atomic>
#include <functional>
#include <memory>

#include "engine/core/routine.hpp"
#include "foundation/date_time.hpp"
#include "foundation/singleton.hpp"

namespace vexaroo {

enum class VerifyFirebase : int { Verifying = 0, Done = 1, Error = 2 };

class GameService : public Singleton<GameService> {
public:
    static constexpr SingletonAttribute kSingleton{"GameService", true};
    // After this long without activity the analytics back end counts a new visit.
    static constexpr int kSessionTimeoutMinutes = 30;

    // The gate of every Analytics operation.
    bool FirebaseInitialized = false;

    VerifyFirebase firebaseReady() const { return ready_->load(std::memory_order_acquire); }
    // Whether the start-up ran (it runs at most once per launch).
    bool startUpRan() const { return startUpRan_; }

    // The player's internal level number for "current_level"; by default read from the stored level
    // record ("DataLevel", level 1 when there is none yet).
    std::function<int()> currentLevel;

protected:
    void Start() override;

private:
    engine::Routine WatchReadiness();
    void StartUp();
    int CurrentLevel() const;

    // Shared with the dependency answer, which may outlive this component.
    std::shared_ptr<std::atomic<VerifyFirebase>> ready_ =
        std::make_shared<std::atomic<VerifyFirebase>>(VerifyFirebase::Verifying);
    bool startUpRan_ = false;
};

// Day of the year of a local date, 1 to 366.
int DayOfYear(const LocalDateTime& date);

}  // namespace vexaroo
