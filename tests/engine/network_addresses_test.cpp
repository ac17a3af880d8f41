/*
 * Checks the parts of the network code that can be tested without a server: which addresses may be
 * opened and how the opener is started, how a web address is split for a request, and how
 * reachability is read from route tables. Most tests walk a table of inputs in which a null
 * expectation means the input must be refused. An address goes from OpenURL to a command of
 * separate arguments and then to a launcher, which one test replaces to see what would be run. The
 * route tables are passed in as text, so the machine's own network plays no part.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/world.hpp"
#include "engine/net/http_network.hpp"
#include "engine/net/http_url.hpp"
#include "engine/net/open_url_command.hpp"
#include "engine/net/reachability_probe.hpp"

using engine::Reachability;

// The scheme is matched without regard to case, but the address is passed on as written. A market
// address is rewritten to the store's web page, and one with nothing after the scheme is refused,
// as are missing hosts, spaces and line breaks.
TEST(NetworkOpenUrl, AcceptsOnlyWebAndStoreAddressesAsOneLiteralArgument) {
    struct Case {
        const char* url;
        const char* expected;  // null: refused
    } cases[] = {
        {"https://vexaroo.example/help", "https://vexaroo.example/help"},
        {"HTTP://Example.com", "HTTP://Example.com"},
        {"market://details?id=com.vexaroo.game",
         "https://play.google.com/store/apps/details?id=com.vexaroo.game"},
        {"market://search?q=vexaroo", "https://play.google.com/store/search?q=vexaroo"},
        // What a shell would act on reaches the opener untouched, in the same single argument.
        {"https://x.example/a;rm${IFS}-rf~|cat&`id`$(id)'\"<>",
         "https://x.example/a;rm${IFS}-rf~|cat&`id`$(id)'\"<>"},
        {"file:///etc/passwd", nullptr},
        {"FILE:///etc/passwd", nullptr},
        {"javascript:alert(1)", nullptr},
        {"-e https://x", nullptr},
        {"https:///no-host", nullptr},
        {"https://", nullptr},
        {"market://", nullptr},
        {"httpsx://x", nullptr},
        {"https://x.example/a b", nullptr},
        {"https://x.example/\nrm -rf ~", nullptr},
        {"", nullptr},
    };
    for (const Case& c : cases) {
        const auto argv = engine::OpenUrlCommand(c.url);
        if (!c.expected) {
            EXPECT_FALSE(argv.has_value()) << c.url;
            continue;
        }
        ASSERT_TRUE(argv.has_value()) << c.url;
        // Compares the whole command, so an address split in two or an added option would fail as
        // well.
        EXPECT_EQ(*argv, (std::vector<std::string>{"xdg-open", c.expected})) << c.url;
    }
}

TEST(NetworkOpenUrl, HttpNetworkHandsOnlyAcceptedAddressesToTheLauncher) {
    engine::World world;
    engine::HttpNetwork net(world);
    std::vector<std::vector<std::string>> launched;
    bool launcherAnswer = true;
    // Stands in for the real launcher, so nothing is opened. It captures by reference, which lets
    // the test change the answer between calls.
    net.SetLauncher([&](const std::vector<std::string>& argv) {
        launched.push_back(argv);
        return launcherAnswer;
    });
    EXPECT_FALSE(net.OpenURL("file:///home/player/.ssh/id_rsa"));
    // A refusal must come before the launcher is called, not merely be reported afterwards.
    EXPECT_TRUE(launched.empty());
    EXPECT_TRUE(net.OpenURL("https://x.example/?q=$(reboot)"));
    ASSERT_EQ(launched.size(), 1u);
    EXPECT_EQ(launched[0], (std::vector<std::string>{"xdg-open", "https://x.example/?q=$(reboot)"}));
    launcherAnswer = false;  // no opener installed
    EXPECT_FALSE(net.OpenURL("https://x.example/"));
}

TEST(NetworkOpenUrl, LaunchReportsWhetherTheProgramStarted) {
    // Tells whether the program could be started. An empty command has nothing to start and must
    // give false.
    EXPECT_TRUE(engine::LaunchDetached({"true"}));
    EXPECT_FALSE(engine::LaunchDetached({"vexaroo-no-such-program"}));
    EXPECT_FALSE(engine::LaunchDetached({}));
    // Executable bit but not a program: found in the path, refused by exec; the child must say so.
    char path[] = "/tmp/vx-notaprogram-XXXXXX";
    // mkstemp writes the final name into path, which is why it is a writable array and not a
    // pointer to a literal.
    const int fd = mkstemp(path);
    ASSERT_GE(fd, 0);
    // 4 escaped bytes and the 7 letters of "garbage" make 11; the closing null is left out. The
    // last escape ends before the g because g is no hex digit.
    ASSERT_EQ(write(fd, "\x7f\x45\x4c\x46garbage", 11), 11);
    // Closed before the launch, since Linux refuses to run a file that is still open for writing,
    // and the test would then fail to reach the refusal it is after.
    close(fd);
    // mkstemp creates the file without the executable bit.
    chmod(path, 0700);
    EXPECT_FALSE(engine::LaunchDetached({path}));
    std::remove(path);
}

TEST(NetworkHttpUrl, SplitsOriginAndTarget) {
    struct Case {
        const char* url;
        const char* origin;  // null: refused
        const char* target;
    } cases[] = {
        {"http://127.0.0.1:8080/a/b?c=d#frag", "http://127.0.0.1:8080", "/a/b?c=d"},
        {"HTTPS://host", "https://host", "/"},
        {"http://host?x=1", "http://host", "/?x=1"},
        {"http://[::1]:9/p", "http://[::1]:9", "/p"},
        {"http://user:pw@host/", nullptr, nullptr},
        {"ftp://host/", nullptr, nullptr},
        {"http:///path", nullptr, nullptr},
        {"http://:80/", nullptr, nullptr},
        {"http://host/a b", nullptr, nullptr},
        {"host/path", nullptr, nullptr},
    };
    for (const Case& c : cases) {
        const auto u = engine::ParseHttpUrl(c.url);
        if (!c.origin) {
            EXPECT_FALSE(u.has_value()) << c.url;
            continue;
        }
        ASSERT_TRUE(u.has_value()) << c.url;
        EXPECT_EQ(u->origin, c.origin) << c.url;
        EXPECT_EQ(u->target, c.target) << c.url;
    }
}

TEST(NetworkReachability, ReadsDefaultRoutesFromTheKernelTables) {
    const char* v4Header =
        "Iface\tDestination\tGateway \tFlags\tRefCnt\tUse\tMetric\tMask\t\tMTU\tWindow\tIRTT\n";
    // Builds one row in the kernel's IPv4 layout. A default route has both destination and mask
    // zero, and flag bit 1 says the route is up: 0003 counts, 0002 does not.
    auto v4 = [&](const char* iface, const char* dest, const char* flags, const char* mask) {
        return std::string(iface) + "\t" + dest + "\t010200C0\t" + flags + "\t0\t0\t0\t" + mask +
               "\t0\t0\t0\n";
    };
    // The IPv6 table has no header and puts the interface last, with a hex prefix length in place
    // of the mask. A default route is the zero address with length 00. Flags 00200201 have the up
    // bit but also 0x200, reject, so that route must not count.
    auto v6 = [](const char* dest, const char* len, const char* flags, const char* iface) {
        return std::string(dest) + " " + len + " 00000000000000000000000000000000 00 " +
               "fd000000000000000000000000000001 00000400 00000002 00000000 " + flags + "     " + iface +
               "\n";
    };
    const char* zero6 = "00000000000000000000000000000000";
    // Where a carrier and a local route are both up, the local one wins even when it is listed
    // second. Text that does not parse as routes counts as no route.
    struct Case {
        std::string ipv4, ipv6;
        Reachability expected;
    } cases[] = {
        {v4Header, "", Reachability::NotReachable},
        {std::string(v4Header) + v4("eth0", "00000000", "0003", "00000000"), "", Reachability::ViaLocalArea},
        {std::string(v4Header) + v4("wlan0", "00000000", "0003", "00000000"), "", Reachability::ViaLocalArea},
        // Only a subnet route: the local network but no way beyond it.
        {std::string(v4Header) + v4("eth0", "000200C0", "0001", "00FFFFFF"), "", Reachability::NotReachable},
        {std::string(v4Header) + v4("eth0", "00000000", "0002", "00000000"), "",
         Reachability::NotReachable},  // down
        {std::string(v4Header) + v4("lo", "00000000", "0003", "00000000"), "", Reachability::NotReachable},
        {std::string(v4Header) + v4("rmnet0", "00000000", "0003", "00000000"), "", Reachability::ViaCarrier},
        {std::string(v4Header) + v4("wwan0", "00000000", "0003", "00000000") +
             v4("wlan0", "00000000", "0003", "00000000"),
         "", Reachability::ViaLocalArea},
        {v4Header, v6(zero6, "00", "00000003", "eth0"), Reachability::ViaLocalArea},
        {v4Header, v6(zero6, "00", "00200200", "lo"), Reachability::NotReachable},    // unreachable route
        {v4Header, v6(zero6, "00", "00200201", "eth0"), Reachability::NotReachable},  // reject flag
        {v4Header, v6("fd000000000000000000000000000000", "40", "00000001", "eth0"),
         Reachability::NotReachable},
        {"garbage\n\n\t\t", "also garbage", Reachability::NotReachable},
    };
    for (std::size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(engine::ReachabilityFromRoutes(cases[i].ipv4, cases[i].ipv6), cases[i].expected)
            << "case " << i;
}
