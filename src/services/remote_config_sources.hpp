#pragma once
// Where the remote configuration's published values come from: a JSON document (an object of key ->
// value) in a file of the data folder, the designer's default file, or an address fetched over the network.
#include <memory>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "services/remote_config_service.hpp"

namespace engine {
class World;
}

namespace vexaroo {

inline constexpr const char* kRemoteConfigFileName = "remote_config.json";
// Preference key of the address to fetch the document from, when the host gives none.
inline constexpr const char* kRemoteConfigUrlKey = "remote_config.url";

// Strings stay as they are, booleans read "true"/"false", numbers as JSON writes them, null as "", and
// arrays or objects as their JSON text. Anything but an object is an error.
RemoteConfigLoad ParseConfigDocument(std::string_view text);

// Reads the first of the files that holds a valid document, on a worker thread (never blocking a frame);
// a file that is missing or broken is skipped for the next one.
class JsonFileConfigSource : public IRemoteConfigSource {
public:
    JsonFileConfigSource(engine::World& world, std::vector<std::string> paths);
    ~JsonFileConfigSource() override;
    JsonFileConfigSource(const JsonFileConfigSource&) = delete;
    JsonFileConfigSource& operator=(const JsonFileConfigSource&) = delete;

    void Load(std::function<void(RemoteConfigLoad)> onDone) override;
    const std::vector<std::string>& paths() const { return paths_; }

    // The reading itself, for any thread.
    static RemoteConfigLoad ReadFirst(const std::vector<std::string>& paths);

private:
    engine::World& world_;
    std::vector<std::string> paths_;
    std::shared_ptr<char> alive_ = std::make_shared<char>();
    std::vector<std::thread> workers_;
};

// GETs the document with the world's network; the answer comes on the main thread.
class HttpConfigSource : public IRemoteConfigSource {
public:
    HttpConfigSource(engine::World& world, std::string url) : world_(world), url_(std::move(url)) {}
    ~HttpConfigSource() override;
    void Load(std::function<void(RemoteConfigLoad)> onDone) override;
    const std::string& url() const { return url_; }

private:
    engine::World& world_;
    std::string url_;
    std::shared_ptr<char> alive_ = std::make_shared<char>();
};

struct RemoteConfigLocations {
    std::string dataDir;       // the player's data folder: "<dataDir>/remote_config.json" wins
    std::string designerFile;  // the designer's default document shipped with the game
    std::string url;           // when set (or stored under kRemoteConfigUrlKey), fetched instead of files
};

// The source the host should use: the address when there is one, else the two files in order.
std::unique_ptr<IRemoteConfigSource> MakeRemoteConfigSource(engine::World& world,
                                                            const RemoteConfigLocations& where);

}  // namespace vexaroo
