#pragma once
// Counts heap allocations made on this thread while a scope is open. The replacement operator new and
// delete behind it live in alloc_counter.cpp, once for the whole test binary; include this header to
// use them, never define another replacement.
//
//   {
//       AllocationCount count;
//       machine.Tick();
//       EXPECT_EQ(count.allocations(), 0);   // read after the code under test, outside the hot loop
//   }
#include <cstddef>

namespace testing_support {

class AllocationCount {
public:
    AllocationCount();
    ~AllocationCount();
    AllocationCount(const AllocationCount&) = delete;
    AllocationCount& operator=(const AllocationCount&) = delete;

    // Allocations since the scope opened (nested scopes share the thread's counter).
    std::size_t allocations() const;
    // Stops counting early, so that the assertion's own allocations are not counted.
    void Stop();

private:
    std::size_t start_;
    bool wasCounting_;
    bool stopped_ = false;
    std::size_t end_ = 0;
};

}  // namespace testing_support
