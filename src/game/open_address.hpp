#pragma once
// The one way the game opens an address (store page, promoted game, rating link): the network decides
// (headless stand-ins launch nothing and only remember it), and the trace tells the address and the
// answer ("open_address": address, opened).
#include <string>

namespace engine {
class World;
}

namespace vexaroo {

bool OpenAddress(engine::World& world, const std::string& address);

}  // namespace vexaroo
