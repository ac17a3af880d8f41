#pragma once
// Weak handles. Every object, component and routine owns a life flag; a handle keeps the flag (not the
// target) alive and reads empty once the target has been destroyed. Keep handles, never raw pointers,
// across frames for anything that can be destroyed.
#include <memory>

namespace engine {

class LifeFlag {
public:
    LifeFlag() : alive_(std::make_shared<bool>(true)) {}
    ~LifeFlag() { *alive_ = false; }
    LifeFlag(const LifeFlag&) = delete;
    LifeFlag& operator=(const LifeFlag&) = delete;
    void Kill() { *alive_ = false; }
    bool Alive() const { return *alive_; }
    const std::shared_ptr<bool>& Shared() const { return alive_; }

private:
    std::shared_ptr<bool> alive_;
};

template <class T>
class Handle {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    Handle(T* target, std::shared_ptr<bool> alive) : target_(target), alive_(std::move(alive)) {}
    template <class U>
    Handle(const Handle<U>& other) : target_(other.target_), alive_(other.alive_) {}

    T* Get() const { return (alive_ && *alive_) ? target_ : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    void Reset() {
        target_ = nullptr;
        alive_.reset();
    }
    bool operator==(const Handle& o) const { return Get() == o.Get(); }

private:
    template <class U>
    friend class Handle;
    T* target_ = nullptr;
    std::shared_ptr<bool> alive_;
};

}  // namespace engine
