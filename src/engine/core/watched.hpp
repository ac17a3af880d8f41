#pragma once
// A setting that an engine system mirrors (a collider's size, a body's mass, an object's layer). It
// reads and assigns like the plain value; every assignment also moves one process-wide counter on, so
// the system re-reads its settings only after something was written, instead of comparing every field
// of every object at every step.
#include <atomic>
#include <cstdint>

namespace engine {

namespace watched_detail {
inline std::atomic<std::uint32_t> epoch{1};
}

// Goes up on every write to any Watched value.
inline std::uint32_t SettingsEpoch() { return watched_detail::epoch.load(std::memory_order_relaxed); }

template <class T>
class Watched {
public:
    Watched() = default;
    Watched(const T& value) : value_(value) {}  // NOLINT: reads like the plain value
    Watched(const Watched& other) : value_(other.value_) {}
    Watched& operator=(const T& value) {
        value_ = value;
        watched_detail::epoch.fetch_add(1, std::memory_order_relaxed);
        return *this;
    }
    Watched& operator=(const Watched& other) { return *this = other.value_; }
    operator const T&() const { return value_; }  // NOLINT
    const T& get() const { return value_; }

    template <class U>
    Watched& operator+=(const U& d) { return *this = value_ + d; }
    template <class U>
    Watched& operator-=(const U& d) { return *this = value_ - d; }
    template <class U>
    Watched& operator*=(const U& d) { return *this = value_ * d; }
    template <class U>
    Watched& operator|=(const U& d) { return *this = value_ | d; }
    template <class U>
    Watched& operator&=(const U& d) { return *this = value_ & d; }

private:
    T value_{};
};

}  // namespace engine
