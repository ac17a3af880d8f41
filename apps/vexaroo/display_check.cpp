#include "display_check.hpp"

#include <cstdlib>
#include <string_view>

namespace vexaroo::app {
namespace {
bool Set(const char* value) { return value && *value; }
}  // namespace

DisplayEnvironment DisplayEnvironment::FromProcess() {
    return {std::getenv("DISPLAY"), std::getenv("WAYLAND_DISPLAY"), std::getenv("SDL_VIDEODRIVER")};
}

std::string WhyNoDisplay(const DisplayEnvironment& env) {
    if (Set(env.videoDriver)) {
        if (std::string_view(env.videoDriver) == "dummy") return "SDL_VIDEODRIVER=dummy shows nothing";
        return {};  // a driver asked for by name (offscreen for pictures and tests, or a console driver)
    }
    if (!Set(env.display) && !Set(env.waylandDisplay)) return "no DISPLAY or WAYLAND_DISPLAY";
    return {};
}

}  // namespace vexaroo::app
