#pragma once
// Debug output calls kept at their call sites; they compile to nothing.

namespace vexaroo {

struct DebugCustom {
    template <class... Args>
    static void Log(const Args&...) {}
    template <class... Args>
    static void LogError(const Args&...) {}
    template <class... Args>
    static void LogColor(const Args&...) {}
};

}  // namespace vexaroo
