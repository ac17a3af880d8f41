/*
 * Turns the JSON clip table into a SoundTable. A reader registers the listed clips and keeps them
 * by name, then resolves the sound fields and the dedicated players against those names, noting a
 * fault and going on wherever an entry is bad. Text and file loads differ only in how they get the
 * document; both end in Finish, which turns the collected faults into logged messages.
 * LoadSoundTableInto passes the result on to a manager.
 */
#include "audio/sound_table_loader.hpp"

#include <unordered_map>

#include <nlohmann/json.hpp>

#include "audio/sound_manager.hpp"
#include "engine/core/log.hpp"
#include "foundation/json_fields.hpp"

namespace vexaroo {
namespace {

using nlohmann::json;

constexpr std::string_view kNamesAClip = "every table entry must name a clip listed under \"clips\"";
// Track 0 plays in the lobby, 1 and 2 in the race; the race asks for both.
constexpr std::size_t kMinMusicTracks = 3;

// Far more clips than the game has sounds, and still a table a designer can read.
constexpr std::size_t kMaxClips = 1000;
// The rule texts in ReadClips spell out 1000 and 3600, so a change to either limit has to be made
// there too.
constexpr double kMaxClipSeconds = 3600;

// Reads one document. It keeps references to the library and the result, so both must outlive it.
class TableReader {
public:
    TableReader(std::string_view file, engine::ClipLibrary& library, SoundTableLoad& out)
        : read_(std::string(file), out.faults), library_(library), out_(out) {}

    void Read(const json& root) {
        if (!root.is_object()) return Fault("(file)", Shown(root), "the clip table must be one JSON object");
        // The clips must come first, because the other two sections look names up in clips_. A
        // faulty "clips" does not stop them: each name they then look up adds a fault of its own.
        ReadClips(root);
        ReadSoundData(root);
        ReadPlayers(root);
    }

    // Returns nothing, so "return Fault(...)" reports and leaves a void method in one statement.
    void Fault(std::string_view field, std::string_view value, std::string_view rule) {
        read_.Fault(field, std::string(value), rule);
    }

    static std::string Shown(const json& value) { return ShownValue(value); }

private:
    void ReadClips(const json& root) {
        auto it = root.find("clips");
        // Too long a list is refused whole: with 1001 entries the fault shows "1001 clips" and no
        // clip is registered.
        if (it == root.end() || !it->is_array() || it->size() > kMaxClips)
            return Fault("clips", it == root.end() ? "missing" : it->is_array() ? std::to_string(it->size()) + " clips" : Shown(*it),
                         "the table must list its clips as an array of at most 1000 {\"name\", \"length\"}");
        for (std::size_t i = 0; i < it->size(); ++i) {
            const json& entry = (*it)[i];
            const std::string at = "clips[" + std::to_string(i) + "]";
            if (!entry.is_object()) {
                Fault(at, Shown(entry), "a clip is an object with a \"name\" and a \"length\"");
                continue;
            }
            auto name = entry.find("name");
            // The order of the tests matters: get_ref throws on a value that is not a string, and
            // the short circuit keeps that a fault instead of an exception.
            if (name == entry.end() || !name->is_string() || name->get_ref<const std::string&>().empty() ||
                name->get_ref<const std::string&>().size() > 200) {
                Fault(at + ".name", name == entry.end() ? "missing" : Shown(*name),
                      "a clip needs a non-empty name of at most 200 characters");
                continue;
            }
            const std::string& clipName = name->get_ref<const std::string&>();
            auto length = entry.find("length");
            // As with the name, the type is tested before the value is taken. A length of 0 is
            // refused, 3600 is still accepted.
            if (length == entry.end() || !length->is_number() || !(length->get<double>() > 0) ||
                length->get<double>() > kMaxClipSeconds) {
                Fault(at + ".length", length == entry.end() ? "missing" : Shown(*length),
                      "a clip needs a length in seconds above 0 and at most 3600");
                continue;
            }
            // The first entry of a name wins: after "coin" with 0.2, a second "coin" with 0.5 is
            // faulted and never reaches the library. A name the library holds from elsewhere is no
            // duplicate here.
            if (clips_.count(clipName)) {
                Fault(at + ".name", Shown(*name), "clip names must be unique");
                continue;
            }
            // Registered at once, so the clip stays in the library even if no later entry uses it.
            clips_[clipName] = library_.Add(clipName, length->get<float>());
        }
    }

