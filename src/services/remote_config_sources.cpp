/*
 * Turns a published JSON document into flat string values, fetching it from disk or over the
 * network. MakeRemoteConfigSource picks the source, Load obtains the text, ParseConfigDocument
 * converts it, and the callback receives either values or an error text. Files are read on a
 * worker thread that posts its result to the world, while the HTTP path parses inside the
 * network's response callback. Both sources own an alive_ token, and pending work carries a weak
 * copy of it, so an answer for a destroyed source is dropped.
 */
#include "services/remote_config_sources.hpp"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/core/world.hpp"
#include "engine/net/network.hpp"
#include "engine/prefs/pref_store.hpp"
#include "foundation/json_fields.hpp"

namespace vexaroo {

RemoteConfigLoad ParseConfigDocument(std::string_view text) {
    // Nesting is bounded before anything walks the answer: a server's deeply nested value would
    // otherwise overflow the stack on every launch that reads it.
    DataFaults faults;
    const std::optional<nlohmann::json> parsed = ParseJsonDocument(text, "remote config", faults);
    if (!parsed) return {std::nullopt, faults.first().value + ": " + faults.first().rule};
    const nlohmann::json& doc = *parsed;
    if (!doc.is_object()) return {std::nullopt, "the document is not an object of key -> value"};
    ConfigValues values;
    for (const auto& [key, value] : doc.items()) {
        // Strings need their own branch because dump() would keep the JSON quotes. For example,
        // {"a":"x","b":3,"c":null,"d":[1,2]} yields x, 3, an empty string and [1,2].
        if (value.is_string())
            values.emplace(key, value.get<std::string>());
        else if (value.is_null())
            values.emplace(key, std::string());
        else
            values.emplace(key, value.dump());  // booleans, numbers, arrays, objects
    }
    return {std::move(values), {}};
}

JsonFileConfigSource::JsonFileConfigSource(engine::World& world, std::vector<std::string> paths)
    : world_(world), paths_(std::move(paths)) {}

JsonFileConfigSource::~JsonFileConfigSource() {
    // Dropping the token first makes readers that finish from here on skip the post, and posts
    // already queued do nothing. The joins are still required, since destroying a joinable
    // std::thread terminates the program.
    alive_.reset();
    for (std::thread& t : workers_)
        if (t.joinable()) t.join();
}

// Uses no instance state, so the worker can run it on its own copy of the paths. Problems pile up
// as "a.json: not found; b.json: unreadable" and are returned only when no file yields values.
RemoteConfigLoad JsonFileConfigSource::ReadFirst(const std::vector<std::string>& paths) {
    std::string problems;
    for (const std::string& path : paths) {
        if (path.empty()) continue;
        // With the error_code overload a filesystem error counts as "not found" instead of
        // throwing, which on the worker thread would end the program.
        std::error_code ec;
        if (!std::filesystem::is_regular_file(path, ec)) {
            problems += (problems.empty() ? "" : "; ") + path + ": not found";
            continue;
        }
        std::ifstream in(path, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        if (!in) {
            problems += (problems.empty() ? "" : "; ") + path + ": unreadable";
            continue;
        }
        RemoteConfigLoad load = ParseConfigDocument(text.str());
        if (load.values) return load;
        problems += (problems.empty() ? "" : "; ") + path + ": " + load.error;
    }
    return {std::nullopt, problems.empty() ? "no remote config file given" : problems};
}

void JsonFileConfigSource::Load(std::function<void(RemoteConfigLoad)> onDone) {
    // Finished readers are reaped here so a long session keeps at most a few threads around.
    workers_.emplace_back([world = &world_, alive = std::weak_ptr<char>(alive_), paths = paths_,
                           onDone = std::move(onDone)]() mutable {
        RemoteConfigLoad load = ReadFirst(paths);
        if (alive.expired()) return;
        world->Post([alive, onDone = std::move(onDone), load = std::move(load)]() mutable {
            // Checked again because the source may have been destroyed between the post and this
            // call.
            if (alive.expired()) return;
            if (onDone) onDone(std::move(load));
        });
    });
    // The fifth entry triggers this, leaving four. The join waits if the oldest reader is still
    // busy.
    if (workers_.size() > 4) {
        workers_.front().join();
        workers_.erase(workers_.begin());
    }
}

HttpConfigSource::~HttpConfigSource() = default;

void HttpConfigSource::Load(std::function<void(RemoteConfigLoad)> onDone) {
    world_.network().HttpGet(url_, [alive = std::weak_ptr<char>(alive_), url = url_,
                                    onDone = std::move(onDone)](engine::HttpResponse response) {
        if (alive.expired() || !onDone) return;
        if (!response.ok()) {
            // The network's own error text takes precedence over the status, so a 404 with an
            // empty error reads "<url>: HTTP 404".
            onDone({std::nullopt, url + ": " +
                                      (response.error.empty() ? "HTTP " + std::to_string(response.status)
                                                              : response.error)});
            return;
        }
        RemoteConfigLoad load = ParseConfigDocument(response.body);
        if (!load.values) load.error = url + ": " + load.error;
        onDone(std::move(load));
    });
}

std::unique_ptr<IRemoteConfigSource> MakeRemoteConfigSource(engine::World& world,
                                                            const RemoteConfigLocations& where) {
    std::string url = where.url;
    // The host's address beats the stored preference, and either one rules out the files
    // altogether.
    if (url.empty()) url = world.prefs().GetString(kRemoteConfigUrlKey);
    if (!url.empty()) return std::make_unique<HttpConfigSource>(world, std::move(url));
    std::vector<std::string> paths;
    if (!where.dataDir.empty())
        paths.push_back((std::filesystem::path(where.dataDir) / kRemoteConfigFileName).string());
    // Order is priority, as ReadFirst stops at the first valid document. With neither location set
    // the list is empty and Load reports that no file was given.
    if (!where.designerFile.empty()) paths.push_back(where.designerFile);
    return std::make_unique<JsonFileConfigSource>(world, std::move(paths));
}

}  // namespace vexaroo
