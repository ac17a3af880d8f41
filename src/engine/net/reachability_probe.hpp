#pragma once
// Is there a way out? Answered from the kernel's routing tables, which costs a read of two small files in
// /proc and never sends a packet: a machine with a default route through a non-loopback interface counts as
// reachable. It cannot see a captive portal or a dead upstream; the first failed fetch tells that.
#include <string_view>

#include "engine/net/network.hpp"

namespace engine {

// From the texts of /proc/net/route and /proc/net/ipv6_route. A default route through a cellular modem
// interface (wwan*, rmnet*, ccmni*, ppp*) is ViaCarrier; any other non-loopback one is ViaLocalArea, and
// wins when both exist, as a phone prefers its Wi-Fi.
Reachability ReachabilityFromRoutes(std::string_view ipv4Routes, std::string_view ipv6Routes);

// Reads this machine's tables (missing files read as empty: NotReachable).
Reachability ProbeReachability();

}  // namespace engine
