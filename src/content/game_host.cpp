#include "content/game_host.hpp"

#include <filesystem>

#include "content/game_content.hpp"
#include "content/script_player.hpp"
#include "foundation/date_time.hpp"
#include "content/scene_list.hpp"
#include "engine/core/log.hpp"
#include "engine/core/random.hpp"
#include "engine/input/input.hpp"
#include "engine/input/scripted_input.hpp"
#include "engine/net/fake_network.hpp"
#include "engine/net/network.hpp"
#include "engine/prefs/folder_lock.hpp"
#include "engine/prefs/prefs_location.hpp"
#include "engine/prefs/sqlite_pref_store.hpp"
#include "game/game_manager.hpp"
#include "game/trace.hpp"
#include "services/analytics_service.hpp"
#include "services/analytics_store.hpp"
#include "services/brivo_remote_config.hpp"
#include "services/promo/more_game_panel.hpp"
#include "engine/ui/runtime_pictures.hpp"
#include "services/notifications/desktop_notifications.hpp"
#include "services/remote_config_service.hpp"
#include "services/remote_config_sources.hpp"

namespace vexaroo {

namespace {

// The trace says what has reached the file, after it has: a check from outside (a session killed at a
// random moment) compares it with what the file holds. Keys and text that are not plain ASCII are
// named without their value.
void TraceSaved(std::string_view key, const engine::MemoryPrefStore::Value* value) {
    if (!Trace::Enabled()) return;
    auto plain = [](std::string_view s) {
        for (const char c : s)
            if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) >= 0x7f) return false;
        return true;
    };
    if (!plain(key)) return;
    nlohmann::json fields = {{"key", key}};
    if (!value) fields["deleted"] = true;
    else if (const int* i = std::get_if<int>(value)) fields["value"] = *i;
    else if (const float* f = std::get_if<float>(value)) fields["value"] = *f;
    else if (plain(std::get<std::string>(*value))) fields["value"] = std::get<std::string>(*value);
    Trace::Event("saved", std::move(fields));
}

}  // namespace

std::string DefaultSavedDataDir() {
    return std::filesystem::path(engine::PrefsPathFromEnvironment()).parent_path().string();
}

struct GameHost::Services {
    std::unique_ptr<RecordingAnalyticsService> analytics;
    std::unique_ptr<RemoteConfigService> remoteConfig;
    std::unique_ptr<DesktopNotifications> notifications;
    bool logWasEnabled = true;
};

std::unique_ptr<GameHost> GameHost::Create(const HostOptions& options, std::string& error) {
    ContentErrors errors;
    const std::string contentDir = options.contentDir.empty() ? DefaultDataDir() : options.contentDir;
    std::shared_ptr<GameContent> content = LoadGameContent(contentDir, errors);
    if (!content) {
        error = errors.first().ToString();
        if (errors.size() > 1) error += " (and " + std::to_string(errors.size() - 1) + " more)";
        return nullptr;
    }
    std::unique_ptr<engine::FolderLock> lock;
    if (!options.memoryPrefs) {
        const std::string dataDir = options.dataDir.empty() ? DefaultSavedDataDir() : options.dataDir;
        lock = std::make_unique<engine::FolderLock>(engine::FolderLock::Acquire(dataDir));
        if (lock->state() == engine::FolderLock::State::Busy) {
            error = "another copy of " + lock->message() + "; close it first, or give this one a folder of its own (--data-dir)";
            return nullptr;
        }
        // No lock file in a read-only folder: nothing can be written there, so nothing can be overwritten.
        if (lock->state() == engine::FolderLock::State::Unavailable) engine::Log::Warning("host: " + lock->message());
    }
    content->interactiveAdverts = options.window;
    content->startup = options.startup;
    content->promo = options.promo;
    if (content->promo.serverAddress.empty())
        content->promo.serverAddress = "file://" + std::filesystem::absolute(content->dataDir).lexically_normal().string() + "/promo";
    if (options.adverts) options.adverts(content->ads.network);
    if (options.interstitialMinSeconds) content->ads.interstitialMinSeconds = *options.interstitialMinSeconds;
    return std::unique_ptr<GameHost>(new GameHost(options, std::move(content), std::move(lock)));
}

