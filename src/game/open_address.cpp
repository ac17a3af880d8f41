/*
 * Asks the world's network to open the address, traces the outcome whether it opened or not, and
 * returns it.
 */
#include "game/open_address.hpp"

#include "engine/core/world.hpp"
#include "engine/net/network.hpp"
#include "game/trace.hpp"

namespace vexaroo {

bool OpenAddress(engine::World& world, const std::string& address) {
    const bool opened = world.network().OpenURL(address);
    Trace::Event("open_address", {{"address", address}, {"opened", opened}});
    return opened;
}

}  // namespace vexaroo
