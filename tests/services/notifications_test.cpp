// The two local reminders over real launches on one data folder: the come-back reminder of every start,
// the lucky wheel's, what the desktop's notification list holds afterwards, and the designer texts.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include <sys/wait.h>

#include "../game/game_host_fixture.hpp"
#include "foundation/date_time.hpp"
#include "services/notifications/data_notification.hpp"
#include "services/notifications/desktop_notifications.hpp"
#include "services/notifications/notification_manager.hpp"

namespace vexaroo {
namespace {

using testing_support::GameHostTest;
using testing_support::ScratchDir;

// A fixed start for the game's clock; due times in the tests are worked out as hours after it.
const LocalDateTime kStart{2026, 3, 1, 10, 0, 0};

std::vector<std::string> ListOf(const nlohmann::json& texts) { return texts.get<std::vector<std::string>>(); }

// Starts the game several times on one data folder under a clock that the test controls. Events
// come from the current run's trace, while Stored reads the list left on disk, so a test can
// compare what was announced with what was kept.
class NotificationsTest : public GameHostTest {
protected:
    ScratchDir dir;
    LocalDateTime clock = kStart;
    nlohmann::json texts;

    void SetUp() override {
        // Reads the clock member at each call, so changing it moves the time for a running game as
        // well as for the next launch.
        SetNowFunction([this] { return clock; });
        std::ifstream in(std::string(VX_DATA_DIR) + "/notifications.json");
        // Expected texts are read from the data file and not repeated in the test, so new wording
        // there needs no change here.
        texts = nlohmann::json::parse(in);
    }
    void TearDown() override {
        // The base tears the game down first, while the clock function is still in place. The
        // function captures this and is removed afterwards.
        GameHostTest::TearDown();
        SetNowFunction({});
    }

    void Launch(const std::string& contentDir = {}) {
        // The old game is shut down before a new one starts on the same folder. Its sink is
        // cleared first, so events written while closing do not reach the trace, which then holds
        // the new run only.
        if (host) {
            Trace::ClearSink();
            host.reset();
        }
        trace.clear();
        HostOptions options;
        options.dataDir = dir.str();
        options.contentDir = contentDir;
        Start(options);
        Frames(2);
    }
    // Opens the file anew at each call, so the result is what was saved and not what the running
    // game holds in memory.
    std::vector<StoredNotification> Stored() const {
        return DesktopNotifications((std::filesystem::path(dir.str()) / kNotificationsFileName).string()).notifications();
    }
    // The 64-bit factor keeps the product of hours and 3600 from being computed in int.
    void Hours(int h) { clock = AddSeconds(clock, std::int64_t{h} * 3600); }
};

TEST_F(NotificationsTest, EveryStartKeepsOneComeBackReminderMovedOnWhilePendingAndRenewedOnceDelivered) {
    Launch();
    // One launch gives one notification event: the come-back reminder, without the wheel being
    // touched.
    ASSERT_EQ(Events("notification").size(), 1u);
    nlohmann::json e = Events("notification")[0];
    EXPECT_EQ(e["channel"], "channel_open_app");
    EXPECT_EQ(e["action"], "scheduled");
    // A day after the start, so 2 March at 10:00.
    EXPECT_EQ(e["fire_time"], FormatDateTime(AddSeconds(kStart, 24 * 3600)));
    // Its texts are the come-back texts, not the wheel's.
    const auto titles = ListOf(texts["Open_App"]["ListTitles"]);
    const auto bodies = ListOf(texts["Open_App"]["ListContents"]);
    EXPECT_NE(std::find(titles.begin(), titles.end(), e["title"]), titles.end()) << e.dump();
    EXPECT_NE(std::find(bodies.begin(), bodies.end(), e["body"]), bodies.end()) << e.dump();
    const int firstId = e["id"];
    auto stored = Stored();
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0].id, firstId);
    EXPECT_EQ(stored[0].notification.smallIcon, "icon_small");
    DesktopNotifications list((std::filesystem::path(dir.str()) / kNotificationsFileName).string());
    // Both channels are registered at launch, even though only one of them has a reminder so far.
    ASSERT_EQ(list.channels().size(), 2u);
    EXPECT_EQ(list.channels()[0].id, "channel_lucky");
    EXPECT_EQ(list.channels()[0].name, "Spin Channel");
    EXPECT_EQ(list.channels()[1].description, "Open App notifications");

    // A later launch, the reminder still pending: it moves on, nothing piles up.
    Hours(5);
    Launch();
    e = Events("notification")[0];
    EXPECT_EQ(e["action"], "updated");
    // The same id with the action "updated" means that the pending entry was moved, not joined by
    // a second one.
    EXPECT_EQ(e["id"], firstId);
    stored = Stored();
    ASSERT_EQ(stored.size(), 1u);
    // The second launch is 5 hours after the first, and 5 + 24 = 29, so it is now due on 2 March
    // at 15:00.
    EXPECT_EQ(FormatDateTime(stored[0].notification.fireTime), FormatDateTime(AddSeconds(kStart, 29 * 3600)));