GameHost::GameHost(const HostOptions& options, std::shared_ptr<GameContent> content,
                   std::unique_ptr<engine::FolderLock> lock)
    : options_(options),
      lock_(std::move(lock)),
      content_(std::move(content)),
      world_(std::make_unique<engine::World>()),
      driver_(*world_, options.frameTime),
      services_(std::make_unique<Services>()) {
    engine::World& w = *world_;
    services_->logWasEnabled = engine::Log::Enabled();
    MoreGamePanel::ResetRun();         // and asks the promotion server afresh
    engine::RuntimePictures::Clear();
    if (!options.memoryPrefs) content_->promo.cacheDir = options.dataDir.empty() ? DefaultSavedDataDir() : options.dataDir;
    if (options.seed) engine::Random::InitState(*options.seed);
    dataDir_ = options.dataDir.empty() ? DefaultSavedDataDir() : options.dataDir;

    if (options.memoryPrefs)
        w.SetPrefs(std::make_unique<engine::MemoryPrefStore>());
    else {
        auto store = std::make_unique<engine::SqlitePrefStore>(
            (std::filesystem::path(dataDir_) / engine::kPrefsFileName).string());
        if (options.traceSaves) store->SetCommitListener(&TraceSaved);
        w.SetPrefs(std::move(store));
    }

    std::unique_ptr<engine::INetwork> systemNetwork;
    if (options.network == NetworkMode::System && options.systemNetwork) systemNetwork = options.systemNetwork(w);
    if (systemNetwork) {
        w.SetNetwork(std::move(systemNetwork));
    } else {
        auto fake = std::make_unique<engine::FakeNetwork>(w);
        fake->SetReachability(options.network == NetworkMode::On ? engine::Reachability::ViaLocalArea
                                                                 : engine::Reachability::NotReachable);
        fakeNetwork_ = fake.get();
        w.SetNetwork(std::move(fake));
    }
    script_ = &w.input().EmplaceSource<ScriptPlayer>(w);
    input_ = &script_->scripted();
    if (options.nowSerialSeconds) {
        // The clock starts where asked and runs with the frames (as fast as they go, headless).
        SetNowFunction([world = world_.get(), start = *options.nowSerialSeconds] {
            return FromSerialSeconds(start + static_cast<std::int64_t>(world->time().unscaledTime()));
        });
    }

    // Services before the scenes: the game's objects look them up when they wake.
    const std::string analyticsPath = options.memoryPrefs ? std::string(":memory:") : (std::filesystem::path(dataDir_) / "analytics.sqlite3").string();
    services_->analytics = std::make_unique<RecordingAnalyticsService>(analyticsPath);
    BindAnalyticsService(services_->analytics.get());
    services_->remoteConfig = std::make_unique<RemoteConfigService>(
        w, w.prefs(),
        MakeRemoteConfigSource(w, {options.memoryPrefs ? std::string() : dataDir_,
                                   (std::filesystem::path(content_->dataDir) / "remote_config.json").string(), ""}));
    BrivoRemoteConfig::Bind(services_->remoteConfig.get());
    services_->notifications = std::make_unique<DesktopNotifications>(
        options.memoryPrefs ? std::string() : (std::filesystem::path(dataDir_) / kNotificationsFileName).string());
    BindNotificationService(services_->notifications.get());

    w.SetBuildList(BuildSceneList(content_));
}

GameHost::~GameHost() {
    BrivoRemoteConfig::Bind(nullptr);
    BindNotificationService(nullptr);
    BindAnalyticsService(nullptr);
    // The services hold the world's store and post into it: they go first. The world's teardown runs no
    // game callbacks, so nothing calls them afterwards.
    const bool logWasEnabled = services_->logWasEnabled;
    services_.reset();
    world_.reset();
    if (options_.nowSerialSeconds) SetNowFunction({});
    engine::Log::SetEnabled(logWasEnabled);
}

void GameHost::Boot() {
    // The splash in the master scene settles consent and starts the advertising.
    world_->LoadScene(0);
    // The game manager switched the log off as it woke; hosts that print diagnostics turn it back on.
    if (options_.keepLog) engine::Log::SetEnabled(true);
}

GameManager* GameHost::gameManager() const { return GameManager::Instance(); }

void GameHost::SetForeground(bool foreground) {
    world_->SetApplicationPaused(!foreground);
}

void GameHost::SetOnline(bool online) {
    if (fakeNetwork_)
        fakeNetwork_->SetReachability(online ? engine::Reachability::ViaLocalArea : engine::Reachability::NotReachable);
}

}  // namespace vexaroo
