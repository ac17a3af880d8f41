/*
 * Builds the opener's argument vector from an address and starts such a vector as a detached
 * process. OpenUrlCommand tries the market rewrite first and falls back to plain web addresses.
 * LaunchDetached knows nothing of addresses: it finds the program, forks twice and waits just long
 * enough to learn whether the exec worked.
 */
#include "engine/net/open_url_command.hpp"

#include <fcntl.h>
#include <linux/close_range.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cctype>

namespace engine {
namespace {

constexpr std::string_view kStoreApps = "https://play.google.com/store/apps/";
constexpr std::string_view kStoreSearch = "https://play.google.com/store/";

// Only s is folded to lower case, so the prefix has to be given in lower case.
bool StartsWithNoCase(std::string_view s, std::string_view prefix) {
    if (s.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(s[i])) != prefix[i]) return false;
    return true;
}

// Host part present: something other than a path, query or fragment right after "//".
bool HasHost(std::string_view afterSlashes) {
    return !afterSlashes.empty() && afterSlashes.front() != '/' && afterSlashes.front() != '?' &&
           afterSlashes.front() != '#';
}

// Returns an empty string when no directory holds the program. A name with a slash is returned
// unchecked, so a bad one fails only at exec. An empty PATH entry means the current directory:
// "/a::/b" tries /a, then ".", then /b.
std::string FindInPath(const std::string& program) {
    if (program.find('/') != std::string::npos) return program;
    const char* path = std::getenv("PATH");
    std::string_view dirs = path && *path ? path : "/usr/local/bin:/usr/bin:/bin";
    while (true) {
        const std::size_t colon = dirs.find(':');
        std::string dir(dirs.substr(0, colon));
        if (dir.empty()) dir = ".";
        const std::string candidate = dir + "/" + program;
        if (access(candidate.c_str(), X_OK) == 0) return candidate;
        if (colon == std::string_view::npos) return {};
        dirs.remove_prefix(colon + 1);
    }
}

}  // namespace

std::optional<std::string> StoreWebPageFor(std::string_view url) {
    constexpr std::string_view kMarket = "market://";
    if (!StartsWithNoCase(url, kMarket)) return std::nullopt;
    std::string_view rest = url.substr(kMarket.size());
    if (!HasHost(rest)) return std::nullopt;
    if (StartsWithNoCase(rest, "search")) return std::string(kStoreSearch) + std::string(rest);
    return std::string(kStoreApps) + std::string(rest);
}

std::optional<std::vector<std::string>> OpenUrlCommand(std::string_view url) {
    for (char c : url) {
        const auto u = static_cast<unsigned char>(c);
        if (u <= 0x20 || u == 0x7f) return std::nullopt;
    }
    std::string target;
    if (auto store = StoreWebPageFor(url)) {
        target = std::move(*store);
    } else if (StartsWithNoCase(url, "https://") || StartsWithNoCase(url, "http://")) {
        if (!HasHost(url.substr(url.find("//") + 2))) return std::nullopt;
        target = std::string(url);
    } else {
        return std::nullopt;
    }
    return std::vector<std::string>{"xdg-open", std::move(target)};
}

bool LaunchDetached(const std::vector<std::string>& argv) {
    if (argv.empty()) return false;
    // Everything that allocates happens before fork: the child of a threaded process may only make
    // async-signal-safe calls.
    const std::string program = FindInPath(argv[0]);
    if (program.empty()) return false;
    // These pointers borrow from argv, and execv needs the closing null.
    std::vector<char*> args;
    args.reserve(argv.size() + 1);
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);

    // The grandchild reports a failed exec through this pipe; a successful exec closes it silently.
    int report[2];
    if (pipe2(report, O_CLOEXEC) != 0) return false;
    const pid_t child = fork();
    if (child < 0) {
        close(report[0]);
        close(report[1]);
        return false;
    }
    if (child == 0) {
        // Fork twice so the opener is adopted by init and never becomes a zombie of the game.
        const pid_t opener = fork();
        if (opener < 0) {
            const int err = errno;
            (void)!write(report[1], &err, sizeof err);
            _exit(1);
        }
        if (opener > 0) _exit(0);
        // A new session cuts the opener off from the game's controlling terminal.
        setsid();
        // The game's files and sockets are none of the browser's business.
        syscall(SYS_close_range, 3u, ~0u, CLOSE_RANGE_CLOEXEC);
        const int devNull = open("/dev/null", O_RDWR);
        if (devNull >= 0) {
            dup2(devNull, STDIN_FILENO);
            dup2(devNull, STDOUT_FILENO);
            // If the game runs with a standard stream closed, open may itself return 0, 1 or 2,
            // and that descriptor has to stay open.
            if (devNull > STDERR_FILENO) close(devNull);
        }
        execv(program.c_str(), args.data());
        const int err = errno;
        (void)!write(report[1], &err, sizeof err);
        _exit(127);
    }
    // While the parent held this write end, the read below could never reach end of file.
    close(report[1]);
    int status = 0;
    // This reaps the middle process, which exits right after the second fork, so the wait is
    // short. A signal only restarts it.
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    int err = 0;
    ssize_t n;
    while ((n = read(report[0], &err, sizeof err)) < 0 && errno == EINTR) {
    }
    close(report[0]);
    // Zero bytes mean the pipe closed through a successful exec. An errno value means the second
    // fork or the exec failed, and a failed read counts as failure too.
    return n == 0;
}

}  // namespace engine