    // Two days away: it was delivered; the start clears it and schedules the next one.
    Hours(48);
    Launch();
    e = Events("notification")[0];
    // The clock is now 5 + 48 = 53 hours after the start, past the due time at 29. A delivered
    // reminder cannot be moved, so the action is "replaced" and the id is new.
    EXPECT_EQ(e["action"], "replaced");
    EXPECT_NE(e["id"], firstId);
    stored = Stored();
    // Still one entry: the delivered one has been removed and did not stay beside its successor.
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0].id, e["id"].get<int>());
    EXPECT_EQ(stored[0].status, NotificationStatus::Scheduled);
}

TEST_F(NotificationsTest, TwoFreeSpinsInARunLeaveOneWheelReminderDueADayAfterTheSecond) {
    Launch();
    NotificationManager& manager = *NotificationManager::Instance();
    manager.SendNotiLuckyWheel();
    Hours(8);
    manager.SendNotiLuckyWheel();
    const auto events = Events("notification");
    // Index 0 is the come-back reminder of the launch; the two wheel calls follow it.
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[1]["action"], "scheduled");
    EXPECT_EQ(events[2]["action"], "updated");
    EXPECT_EQ(events[2]["channel"], "channel_lucky");
    const auto titles = ListOf(texts["Spin"]["ListTitles"]);
    EXPECT_NE(std::find(titles.begin(), titles.end(), events[2]["title"]), titles.end());
    int wheel = 0;
    for (const auto& n : Stored())
        if (n.channel == "channel_lucky") {
            ++wheel;
            // Counted from the second spin: 8 + 24 = 32 hours after the start, or 2 March at
            // 18:00. The first spin alone would have given 24.
            EXPECT_EQ(FormatDateTime(n.notification.fireTime), FormatDateTime(AddSeconds(kStart, 32 * 3600)));
        }
    // Counted by channel, since the list also holds the come-back reminder.
    EXPECT_EQ(wheel, 1);
}

TEST_F(NotificationsTest, WithoutComeBackTextsTheReminderTakesTheWheelsAndADamagedListIsKeptAside) {
    ScratchDir content;
    // Works on a copy of the whole content folder, so the game finds its other data and the shared
    // file stays untouched when the texts are changed.
    std::filesystem::copy(VX_DATA_DIR, content.str(), std::filesystem::copy_options::recursive);
    nlohmann::json onlySpin = texts;
    onlySpin.erase("Open_App");
    std::ofstream(std::filesystem::path(content.str()) / "notifications.json") << onlySpin.dump();
    const auto file = std::filesystem::path(dir.str()) / kNotificationsFileName;
    // Written before the launch, so the start meets a list that it cannot parse.
    std::ofstream(file) << "{ not json";

    Launch(content.str());
    ASSERT_EQ(Events("notification").size(), 1u);
    const auto titles = ListOf(texts["Spin"]["ListTitles"]);
    EXPECT_NE(std::find(titles.begin(), titles.end(), Events("notification")[0]["title"]), titles.end());
    // With the damaged list out of the way there is no earlier reminder to move or replace, so
    // this one counts as newly scheduled.
    EXPECT_EQ(Events("notification")[0]["action"], "scheduled");
    EXPECT_EQ(Stored().size(), 1u);
    // The unreadable file keeps its content under the added ".bad" ending, while a new list with
    // one entry takes its place.
    std::ifstream bad(file.string() + ".bad");
    std::string kept((std::istreambuf_iterator<char>(bad)), {});
    EXPECT_EQ(kept, "{ not json");
}

