#pragma once
// The game's optional parts (the window, the system's network) are modules beside the executable,
// opened when a run first needs them and kept open for the rest of it.
#include <string>

namespace vexaroo::app {

// The named entry of the module file next to the executable, or null with the reason in `why`.
void* LoadModuleEntry(const char* file, const char* entry, std::string& why);

}  // namespace vexaroo::app
