#pragma once
// A list of callbacks raised together, for events whose listeners come and go with their screens.
//
// Subscribing returns a token that unsubscribes later. Raising is safe against its own listeners: one that
// unsubscribes itself or another during a raise is not called again (nor destroyed while it runs), one that
// subscribes during a raise is first called on the next raise, and a listener may raise again (nested).
// Raising allocates nothing.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace vexaroo {

template <class... Args>
class MulticastAction {
public:
    using Token = std::uint64_t;  // 0 names no subscription
    using Callback = std::function<void(Args...)>;

    MulticastAction() = default;
    MulticastAction(const MulticastAction&) = delete;
    MulticastAction& operator=(const MulticastAction&) = delete;

    // An empty callback subscribes nothing and returns 0.
    Token Subscribe(Callback callback) {
        if (!callback) return 0;
        const Token token = nextToken_++;
        entries_.push_back(std::make_unique<Entry>(Entry{token, std::move(callback)}));
        ++live_;
        return token;
    }

    // False when the token names no current subscription (already removed, or 0).
    bool Unsubscribe(Token token) {
        if (token == 0) return false;
        for (std::size_t i = 0; i < entries_.size(); ++i) {
            if (entries_[i]->token != token) continue;
            Retire(i);
            return true;
        }
        return false;
    }

    void Clear() {
        for (std::size_t i = entries_.size(); i-- > 0;)
            if (entries_[i]->token != 0) Retire(i);
    }

    bool HasSubscribers() const { return live_ > 0; }
    std::size_t Count() const { return live_; }

    // Calls every subscriber in subscription order.
    void Raise(Args... args) {
        RaiseScope scope(*this);
        const std::size_t count = entries_.size();
        for (std::size_t i = 0; i < count; ++i) {
            Entry& entry = *entries_[i];  // entries are boxed: a subscribe during the call cannot move it
            if (entry.token != 0) entry.callback(args...);
        }
    }

private:
    struct Entry {
        Token token;
        Callback callback;
    };
    struct RaiseScope {
        explicit RaiseScope(MulticastAction& a) : action(a) { ++action.raiseDepth_; }
        ~RaiseScope() {
            if (--action.raiseDepth_ == 0 && action.retiredDuringRaise_) action.Compact();
        }
        MulticastAction& action;
    };

    // During a raise the entry may be the one running, so it is only marked and removed afterwards.
    void Retire(std::size_t i) {
        --live_;
        if (raiseDepth_ > 0) {
            entries_[i]->token = 0;
            retiredDuringRaise_ = true;
        } else {
            entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
    void Compact() {
        std::erase_if(entries_, [](const std::unique_ptr<Entry>& e) { return e->token == 0; });
        retiredDuringRaise_ = false;
    }

    std::vector<std::unique_ptr<Entry>> entries_;
    std::size_t live_ = 0;
    int raiseDepth_ = 0;
    bool retiredDuringRaise_ = false;
    Token nextToken_ = 1;
};

}  // namespace vexaroo
