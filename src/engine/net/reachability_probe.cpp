/*
 * Reads the kernel's two route tables as text, cuts each line into fields and keeps the default
 * routes that are up and not rejecting. Each kept route marks its interface as carrier or local in
 * a Seen, from which the final answer is chosen. The fields are views into the table texts, so
 * nothing is copied after the read.
 */
#include "engine/net/reachability_probe.hpp"

#include <array>
#include <charconv>
#include <fstream>
#include <iterator>
#include <string>

namespace engine {
namespace {

constexpr unsigned long kRouteUp = 0x0001;
constexpr unsigned long kRouteReject = 0x0200;

// Splits a line into whitespace-separated fields, up to N of them.
template <std::size_t N>
std::size_t Fields(std::string_view line, std::array<std::string_view, N>& out) {
    std::size_t n = 0;
    while (n < N) {
        const std::size_t start = line.find_first_not_of(" \t\r");
        if (start == std::string_view::npos) break;
        line.remove_prefix(start);
        const std::size_t end = line.find_first_of(" \t\r");
        out[n++] = line.substr(0, end);
        if (end == std::string_view::npos) break;
        line.remove_prefix(end);
    }
    return n;
}

// An empty field is not zero, so it cannot pass for a default destination.
bool AllZero(std::string_view hex) {
    return !hex.empty() && hex.find_first_not_of('0') == std::string_view::npos;
}

// Text that does not parse leaves 0, which lacks the up bit, so such a route is ignored.
unsigned long Hex(std::string_view s) {
    unsigned long v = 0;
    std::from_chars(s.data(), s.data() + s.size(), v, 16);
    return v;
}

bool IsCarrier(std::string_view iface) {
    for (std::string_view prefix : {"wwan", "rmnet", "ccmni", "ppp"})
        if (iface.substr(0, prefix.size()) == prefix) return true;
    return false;
}

struct Seen {
    bool carrier = false;
    bool local = false;
    void Add(std::string_view iface) {
        if (iface.empty() || iface == "lo") return;
        (IsCarrier(iface) ? carrier : local) = true;
    }
};

// A last line without a newline is still handed over; empty text yields no call.
template <class PerLine>
void ForEachLine(std::string_view text, PerLine perLine) {
    while (!text.empty()) {
        const std::size_t nl = text.find('\n');
        perLine(text.substr(0, nl));
        if (nl == std::string_view::npos) break;
        text.remove_prefix(nl + 1);
    }
}

// A file that cannot be opened gives an empty string.
std::string ReadAll(const char* path) {
    std::ifstream in(path);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

Reachability ReachabilityFromRoutes(std::string_view ipv4Routes, std::string_view ipv6Routes) {
    Seen seen;
    // Iface Destination Gateway Flags RefCnt Use Metric Mask ...; the first line is a header.
    ForEachLine(ipv4Routes, [&](std::string_view line) {
        std::array<std::string_view, 8> f;
        if (Fields(line, f) < 8 || f[0] == "Iface") return;
        if (AllZero(f[1]) && AllZero(f[7]) && (Hex(f[3]) & kRouteUp) && !(Hex(f[3]) & kRouteReject))
            seen.Add(f[0]);
    });
    // dest dest_len src src_len next_hop metric refcnt use flags iface; no header.
    ForEachLine(ipv6Routes, [&](std::string_view line) {
        std::array<std::string_view, 10> f;
        if (Fields(line, f) < 10) return;
        // Here the prefix length, f[1], plays the part of the mask.
        if (AllZero(f[0]) && AllZero(f[1]) && (Hex(f[8]) & kRouteUp) && !(Hex(f[8]) & kRouteReject))
            seen.Add(f[9]);
    });
    if (seen.local) return Reachability::ViaLocalArea;
    if (seen.carrier) return Reachability::ViaCarrier;
    return Reachability::NotReachable;
}

Reachability ProbeReachability() {
    return ReachabilityFromRoutes(ReadAll("/proc/net/route"), ReadAll("/proc/net/ipv6_route"));
}

}  // namespace engine