    // A clip named by a table entry; null (and one fault) when the entry is missing or names nothing.
    engine::AudioClipPtr Reference(const json* value, const std::string& field) {
        if (!value) {
            Fault(field, "missing", kNamesAClip);
            return nullptr;
        }
        if (!value->is_string()) {
            Fault(field, Shown(*value), kNamesAClip);
            return nullptr;
        }
        auto found = clips_.find(value->get_ref<const std::string&>());
        if (found == clips_.end()) {
            Fault(field, Shown(*value), kNamesAClip);
            return nullptr;
        }
        return found->second;
    }

    // Null means the key is absent. A key that holds a JSON null gives a pointer to that value
    // instead, so it is reported by its value and not as "missing". The pointer leads into the
    // document and is good only while that lives.
    static const json* Member(const json& object, std::string_view key) {
        auto it = object.find(key);
        return it == object.end() ? nullptr : &*it;
    }

    std::vector<engine::AudioClipPtr> ReferenceList(const json* value, const std::string& field, std::size_t least,
                                                    std::string_view rule) {
        std::vector<engine::AudioClipPtr> list;
        if (!value || !value->is_array() || value->size() < least) {
            std::string shown = !value ? "missing"
                                : value->is_array() ? std::to_string(value->size()) + " clips"
                                                    : Shown(*value);
            Fault(field, shown, rule);
            // A list that is merely short is faulted but still read: two music tracks give one
            // fault and two usable clips.
            if (!value || !value->is_array()) return list;
        }
        // An entry that does not resolve has been faulted by Reference and is left out, so the
        // list never holds a null clip.
        for (std::size_t i = 0; i < value->size(); ++i)
            if (auto clip = Reference(&(*value)[i], field + "[" + std::to_string(i) + "]")) list.push_back(clip);
        return list;
    }

    // Checks the section in both directions: first from the known fields to the keys, which finds
    // what is missing, then from the keys to the fields, which finds what is unknown.
    void ReadSoundData(const json& root) {
        const json* table = Member(root, "soundData");
        if (!table || !table->is_object())
            return Fault("soundData", table ? Shown(*table) : "missing",
                         "the table must name the clip of every sound under \"soundData\"");
        SoundData& data = out_.table.soundData;
        struct Single {
            std::string_view key;
            engine::AudioClipPtr SoundData::*field;
        };
        // A new single-clip field needs one row here; both the reading loop and the check for
        // unknown keys work from it.
        static constexpr Single kSingles[] = {
            {"AudioClickBtn", &SoundData::AudioClickBtn}, {"AudioFootStep", &SoundData::AudioFootStep},
            {"AudioRevive", &SoundData::AudioRevive},     {"AudioReward", &SoundData::AudioReward},
            {"AudioSpinWheel", &SoundData::AudioSpinWheel}, {"AudioWin", &SoundData::AudioWin},
            {"AudioLobby", &SoundData::AudioLobby},       {"AudioOverTime", &SoundData::AudioOverTime},
        };
        for (const Single& single : kSingles)
            data.*single.field = Reference(Member(*table, single.key), "soundData." + std::string(single.key));
        data.AudioBgs = ReferenceList(Member(*table, "AudioBgs"), "soundData.AudioBgs", kMinMusicTracks,
                                      "the music needs at least 3 tracks (0 the lobby, 1 and 2 the race)");
        data.AudioImpact = ReferenceList(Member(*table, "AudioImpact"), "soundData.AudioImpact", 1,
                                         "the body impact needs at least one clip");
        ReadFailStings(Member(*table, "AudioFail"), data.AudioFail);

        // Writing "AudioWn" for "AudioWin" thus gives two faults: the field soundData.AudioWin is
        // missing, and soundData.AudioWn is unknown.
        for (const auto& [key, value] : table->items()) {
            bool known = key == "AudioBgs" || key == "AudioImpact" || key == "AudioFail";
            for (const Single& single : kSingles) known = known || single.key == key;
            if (!known) Fault("soundData." + key, Shown(value), "not a field of the clip table (a misspelt name?)");
        }
    }

