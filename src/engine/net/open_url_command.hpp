#pragma once
// Turning an address the game wants to show into the command that shows it, without a shell in between.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The argument vector for the desktop opener: {"xdg-open", address}, the address as one argument, so
// characters a shell would act on ( ; | & $ ` ' " ...) reach the opener literally.
// Only http, https and market addresses are accepted (any case); market links become the store's web
// page, since a desktop has no store app to take them. Refused (nothing returned): other schemes such as
// file: or javascript:, a missing host, and control characters or spaces, which no valid address holds
// and which the opener, itself a script, might split on.
std::optional<std::vector<std::string>> OpenUrlCommand(std::string_view url);

// "market://details?id=x" -> "https://play.google.com/store/apps/details?id=x" (search links go to the
// store's search page). Nothing when the address is not a market link.
std::optional<std::string> StoreWebPageFor(std::string_view marketUrl);

// Starts the program detached (it outlives neither waits on the game) and reports whether it could be
// started. argv[0] is looked up in PATH. No shell is involved.
bool LaunchDetached(const std::vector<std::string>& argv);

}  // namespace engine
