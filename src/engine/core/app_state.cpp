/*
 * One function-local static holds the listeners, the current state and the next token; subscribing
 * hands out a token, and raising a state stores it first and then calls the listeners in
 * subscription order.
 */
#include "engine/core/app_state.hpp"

#include <utility>
#include <vector>

namespace engine {
namespace {
struct Entry {
    int token;
    AppStateEvents::Listener listener;
};
struct State {
    std::vector<Entry> listeners;
    AppState current = AppState::Foreground;
    int nextToken = 1;
};
State& S() {
    static State s;
    return s;
}
}  // namespace

std::string_view AppStateName(AppState state) {
    return state == AppState::Foreground ? "foreground" : "background";
}

int AppStateEvents::Subscribe(Listener listener) {
    const int token = S().nextToken++;
    S().listeners.push_back({token, std::move(listener)});
    return token;
}

void AppStateEvents::Unsubscribe(int token) {
    auto& list = S().listeners;
    for (auto it = list.begin(); it != list.end(); ++it)
        if (it->token == token) {
            list.erase(it);
            return;
        }
}

void AppStateEvents::Raise(AppState state) {
    if (S().current == state) return;
    S().current = state;
    // A copy: a listener may subscribe or unsubscribe while it is told.
    const std::vector<Entry> listeners = S().listeners;
    for (const Entry& e : listeners) {
        // Looks the token up in the live list, so a listener removed by an earlier one in this
        // round is skipped. One added during the round isn't in the copy and first hears the next
        // change.
        const bool stillThere = [&] {
            for (const Entry& now : S().listeners)
                if (now.token == e.token) return true;
            return false;
        }();
        if (stillThere) e.listener(state);
    }
}

AppState AppStateEvents::current() { return S().current; }

// nextToken keeps counting, so a token from before the reset can't match a later subscription.
void AppStateEvents::Reset() {
    S().listeners.clear();
    S().current = AppState::Foreground;
}

}  // namespace engine