    // Optional: a table without it plays every failure with its fall's sound alone.
    void ReadFailStings(const json* value, std::vector<std::pair<std::string, engine::AudioClipPtr>>& out) {
        // Only an absent key is optional; "AudioFail": null falls through to the fault below.
        if (!value) return;
        if (!value->is_object())
            return Fault("soundData.AudioFail", Shown(*value),
                         "the failure stings are an object from a kind of failure to a clip");
        // nlohmann's default object sorts its keys, so the stings are stored in name order, not in
        // the order of the file.
        for (const auto& [key, clip] : value->items()) {
            const std::string field = "soundData.AudioFail." + key;
            bool kind = false;
            for (std::string_view k : kFailStingKinds) kind = kind || k == key;
            // The message lists the kinds by hand, so a kind added to kFailStingKinds must be
            // added there as well.
            if (!kind) {
                Fault(field, Shown(clip),
                      "not a kind of failure (Water, HighWall, Wall, Abyss, Enermy, Banana, Puddle, Wind, Duel, Race)");
                continue;
            }
            // A kind whose clip does not resolve is faulted and then missing from the result, just
            // like one the table leaves out.
            if (auto found = Reference(&clip, field)) out.emplace_back(key, std::move(found));
        }
    }

    void ReadPlayers(const json& root) {
        const json* players = Member(root, "players");
        if (!players || !players->is_object())
            return Fault("players", players ? Shown(*players) : "missing",
                         "the table must name the clip of every dedicated player under \"players\"");
        for (const auto& slot : SoundManager::DedicatedPlayers()) {
            // These players have no clip in the table, so asking for one would fault a correct
            // file.
            if (!slot.clipFromScene) continue;
            const std::string field = "players." + std::string(slot.name);
            if (auto clip = Reference(Member(*players, slot.name), field))
                out_.table.playerClips.emplace_back(std::string(slot.name), std::move(clip));
        }
        // The same condition in reverse: "players.Win" is a fault although the player exists,
        // because its clip is not set from this section.
        for (const auto& [key, value] : players->items()) {
            bool known = false;
            for (const auto& slot : SoundManager::DedicatedPlayers()) known = known || (slot.clipFromScene && slot.name == key);
            if (!known)
                Fault("players." + key, Shown(value),
                      "not a dedicated player with a clip of its own (Body_impact, Win and fail_sting take theirs "
                      "when they play)");
        }
    }

    JsonFields read_;
    engine::ClipLibrary& library_;
    SoundTableLoad& out_;
    std::unordered_map<std::string, engine::AudioClipPtr> clips_;  // this file's clips only
};

}  // namespace

namespace {

// Every load must end here: ok() looks at errors, not at faults, so a result returned without this
// step would pass as faultless.
SoundTableLoad Finish(SoundTableLoad out) {
    out.errors = out.faults.Messages();
    for (const std::string& message : out.errors) engine::Log::Error(message);
    return out;
}

}  // namespace

SoundTableLoad ParseSoundTable(std::string_view jsonText, std::string_view fileLabel, engine::ClipLibrary& library) {
    SoundTableLoad out;
    // Without a document the reader is skipped and the table stays empty. The reader refers to
    // out, and its scope ends before out is moved into Finish.
    if (std::optional<json> root = ParseJsonDocument(jsonText, fileLabel, out.faults)) {
        TableReader reader(fileLabel, library, out);
        reader.Read(*root);
    }
    return Finish(std::move(out));
}

SoundTableLoad LoadSoundTableFile(const std::string& path, engine::ClipLibrary& library) {
    SoundTableLoad out;
    if (std::optional<json> root = ReadJsonFile(path, path, out.faults)) {
        TableReader reader(path, library, out);
        reader.Read(*root);
    }
    return Finish(std::move(out));
}

// The table is applied whatever the load found, even an empty one from a file that gave no
// document. False therefore means that something was faulty, not that the manager was left
// untouched.
bool LoadSoundTableInto(SoundManager& manager, const std::string& path, engine::ClipLibrary& library) {
    SoundTableLoad load = LoadSoundTableFile(path, library);
    manager.ApplyTable(load.table);
    return load.ok();
}

}  // namespace vexaroo
