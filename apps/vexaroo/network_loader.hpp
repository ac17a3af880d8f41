#pragma once
// The system's network lives in a module beside the executable (see apps/net), loaded the first time a
// run asks for it.
#include <memory>

namespace engine {
class INetwork;
class World;
}  // namespace engine

namespace vexaroo::app {

// The real network for the world, or null (with the reason on standard error) when the module cannot
// load; the game then runs offline.
std::unique_ptr<engine::INetwork> LoadSystemNetwork(engine::World& world);

}  // namespace vexaroo::app
