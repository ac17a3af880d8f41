/*
 * Cuts a fetch address into the origin to connect to and the target to request. The checks run
 * from the outside in, first characters, then scheme, then authority, and the first one that fails
 * ends the parse with nothing.
 */
#include "engine/net/http_url.hpp"

#include <cctype>

namespace engine {

std::optional<HttpUrl> ParseHttpUrl(std::string_view url) {
    for (char c : url) {
        const auto u = static_cast<unsigned char>(c);
        if (u <= 0x20 || u == 0x7f) return std::nullopt;
    }
    const std::size_t sep = url.find("://");
    if (sep == std::string_view::npos) return std::nullopt;
    std::string scheme(url.substr(0, sep));
    for (char& c : scheme) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (scheme != "http" && scheme != "https") return std::nullopt;

    std::string_view rest = url.substr(sep + 3);
    if (const std::size_t hash = rest.find('#'); hash != std::string_view::npos) rest = rest.substr(0, hash);
    const std::size_t pathStart = rest.find_first_of("/?");
    const std::string_view authority = rest.substr(0, pathStart);
    // Credentials in the address are not supported, and an '@' would otherwise redirect the connection.
    if (authority.empty() || authority.find('@') != std::string_view::npos || authority.front() == ':')
        return std::nullopt;

    HttpUrl out;
    out.origin = scheme + "://" + std::string(authority);
    out.target = pathStart == std::string_view::npos ? "/" : std::string(rest.substr(pathStart));
    if (out.target.front() == '?') out.target.insert(out.target.begin(), '/');
    return out;
}

}  // namespace engine
