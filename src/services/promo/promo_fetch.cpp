/*
 * Turns promotion addresses into full ones and fetches their bytes from the network or the local
 * disk. FetchPromo lets FilePathOf choose: a non-empty path is read at once and its answer posted,
 * in the same response type the network uses, so callers handle one kind of answer.
 */
#include "services/promo/promo_fetch.hpp"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/world.hpp"

namespace vexaroo {

std::string ResolvePromoAddress(std::string_view server, std::string_view address) {
    if (address.empty() || address.find("://") != std::string_view::npos || address.starts_with("market:"))
        return std::string(address);
    std::string base(server);
    while (!base.empty() && base.back() == '/') base.pop_back();
    if (address.front() == '/') return base + std::string(address);
    return base + "/" + std::string(address);
}

std::string FilePathOf(std::string_view address) {
    constexpr std::string_view kFile = "file://";
    if (!address.starts_with(kFile)) return {};
    std::string_view path = address.substr(kFile.size());
    if (const auto q = path.find('?'); q != std::string_view::npos) path = path.substr(0, q);
    return std::string(path);
}

void FetchPromo(engine::World& world, std::string url, engine::HttpCallback done) {
    const std::string path = FilePathOf(url);
    if (path.empty()) {
        world.network().HttpGet(std::move(url), std::move(done));
        return;
    }
    engine::HttpResponse response;
    std::filesystem::path file(path);
    std::error_code ec;
    // The extension is added only when the exact name is no file and has none: "list" becomes
    // "list.json", while a missing "a.png" stays missing.
    if (!std::filesystem::is_regular_file(file, ec) && file.extension().empty()) file += ".json";
    std::ifstream in(file, std::ios::binary);
    if (in && std::filesystem::is_regular_file(file, ec)) {
        std::stringstream bytes;
        bytes << in.rdbuf();
        response.status = 200;
        response.body = bytes.str();
    } else {
        response.status = 404;
    }
    // Like a server's answer: on a later frame, never inside the call.
    world.Post([done = std::move(done), response = std::move(response)]() mutable { done(std::move(response)); });
}

}  // namespace vexaroo