TEST(NotificationTextsTest, TheLoaderRefusesWhatWouldLeaveAReminderWithoutTexts) {
    // Pairs an input with a part of the expected message, which names the place in the file, the
    // value found there and, in most cases, the rule.
    struct Case {
        const char* json;
        const char* says;
    };
    // Spin is required and Open_App is not, so the first case fails though its Open_App is
    // complete. The rest cover empty or missing lists, a wrong type or empty text inside a list,
    // an unknown entry, a wrong shape, and input that does not parse.
    const Case cases[] = {
        {R"({"Open_App": {"ListTitles": ["a"], "ListContents": ["b"]}})", "Spin = missing"},
        {R"({"Spin": {"ListTitles": [], "ListContents": ["b"]}})", "Spin.ListTitles = []: must hold at least one text"},
        {R"({"Spin": {"ListTitles": ["a"]}})", "Spin.ListContents = missing: is required"},
        {R"({"Spin": {"ListTitles": ["a", 3], "ListContents": ["b"]}})", "Spin.ListTitles[1] = 3: must be a text"},
        {R"({"Spin": {"ListTitles": [""], "ListContents": ["b"]}})", "Spin.ListTitles[0] = \"\""},
        {R"({"Spin": {"ListTitles": ["a"], "ListContents": ["b"]}, "Daily": {}})", "Daily = (entry): must be Spin or Open_App"},
        {R"({"Spin": ["a"]})", "Spin = [\"a\"]: must be an object"},
        {R"([1, 2])", "(root) = array"},
        {R"({"Spin": )", "(file) = unparsable"},
    };
    for (const Case& c : cases) {
        const DataNotificationLoad load = ParseDataNotification(c.json, "notifications.json");
        ASSERT_FALSE(load.errors.empty()) << c.json;
        std::string all;
        // Errors are joined because one input may give several, and the expected one need not be
        // first.
        for (const auto& e : load.errors) all += e + "\n";
        EXPECT_NE(all.find(c.says), std::string::npos) << c.json << " said: " << all;
    }
    // One title with two bodies is accepted, so the lists need not be equally long.
    const DataNotificationLoad good = ParseDataNotification(
        R"({"Spin": {"ListTitles": ["a"], "ListContents": ["b", "c"]}})", "notifications.json");
    EXPECT_TRUE(good.errors.empty());
    ASSERT_NE(good.data.Find(TypeNoti::Spin), nullptr);
    EXPECT_EQ(good.data.Find(TypeNoti::Spin)->ListContents.size(), 2u);
    // An absent optional entry loads without an error and is reported as null, which lets a caller
    // fall back to the wheel's texts.
    EXPECT_EQ(good.data.Find(TypeNoti::Open_App), nullptr);
}

struct GameRun {
    // Stays -1 if the program could not be started, which no normal exit code can equal.
    int code = -1;
    std::string out;
};
GameRun RunGame(const std::string& args) {
    GameRun r;
    // The command goes through a shell, so arguments containing spaces need quotes. Error output
    // is merged into the same text, so messages can be checked wherever they were written.
    FILE* pipe = popen((std::string(VX_BIN_DIR) + "/vexaroo " + args + " 2>&1").c_str(), "r");
    if (!pipe) return r;
    // A line longer than the buffer arrives in pieces, which are simply appended. Reading goes on
    // to the end before the pipe is closed, so the program can finish writing.
    std::array<char, 4096> buffer{};
    while (std::fgets(buffer.data(), buffer.size(), pipe)) r.out += buffer.data();
    const int status = pclose(pipe);
    // An exit code exists only after a normal exit; an end by signal is reported as -1.
    r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

// The form that --now takes. It contains a space, which is why the calls below put it in single
// quotes.
std::string Iso(const LocalDateTime& t) {
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", t.year, t.month, t.day, t.hour, t.minute, t.second);
    return text;
}

TEST(NotificationsCommandTest, ListsTheGamesRemindersAndMarksDeliveredThoseWhoseTimeHasPassed) {
    ScratchDir dir;
    // No game has run in this folder yet, and that is reported with exit code 2 and a message, not
    // as an empty list.
    const GameRun none = RunGame("notifications --data-dir " + dir.str());
    EXPECT_EQ(none.code, 2);
    EXPECT_NE(none.out.find("no notifications recorded"), std::string::npos) << none.out;

    const GameRun game = RunGame("--headless --fast-start --max-frames 5 --data-dir " + dir.str());
    ASSERT_EQ(game.code, 0) << game.out;
    // The game ran as a separate process on the system clock, so the fixed clock of the other
    // tests does not apply. Taken after the game ended, this time is a little later than the
    // moment of scheduling.
    const LocalDateTime now = SystemNow();
    const GameRun soon = RunGame("notifications --data-dir " + dir.str() + " --now '" + Iso(AddSeconds(now, 3600)) + "'");
    ASSERT_EQ(soon.code, 0) << soon.out;
    EXPECT_NE(soon.out.find("channel=channel_open_app status=scheduled"), std::string::npos) << soon.out;

    // The reminder is due 24 hours after the game's start, which was before now, so now + 25 hours
    // is past it, while now + 1 hour was not.
    const GameRun later = RunGame("notifications --data-dir " + dir.str() + " --now '" + Iso(AddSeconds(now, 25 * 3600)) + "'");
    ASSERT_EQ(later.code, 0) << later.out;
    EXPECT_NE(later.out.find("channel=channel_open_app status=delivered"), std::string::npos) << later.out;
    // Delivered stays delivered: the list was written back.
    const GameRun again = RunGame("notifications --data-dir " + dir.str() + " --now '" + Iso(now) + "'");
    // The time given here is again earlier than the due time, so "delivered" can come only from
    // the saved list.
    EXPECT_NE(again.out.find("status=delivered"), std::string::npos) << again.out;

    // A word in place of a date is refused with exit code 2 and a hint about the option.
    const GameRun bad = RunGame("notifications --data-dir " + dir.str() + " --now tomorrow");
    EXPECT_EQ(bad.code, 2);
    EXPECT_NE(bad.out.find("--now takes"), std::string::npos) << bad.out;
}

}  // namespace
}  // namespace vexaroo
