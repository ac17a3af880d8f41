#pragma once
// How the cross-promotion reaches its server and creatives: http(s) addresses through the world's
// network, file:// addresses from the local disk (the promotion server stand-in of headless runs and
// tests: a folder laid out like the server). Both answer on the main thread at a later frame.
#include <functional>
#include <string>
#include <string_view>

#include "engine/net/network.hpp"

namespace engine {
class World;
}

namespace vexaroo {

// A relative address (no scheme, not starting with "/") is taken from the server's folder.
std::string ResolvePromoAddress(std::string_view server, std::string_view address);
// A file:// address's path, without its query; empty for other addresses.
std::string FilePathOf(std::string_view address);

// file://: the file at the path (the query dropped; "NAME" also finds "NAME.json"); status 200 with the
// bytes, 404 when there is no such file. Anything else goes to the world's network.
void FetchPromo(engine::World& world, std::string url, engine::HttpCallback done);

}  // namespace vexaroo
