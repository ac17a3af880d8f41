// The real network as a module of its own: the HTTP client (cpp-httplib) and what it pulls in (OpenSSL,
// zlib, brotli) are mapped only when a run asks for the system's network, so a headless run or a
// simulation never carries them. It links none of the engine: it uses the executable's, which exports it.
#include "engine/net/http_network.hpp"
#include "network_module.hpp"

extern "C" engine::INetwork* vexaroo_create_http_network(engine::World& world) {
    return new engine::HttpNetwork(world);
}
