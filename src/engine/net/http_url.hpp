#pragma once
// Splitting a fetch address into where to connect and what to ask for.
#include <optional>
#include <string>
#include <string_view>

namespace engine {

struct HttpUrl {
    std::string origin;  // "http://host:port", as the HTTP client takes it
    std::string target;  // "/path?query", never empty; the fragment is dropped (it never goes on the wire)
};

// Nothing for a scheme other than http/https, a missing host, or whitespace and control characters.
std::optional<HttpUrl> ParseHttpUrl(std::string_view url);

}  // namespace engine
