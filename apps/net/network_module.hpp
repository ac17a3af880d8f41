#pragma once
// The one entry point of the network module, shared by the module and the loader.
namespace engine {
class INetwork;
class World;
}  // namespace engine

extern "C" engine::INetwork* vexaroo_create_http_network(engine::World& world);

namespace vexaroo::app {
using CreateHttpNetworkEntry = engine::INetwork* (*)(engine::World& world);
inline constexpr const char* kNetworkModuleFile = "libvexaroo_net.so";
inline constexpr const char* kNetworkModuleEntry = "vexaroo_create_http_network";
}  // namespace vexaroo::app
