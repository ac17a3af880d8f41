#pragma once
// The application leaving and regaining the foreground (a phone's home button, a desktop window losing
// and regaining focus). The host that owns the window says when it happens; listeners hear it at once,
// on the main thread. Listeners may subscribe and unsubscribe from inside a notification.
#include <functional>
#include <string_view>

namespace engine {

enum class AppState { Foreground, Background };
std::string_view AppStateName(AppState state);

class AppStateEvents {
public:
    using Listener = std::function<void(AppState)>;
    static int Subscribe(Listener listener);
    static void Unsubscribe(int token);
    // Tells every listener; telling the state the app is already in tells nobody.
    static void Raise(AppState state);
    static AppState current();
    // A new run starts in the foreground with nobody listening.
    static void Reset();
};

}  // namespace engine
