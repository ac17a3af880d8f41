#pragma once
// Boots the game in a world: saved data, network, designer data, the scene list and the master scene.
// The executable runs one; tests run one per case and drive it frame by frame with scripted input.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/frame_driver.hpp"
#include "engine/core/world.hpp"
#include "engine/net/network.hpp"
#include "services/promo/promo_settings.hpp"
#include "services/startup/startup_settings.hpp"

namespace engine {
class FolderLock;
class ScriptedInput;
class FakeNetwork;
}  // namespace engine

namespace vexaroo {

struct GameContent;
struct SimAdNetworkSettings;
class GameManager;
class ScriptPlayer;

enum class NetworkMode { On, Off, System };

struct HostOptions {
    std::string dataDir;     // saved data, analytics, caches; empty: the user's data folder
    std::string contentDir;  // designer data; empty: the game's own data folder
    std::optional<std::uint32_t> seed;
    NetworkMode network = NetworkMode::On;
    bool memoryPrefs = false;  // keep saved data in memory only (tests that need no file)
    bool traceSaves = false;   // a "saved" trace event for each change that reached the preference file
    float frameTime = 1.0f / 60.0f;
    bool keepLog = false;  // leave the engine log on (the game switches it off at start)
    bool window = false;   // a player looks at a window: adverts wait for their close button
    // The splash's pace and the consent service's answers. Hosts start fast unless they ask for the
    // designed splash; the game's command line does, unless --fast-start is given.
    StartupSettings startup{.fastStart = true, .consent = {}};
    // The wall clock at the first frame, "yyyy-MM-dd HH:mm:ss" as the command line reads it; it then
    // advances with the frames' real time. Empty: the system clock.
    std::optional<std::int64_t> nowSerialSeconds;
    // The cross-promotion: its server (empty: the local promotion folder of the designer data,
    // file://<content>/promo) and the packages counted as installed. The cache goes in the data folder.
    PromoSettings promo;
    // Changes this run's advert network from the designer's (data/ads.json): fill, show times, how rewards
    // are reported. Runs once, before the master scene is built.
    std::function<void(SimAdNetworkSettings&)> adverts;
    // This run's least time between two interstitials instead of the designer's (0: no spacing).
    std::optional<float> interstitialMinSeconds;
    // Makes the system's network when `network` is System (the executable loads it from a module);
    // without one, or when it makes none, the run is offline.
    std::function<std::unique_ptr<engine::INetwork>(engine::World&)> systemNetwork;
};

class GameHost {
public:
    // Null with a one-line reason in error when the designer data or the options are bad, or when another
    // copy of the game runs on the same data folder (the host holds the folder's lock while it lives).
    static std::unique_ptr<GameHost> Create(const HostOptions& options, std::string& error);
    ~GameHost();

    // Loads the master scene; the game manager loads the first level on its first frame.
    void Boot();

    engine::World& world() { return *world_; }
    engine::FrameDriver& driver() { return driver_; }
    GameContent& content() { return *content_; }
    const HostOptions& options() const { return options_; }
    GameManager* gameManager() const;
    // Scripted touches and keys, read by the engine at the start of each frame.
    engine::ScriptedInput& input() { return *input_; }
    // The host's input source: plays an input script (content/input_script.hpp) when given one.
    ScriptPlayer& script() { return *script_; }
    // With the network On or Off: what reachability reports from now on.
    void SetOnline(bool online);
    // The game leaves (false) or regains (true) the foreground: a window losing or regaining focus.
    void SetForeground(bool foreground);
    std::string savedDataDir() const { return dataDir_; }

private:
    GameHost(const HostOptions& options, std::shared_ptr<GameContent> content,
             std::unique_ptr<engine::FolderLock> lock);

    HostOptions options_;
    std::unique_ptr<engine::FolderLock> lock_;  // outlives the world and so the store
    std::shared_ptr<GameContent> content_;
    std::unique_ptr<engine::World> world_;
    engine::FrameDriver driver_;
    engine::ScriptedInput* input_ = nullptr;
    ScriptPlayer* script_ = nullptr;
    engine::FakeNetwork* fakeNetwork_ = nullptr;
    std::string dataDir_;
    struct Services;
    std::unique_ptr<Services> services_;
};

// The folder for saved data when none is given: where the preference file lives.
std::string DefaultSavedDataDir();

}  // namespace vexaroo
