// The cross-promotion panel of the end screens against a real promotion server on a loopback port (and
// the local promotion folder headless runs use): the list, the creatives and their cache, the slots'
// states, the store links a tap opens, and every bad thing a server can send.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>

#include "engine/input/input.hpp"
#include "engine/prefs/pref_store.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/runtime_pictures.hpp"
#include "promo_fixture.hpp"
#include "services/ads/banner_strip.hpp"
#include "services/promo/promo_cache.hpp"

namespace vexaroo {
namespace {

using namespace promotest;

// Follows one good answer from the request to the tap. The slots are checked through their own
// config and not by position, because the panel may place the games in another order than the
// server listed them.
TEST_F(PromoTest, TheWinScreenAsksTheServerFillsItsSlotsWithDecodedPicturesCachesThemAndATapOpensTheStoreLink) {
    Serve({Game("com.blorvak.turbo", 11, 3, "/img/turbo.png"),
           Game("com.blorvak.tower", 12, 1, "/img/tower.png", 0, "https://play.example.com/store?id=tower"),
           Game("com.blorvak.dive", 13, 1, "/img/dive.png")});
    ServePictures();
    Launch();
    ToWinScreen();
    MoreGamePanel& panel = WinPanel();
    ASSERT_TRUE(WaitFor([&] { return !Promo("fill").empty() && AllSlotsSettled(panel); }));
    ASSERT_FALSE(server.Requests().empty());
    // The list must be requested before any picture, and the query is compared in the order the
    // game wrote it.
    EXPECT_EQ(server.Requests()[0], "/api/cross_promotion?PackageName=com.blorvak&Platform=0");
    ASSERT_EQ(Promo("fill").size(), 1u);
    EXPECT_EQ(Promo("fill")[0]["games"].size(), 3u);
    EXPECT_EQ(Promo("parsed")[0]["source"], "server");

    for (int i = 0; i < 3; ++i) {
        AppInfoItem& slot = Slot(panel, i);
        ASSERT_EQ(slot.nowState, AppInfoItem::State::Playing) << i;
        EXPECT_TRUE(slot.gameObject().activeInHierarchy());
        EXPECT_EQ(slot.Name->text, "Game " + slot.config->PackageName);
        // The picture itself, decoded: the Icon shows it.
        const engine::RuntimePicture* picture = engine::RuntimePictures::Find(slot.Icon->sprite);
        ASSERT_NE(picture, nullptr);
        // The served pictures measure 320 by 180, and four bytes a pixel give 230400 bytes of
        // decoded data. A matching size shows that the file was really decoded and not just
        // stored.
        EXPECT_EQ(picture->width, 320);
        EXPECT_EQ(picture->height, 180);
        EXPECT_EQ(picture->rgba.size(), 320u * 180u * 4u);
        // Cached with its version, under the package id and creative id.
        EXPECT_TRUE(fs::exists(ImageCache(slot.config->PackageName, slot.config->Id)));
        EXPECT_EQ(host->world().prefs().GetInt("BrivoPromoVersion_" + slot.config->PackageName), slot.config->Version);
    }
    EXPECT_FALSE(host->world().prefs().GetString("BrivoPromoJsonCache").empty());
    for (const auto& entry : fs::directory_iterator(fs::path(dir.str()) / "AppPromotion/Image"))
        EXPECT_NE(entry.path().extension(), ".download") << "no download left half-written: " << entry.path();

    // A tap on each slot opens its store link with the campaign's parameters, joined to what Url has.
    for (int i = 0; i < 3; ++i) {
        AppInfoItem& slot = Slot(panel, i);
        // Cleared for each slot, so that exactly one event can be expected from one tap.
        trace.clear();
        TapButton(*slot.button.Get());
        ASSERT_EQ(Events("open_address").size(), 1u) << i;
        // All three links here already contain a '?', the default store links included, so the
        // parameters join with '&'. A link without one would get '?' first.
        const std::string expected = slot.config->Url + (slot.config->Url.find('?') == std::string::npos ? "?" : "&") +
                                     "c=com.blorvak&af_adset=EndGame_SceneLevel&af_ad=Image";
        EXPECT_EQ(Events("open_address")[0]["address"], expected);
        EXPECT_EQ(Events("open_address")[0]["opened"], true);
    }
}

// The same promotion comes back on every win screen: what the first decoded is shown again as it is.
TEST_F(PromoTest, ALaterWinScreenShowsTheCreativesTheFirstDecodedWithoutDecodingThemAgain) {
    Serve({Game("com.blorvak.turbo", 11, 3, "/img/turbo.png"), Game("com.blorvak.dive", 13, 1, "/img/dive.png")});
    ServePictures();
    Launch();
    ToWinScreen();
    ASSERT_TRUE(WaitFor([&] { return !Promo("fill").empty() && AllSlotsSettled(WinPanel()); }));
    std::map<std::string, std::pair<std::string, std::uint64_t>> shown;  // package: picture id, revision
    for (int i = 0; i < 2; ++i) {
        AppInfoItem& slot = Slot(WinPanel(), i);
        ASSERT_EQ(slot.nowState, AppInfoItem::State::Playing);
        const engine::RuntimePicture* picture = engine::RuntimePictures::Find(slot.Icon->sprite);
        ASSERT_NE(picture, nullptr);
        // The revision is copied as a number because the picture behind the pointer could be
        // updated in place, and a comparison through the pointer would then see no change.
        shown[slot.config->PackageName] = {slot.Icon->sprite, picture->revision};
    }

    // Goes back to the lobby inside the same running game. A new Launch here would test the disk
    // cache instead of the pictures kept in memory.
    gm().LoadLevel();
    ASSERT_TRUE(FramesUntil([&] { return InLobby(); }));
    // Without this the first screen's "fill" event would satisfy the wait below at once.
    trace.clear();
    ToWinScreen();
    ASSERT_TRUE(WaitFor([&] { return !Promo("fill").empty() && AllSlotsSettled(WinPanel()); }));
    for (int i = 0; i < 2; ++i) {
        AppInfoItem& slot = Slot(WinPanel(), i);
        ASSERT_EQ(slot.nowState, AppInfoItem::State::Playing);
        // Looked up by package, since a game may sit in another slot the second time.
        ASSERT_EQ(shown.count(slot.config->PackageName), 1u);
        const auto& [id, revision] = shown[slot.config->PackageName];
        EXPECT_EQ(slot.Icon->sprite, id);
        const engine::RuntimePicture* picture = engine::RuntimePictures::Find(id);
        ASSERT_NE(picture, nullptr);
        // The same picture id alone would prove little, as a second decode could write to that id
        // again; the unchanged revision rules it out.
        EXPECT_EQ(picture->revision, revision) << "decoded again";
        EXPECT_EQ(picture->width, 320);
    }
}

TEST_F(PromoTest, ANewVersionDownloadsItsCreativeAgainWhileUnchangedOnesComeFromTheCache) {
    Serve({Game("com.blorvak.turbo", 11, 3, "/img/turbo.png"), Game("com.blorvak.dive", 13, 1, "/img/dive.png")});
    ServePictures();
    Launch();
    ToWinScreen();
    ASSERT_TRUE(WaitFor([&] { return !Promo("fill").empty() && AllSlotsSettled(WinPanel()); }));
    // One download each is the baseline. The counts belong to the fixture's server and keep adding
    // up across the next launch.
    ASSERT_EQ(server.Hits("/img/turbo.png"), 1);
    ASSERT_EQ(server.Hits("/img/dive.png"), 1);
    // Two games, three slots: the third stays hidden.
    EXPECT_FALSE(Slot(WinPanel(), 2).gameObject().activeSelf());

    // Only the version of turbo changes, from 3 to 4; id, address and the whole dive entry stay
    // the same, so the version alone has to trigger the download.
    Serve({Game("com.blorvak.turbo", 11, 4, "/img/turbo.png"), Game("com.blorvak.dive", 13, 1, "/img/dive.png")});
    Launch();
    ToWinScreen();
    ASSERT_TRUE(WaitFor([&] { return !Promo("fill").empty() && AllSlotsSettled(WinPanel()); }));
    // Two hits are one per launch for turbo. The single hit for dive means its second showing came
    // from the file cached by the first launch.
    EXPECT_EQ(server.Hits("/img/turbo.png"), 2);
    EXPECT_EQ(server.Hits("/img/dive.png"), 1);
    EXPECT_EQ(host->world().prefs().GetInt("BrivoPromoVersion_com.blorvak.turbo"), 4);
    for (int i = 0; i < 2; ++i) EXPECT_EQ(Slot(WinPanel(), i).nowState, AppInfoItem::State::Playing);
}

TEST_F(PromoTest, ABadAnswerNeverReplacesAGoodCacheAndTheDesignersDefaultComesLast) {
    // A list of one is spelled as an explicit array because a braced single value can be taken for
    // the value itself instead of a list holding it.
    Serve(nlohmann::json::array({Game("com.blorvak.turbo", 11, 1, "/img/turbo.png")}));
    ServePictures();
    Launch();
    ToWinScreen();
    ASSERT_TRUE(WaitFor([&] { return !Promo("fill").empty(); }));
    // The stored text of the good answer, kept to be compared byte for byte after each bad one.
    const std::string good = host->world().prefs().GetString("BrivoPromoJsonCache");

    struct Bad {
        const char* name;
        PromoServer::Reply reply;
    };
    // Each case fails at a different stage: the HTTP status, the parsing, the missing list, and a
    // list of the wrong type. All four must end in the same fallback to the stored list.
    for (const Bad& bad : {Bad{"server error", {500, "oops"}}, Bad{"not JSON", {200, "<html>"}},
                           Bad{"no App", {200, R"({"PackageName":"x"})"}}, Bad{"App not a list", {200, R"({"App":"x"})"}}}) {
        SCOPED_TRACE(bad.name);
        // Only the list's path is replaced; the picture stays available, and the data folder still
        // holds the list stored by the first launch.
        server.Put("/api/cross_promotion", bad.reply);
        Launch();
        ToWinScreen();
        ASSERT_TRUE(WaitFor([&] { return !Promo("fill").empty(); }));
        EXPECT_EQ(Promo("parsed")[0]["source"], "cache");
        EXPECT_EQ(host->world().prefs().GetString("BrivoPromoJsonCache"), good);
        EXPECT_EQ(Promo("fill")[0]["games"], nlohmann::json::array({"com.blorvak.turbo"}));
    }

    // No cache at all: the designer's default fills the panel.
    host->world().prefs().DeleteKey("BrivoPromoJsonCache");
    // The deletion has to reach the disk, because the next Launch drops this host and reads the
    // preferences anew. The server still gives the last bad answer, so neither it nor the cache
    // can supply a list.
    host->world().prefs().Save();
    PromoSettings withDefault;
    withDefault.PromoteDefault = nlohmann::json{{"App", nlohmann::json::array({Game("com.blorvak.dive", 13, 1, "/img/dive.png")})}}.dump();
    Launch(withDefault);
    ToWinScreen();
    ASSERT_TRUE(WaitFor([&] { return !Promo("fill").empty(); }));
    EXPECT_EQ(Promo("parsed")[0]["source"], "default");
}

TEST_F(PromoTest, EntriesWithAPackageIdThatIsNoneAreDroppedAndOnlyStoreAndWebAddressesOpen) {
    // The first two package ids contain path separators and are dropped while parsing. The other
    // three are valid ids that differ in the scheme of their link, and that is judged only when
    // the link is opened.
    Serve({Game("../../escape", 1, 1, "/img/turbo.png"), Game("com/evil", 2, 1, "/img/turbo.png"),
           Game("com.blorvak.script", 3, 1, "/img/turbo.png", 0, "javascript:alert(1)"),
           Game("com.blorvak.local", 4, 1, "/img/tower.png", 0, "file:///etc/passwd"),
           Game("com.blorvak.web", 5, 1, "/img/dive.png", 0, "http://example.com/game")});
    ServePictures();
    Launch();
    ToWinScreen();
    MoreGamePanel& panel = WinPanel();
    ASSERT_TRUE(WaitFor([&] { return !Promo("fill").empty() && AllSlotsSettled(panel); }));
    // Five entries were sent: three kept and two dropped.
    EXPECT_EQ(Promo("parsed")[0]["games"], 3);
    EXPECT_EQ(Promo("parsed")[0]["dropped"], 2);
    // This is where the first id would have landed: AppPromotion/Image/../../escape1 climbs two
    // folders, back to the data folder itself.
    EXPECT_FALSE(fs::exists(fs::path(dir.str()) / "escape1"));
    for (int i = 0; i < 3; ++i) {
        AppInfoItem& slot = Slot(panel, i);
        trace.clear();
        TapButton(*slot.button.Get());
        ASSERT_EQ(Events("open_address").size(), 1u);
        // A refused address is still traced, with opened false, so each tap yields one event
        // either way. Only the plain web link opens.
        EXPECT_EQ(Events("open_address")[0]["opened"], slot.config->PackageName == "com.blorvak.web")
            << slot.config->Url;
    }
}

TEST_F(PromoTest, DownloadsThatFailTheirChecksLeaveNothingCachedAndTheSlotFreeToTryAgain) {
    // One byte over the limit, the smallest body that has to be refused.
    server.Put("/img/big.png", {200, std::string(kMaxImageBytes + 1, 'x')});
    // Arrives with status 200 and a fitting size, so only decoding can tell that it is no picture.
    // The third failure needs no reply at all: nothing is put at none.png, so it answers 404.
    server.Put("/img/text.png", {200, "this is no picture"});
    Serve({Game("com.blorvak.missing", 1, 1, "/img/none.png"), Game("com.blorvak.big", 2, 1, "/img/big.png"),
           Game("com.blorvak.text", 3, 1, "/img/text.png")});
    Launch();
    ToWinScreen();
    MoreGamePanel& panel = WinPanel();
    ASSERT_TRUE(WaitFor([&] { return !Promo("fill").empty() && AllSlotsSettled(panel); }));
    for (int i = 0; i < 3; ++i) {
        AppInfoItem& slot = Slot(panel, i);
        EXPECT_EQ(slot.nowState, AppInfoItem::State::None) << slot.config->PackageName;
        EXPECT_FALSE(slot.gAds->activeSelf());
        EXPECT_FALSE(fs::exists(ImageCache(slot.config->PackageName, slot.config->Id)));
        // The default of -1 tells a version that was never stored from a stored 0. A version
        // written after a failed download would make the next launch look for a file that isn't
        // there.
        EXPECT_EQ(host->world().prefs().GetInt("BrivoPromoVersion_" + slot.config->PackageName, -1), -1);
    }
}

TEST_F(PromoTest, AVideoStreamsThenCachesAndOneWithoutAddressOrStreamReturnsToNoneAfterItsTimeLimit) {
    server.Put("/vid/run.mp4", {200, std::string(5000, 'v')});
    // Three fates: a video that downloads, an image entry with no address, and a video whose path
    // answers 404.
    Serve({Game("com.blorvak.video", 1, 2, "/vid/run.mp4", 2), Game("com.blorvak.empty", 2, 1, "", 0),
           Game("com.blorvak.gone", 3, 1, "/vid/none.mp4", 2)});
    PromoSettings promo;
    // A short limit keeps the number of frames to step small.
    promo.loadingLimitSeconds = 3;
    Launch(promo);
    ToWinScreen();
    MoreGamePanel& panel = WinPanel();
    ASSERT_TRUE(WaitFor([&] { return !Promo("fill").empty(); }));
    // Finds the slot by package because its position isn't fixed. Slots without a config are
    // passed over, and a package shown nowhere throws, which ends the test with a failure instead
    // of returning a dangling reference.
    auto slotOf = [&](const std::string& package) -> AppInfoItem& {
        for (auto& s : panel.listGames)
            if (s->config && s->config->PackageName == package) return *s.Get();
        throw std::runtime_error("no slot for " + package);
    };
    // Waits for the stored version and not for Playing, since a streaming video can play before
    // its file is complete, and the file is read two lines on.
    ASSERT_TRUE(WaitFor([&] { return host->world().prefs().GetInt("BrivoPromoVersion_com.blorvak.video") == 2; }));
    EXPECT_EQ(slotOf("com.blorvak.video").nowState, AppInfoItem::State::Playing);
    // Videos are cached under the package with .mp4 and, unlike images, without the id. The size
    // must match the 5000 bytes served.
    EXPECT_EQ(ReadAll(fs::path(dir.str()) / "AppPromotion/Video/com.blorvak.video.mp4").size(), 5000u);
    // Neither the missing address nor the 404 ends the loading by itself; both slots hold on until
    // the time limit.
    EXPECT_EQ(slotOf("com.blorvak.empty").nowState, AppInfoItem::State::Loading);
    EXPECT_EQ(slotOf("com.blorvak.gone").nowState, AppInfoItem::State::Loading);

    // At 60 frames a second the limit is 180 frames, and the two extra ones carry the slots past
    // it.
    Frames(60 * 3 + 2);  // the time limit runs on real time: 3 s of frames headless
    EXPECT_EQ(slotOf("com.blorvak.empty").nowState, AppInfoItem::State::None);
    EXPECT_EQ(slotOf("com.blorvak.gone").nowState, AppInfoItem::State::None);
    int limits = 0;
    // Adds 1 for each event whose reason is the time limit. Events that carry no "why" count as 0
    // through the default.
    for (const auto& e : Events("promo_slot")) limits += e.value("why", "") == "time_limit";
    // One for each of the two stuck slots, so the video that played was not cut off by the limit.
    EXPECT_EQ(limits, 2);

    // A tap on the video slot names its creative kind.
    trace.clear();
    TapButton(*slotOf("com.blorvak.video").button.Get());
    ASSERT_EQ(Events("open_address").size(), 1u);
    EXPECT_EQ(Events("open_address")[0]["address"],
              "market://details?id=com.blorvak.video&c=com.blorvak&af_adset=EndGame_SceneLevel&af_ad=Video");
}

TEST_F(PromoTest, InstalledGamesAreLeftOutAndTheSlotsReshuffleOnRealTimeEvenWithoutAUsableInterval) {
    Serve({Game("com.blorvak.turbo", 11, 1, "/img/turbo.png"), Game("com.blorvak.tower", 12, 1, "/img/tower.png"),
           Game("com.blorvak.dive", 13, 1, "/img/dive.png", 1)});
    ServePictures();
    PromoSettings promo;
    // Tower counts as installed on the device, which leaves two of the three served games for the
    // panel.
    promo.installedPackages = {"com.blorvak.tower"};
    promo.timeToLoadPromo = 0;  // refused: the panel reshuffles at its default pace, not every frame
    Launch(promo);
    ToWinScreen();
    MoreGamePanel& panel = WinPanel();
    ASSERT_TRUE(WaitFor([&] { return !Promo("fill").empty() && AllSlotsSettled(panel); }));
    const auto games = Promo("fill")[0]["games"];
    EXPECT_EQ(games.size(), 2u);
    EXPECT_EQ(std::count(games.begin(), games.end(), "com.blorvak.tower"), 0);
    EXPECT_FALSE(Slot(panel, 2).gameObject().activeSelf());
    // The Gif creative fills its texts and shows nothing.
    for (auto& s : panel.listGames)
        if (s->config && s->config->Type == CreativeType::Gif) {
            // None is the resting state of a Gif slot here, not the result of a failure, so the
            // wait above must not insist on Playing.
            EXPECT_EQ(s->nowState, AppInfoItem::State::None);
            EXPECT_FALSE(s->Icon->gameObject().activeSelf());
        }
    Frames(60 * 2);
    // The 120 frames just stepped would have added fills by the dozen if the interval of 0 had
    // been used as it is.
    EXPECT_EQ(Promo("fill").size(), 1u);
    // Together with the two seconds above, more than one default interval has now passed since the
    // first fill, so exactly one more is expected. The trace isn't cleared in between, and the
    // count includes both.
    Frames(static_cast<int>(60 * MoreGamePanel::kDefaultTimeToLoadPromo));
    EXPECT_EQ(Promo("fill").size(), 2u);
}

TEST_F(PromoTest, HeadlessTheLocalPromotionFolderFillsTheWinAndLoseScreensAndOfflineTheCacheDoes) {
    Launch({}, /*realServer=*/false);
    ToWinScreen();
    // Stepping frames is enough here: no real server has to answer, so no wall-clock time needs to
    // pass.
    ASSERT_TRUE(FramesUntil([&] { return !Promo("fill").empty() && AllSlotsSettled(WinPanel()); }));
    // A list read from the local folder goes through the same path as a downloaded one and is
    // reported under the same source.
    EXPECT_EQ(Promo("parsed")[0]["source"], "server");
    for (int i = 0; i < 3; ++i) EXPECT_EQ(Slot(WinPanel(), i).nowState, AppInfoItem::State::Playing);
    // The local folder answers every slot in the same frame; the pictures are still decoded one a frame,
    // so that no frame of the win screen pays for all of them.
    std::set<std::string> images;
    for (int i = 0; i < 3; ++i)
        if (Slot(WinPanel(), i).config->Type == CreativeType::Image) images.insert(Slot(WinPanel(), i).config->PackageName);
    // With fewer than two images the check of the decode frames below would hold whatever the
    // panel did.
    ASSERT_GE(images.size(), 2u);
    std::set<std::int64_t> decodeFrames;
    // Collects the frame in which each image slot began to play. Being a set, it merges equal
    // frames: two images decoded in frames 40 and 41 leave two entries, both in frame 40 only one.
    for (const auto& e : Events("promo_slot"))
        if (e["state"] == "Playing" && images.count(e["package"].get<std::string>())) decodeFrames.insert(e["frame"].get<std::int64_t>());
    EXPECT_EQ(decodeFrames.size(), images.size());

    // Offline at the next launch: the stored list fills the lose screen's panel.
    Launch({}, false);
    // Switched off before the level is lost, so that the lose screen's panel already finds no
    // network when it fills. The list stored by the first launch is still in the same data folder.
    host->SetOnline(false);
    LoseLevel();
    ASSERT_TRUE(FramesUntil([&] { return ui().uiLose->IsShow(); }));
    ASSERT_TRUE(FramesUntil([&] { return !Promo("fill").empty(); }));
    EXPECT_EQ(Promo("fallback")[0]["why"], "offline");
    EXPECT_EQ(Promo("parsed")[0]["source"], "cache");
}

// The simulated banner covers the bottom of the screen on the end screens: the panel's slots, names and
// descriptions stand above it, and no button of the screen lies over the panel.
TEST_F(PromoTest, TheEndScreensPanelStandsAboveTheBannerAndClearOfTheScreensButtons) {
    Launch({}, /*realServer=*/false);
    const engine::Vector2 screen = host->world().input().screenSize();
    // The banner's height is a fixed share of the screen's width, and y grows upwards from the
    // bottom, so this height is also the y of its top edge.
    const float bannerTop = screen.x * kBannerHeightPerWidth;
    auto rectOf = [](engine::GameObject& obj) { return obj.GetComponent<engine::RectTransform>()->ComputeRect(); };
    // The comparisons are strict, so rectangles that only touch don't overlap: one ending at x 100
    // and another starting at 100 are clear of each other.
    auto overlap = [](const engine::Rect& a, const engine::Rect& b) {
        return a.xMin() < b.xMax() && b.xMin() < a.xMax() && a.yMin() < b.yMax() && b.yMin() < a.yMax();
    };
    for (engine::GameObject* end : {&ui().uiWin->gameObject(), &ui().uiLose->gameObject()}) {
        SCOPED_TRACE(end->name());
        engine::Transform* panelAt = end->transform().Find("MoreGamePanel");
        ASSERT_NE(panelAt, nullptr);
        const engine::Rect panel = rectOf(panelAt->gameObject());
        EXPECT_GE(panel.yMin(), bannerTop);
        for (auto& slot : panelAt->gameObject().GetComponent<MoreGamePanel>()->listGames) {
            EXPECT_GE(rectOf(slot->gameObject()).yMin(), bannerTop) << slot->gameObject().name();
            // The description has a rectangle of its own that may reach below the slot's, so the
            // slot standing clear of the banner doesn't settle it.
            EXPECT_GE(rectOf(slot->Des->gameObject()).yMin(), bannerTop) << slot->gameObject().name();
        }
        std::vector<engine::Button*> buttons;
        end->GetComponentsInChildren<engine::Button>(buttons, true);
        for (engine::Button* button : buttons) {
            // The slots' own buttons lie inside the panel by design and would always overlap it.
            if (button->gameObject().transform().IsChildOf(*panelAt)) continue;
            EXPECT_FALSE(overlap(rectOf(button->gameObject()), panel)) << button->gameObject().name();
        }
    }
}

TEST(PromoCacheTest, NamesThatWouldLeaveTheCacheFolderHaveNoPath) {
    const PromoCache cache("/data");
    // The id follows the package directly, so com.game with id 7 becomes com.game7. Comparing with
    // an optional also requires that a path was returned at all.
    EXPECT_EQ(cache.ImagePath("com.game", 7), std::optional<std::string>("/data/AppPromotion/Image/com.game7"));
    EXPECT_EQ(cache.VideoPath("com.game"), std::optional<std::string>("/data/AppPromotion/Video/com.game.mp4"));
    EXPECT_FALSE(cache.ImagePath("../x", 1));
    // Starts with an ordinary name and climbs only further in, so a check of the first characters
    // alone would let it through.
    EXPECT_FALSE(cache.ImagePath("a/../../b", 1));
    EXPECT_FALSE(cache.VideoPath("../../etc/passwd"));
    EXPECT_FALSE(PromoCache("").ImagePath("com.game", 1)) << "no data folder, no cache";
}

}  // namespace
}  // namespace vexaroo
