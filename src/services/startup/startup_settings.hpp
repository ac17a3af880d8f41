#pragma once
// How this run starts: the splash's pace and the consent service's answers.
#include "services/startup/consent_information.hpp"

namespace vexaroo {

struct StartupSettings {
    // The splash passes at once (no loading time, no fade): tests and tools that start many games.
    bool fastStart = false;
    ConsentSettings consent;
};

}  // namespace vexaroo
