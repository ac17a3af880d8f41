#pragma once
// A list of listeners that a UI control calls. Listeners may add or remove listeners, or destroy the
// control that owns the event, while it is being invoked: removals only mark entries until the outermost
// Invoke returns, additions wait beside the list (so they run from the next Invoke on), and the listener
// storage lives as long as an Invoke is walking it even if the event itself goes away.
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

using ListenerId = std::uint32_t;

template <class... Args>
class UiEvent {
public:
    using Listener = std::function<void(Args...)>;

    UiEvent() : state_(std::make_shared<State>()) {}
    UiEvent(const UiEvent&) = delete;
    UiEvent& operator=(const UiEvent&) = delete;

    ListenerId AddListener(Listener fn) {
        State& s = *state_;
        const ListenerId id = s.nextId++;
        (s.depth > 0 ? s.added : s.entries).push_back({id, std::move(fn), false});
        return id;
    }

    bool RemoveListener(ListenerId id) {
        State& s = *state_;
        for (auto it = s.added.begin(); it != s.added.end(); ++it)
            if (it->id == id) {
                s.added.erase(it);
                return true;
            }
        for (auto it = s.entries.begin(); it != s.entries.end(); ++it) {
            if (it->id != id || it->removed) continue;
            if (s.depth > 0) {
                it->removed = true;  // it may be the one running now
                s.dirty = true;
            } else {
                s.entries.erase(it);
            }
            return true;
        }
        return false;
    }

    void RemoveAllListeners() {
        State& s = *state_;
        s.added.clear();
        if (s.depth == 0) {
            s.entries.clear();
            return;
        }
        for (auto& e : s.entries) e.removed = true;
        s.dirty = true;
    }

    int listenerCount() const {
        int n = static_cast<int>(state_->added.size());
        for (const auto& e : state_->entries) n += e.removed ? 0 : 1;
        return n;
    }

    void Invoke(Args... args) {
        const std::shared_ptr<State> keep = state_;
        State& s = *keep;
        struct Depth {
            State& s;
            explicit Depth(State& st) : s(st) { ++s.depth; }
            ~Depth() {
                if (--s.depth == 0) s.Settle();
            }
        } depth(s);
        const std::size_t n = s.entries.size();
        for (std::size_t i = 0; i < n; ++i)
            if (!s.entries[i].removed) s.entries[i].fn(args...);
    }

private:
    struct Entry {
        ListenerId id;
        Listener fn;
        bool removed;
    };
    struct State {
        std::vector<Entry> entries;
        std::vector<Entry> added;
        int depth = 0;
        bool dirty = false;
        ListenerId nextId = 1;
        void Settle() {
            if (dirty) {
                std::erase_if(entries, [](const Entry& e) { return e.removed; });
                dirty = false;
            }
            for (auto& e : added) entries.push_back(std::move(e));
            added.clear();
        }
    };
    std::shared_ptr<State> state_;
};

}  // namespace engine
