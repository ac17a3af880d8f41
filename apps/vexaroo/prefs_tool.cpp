/*
 * Prints a folder's saved preferences, or applies a batch of sets and unsets to them. With no
 * changes List reads the file and takes no lock. Otherwise RunPrefsTool turns the whole batch into
 * Parsed entries first, then takes the folder lock, opens the store, commits, waits for the write
 * and echoes the outcome. A bad change therefore returns before the lock or the store is touched.
 */
#include "prefs_tool.hpp"

#include <charconv>
#include <cmath>
#include <filesystem>
#include <ostream>
#include <string_view>
#include <variant>

#include "economy/player_data_keys.hpp"
#include "engine/core/log.hpp"
#include "engine/prefs/folder_lock.hpp"
#include "engine/prefs/prefs_location.hpp"
#include "engine/prefs/sqlite_pref_store.hpp"

namespace vexaroo::app {
namespace {

// Unknown means no source has settled the type yet, and sends RunPrefsTool on to the next one.
enum class Type { Unknown, Int, Float, Text };

// The type the game reads each of its keys with, for a key the file does not hold yet.
Type KnownType(std::string_view key) {
    using K = PlayerDataKeys;
    for (std::string_view text : {K::DataLevel, K::TimeSpinFreeWheel, K::TimeLoginSpinVideo, K::TimeLoginOpenGift,
                                  std::string_view("BrivoPromoJsonCache"), std::string_view("remote_config.url")})
        if (key == text) return Type::Text;
    for (std::string_view whole : {K::DataMaxLevelReached, K::Gold, K::Key, K::CurrentRewardEndGame,
                                   K::ProcessReceiveEndGame, K::NumberWatchDailyVideo, K::FreeSpin,
                                   K::NumberWatchVideoSpin, K::SoundSetting, K::MusicSetting, K::ShowRate,
                                   std::string_view("agreeGDPR")})
        if (key == whole) return Type::Int;
    // These families are matched by their beginning, since the rest of the key varies.
    for (std::string_view prefix : {K::UnlockPrefix, K::EquipPrefix, K::WatchVideoPrefix,
                                    std::string_view("BrivoPromoVersion_")})
        if (key.starts_with(prefix)) return Type::Int;
    if (key == "desktop.steeringSensitivity") return Type::Float;
    return Type::Unknown;
}

// For an unset, value is a placeholder 0 that is not read.
struct Parsed {
    bool unset = false;
    std::string key;
    engine::MemoryPrefStore::Value value;
};

// Leaves out untouched on failure. The number must fill the whole text: "12x" stops at the x, so
// ptr differs from end, and an int out of range fails through ec. from_chars also refuses a
// leading space or plus sign. Text accepts anything, the empty string included.
bool ParseValue(Type type, std::string_view text, engine::MemoryPrefStore::Value& out) {
    const char* end = text.data() + text.size();
    if (type == Type::Int) {
        int v = 0;
        auto [ptr, ec] = std::from_chars(text.data(), end, v);
        if (ec != std::errc() || ptr != end || text.empty()) return false;
        out = v;
        return true;
    }
    if (type == Type::Float) {
        float v = 0;
        auto [ptr, ec] = std::from_chars(text.data(), end, v);
        // from_chars reads "inf" and "nan" as valid floats, so finiteness needs its own test.
        if (ec != std::errc() || ptr != end || text.empty() || !std::isfinite(v)) return false;
        out = v;
        return true;
    }
    out = std::string(text);
    return true;
}

// These names are also the prefixes accepted in KEY=VALUE, so changing one changes the command's
// syntax.
const char* TypeName(Type t) { return t == Type::Int ? "int" : t == Type::Float ? "float" : "text"; }

// A null pointer stands for a key that is not saved, which leaves the choice to KnownType.
Type StoredType(const engine::MemoryPrefStore::Value* v) {
    if (!v) return Type::Unknown;
    if (std::holds_alternative<int>(*v)) return Type::Int;
    if (std::holds_alternative<float>(*v)) return Type::Float;
    return Type::Text;
}

int List(const std::string& file, std::ostream& out, std::ostream& err) {
    engine::MemoryPrefStore values;
    std::string error;
    switch (engine::SqlitePrefStore::ReadFile(file, values, error)) {
        case engine::SqlitePrefStore::ReadResult::Ok: break;
        case engine::SqlitePrefStore::ReadResult::Missing:
            err << "vexaroo prefs: " << error << "\n";
            return 2;
        case engine::SqlitePrefStore::ReadResult::Damaged:
            err << "vexaroo prefs: the saved data in " << file << " is damaged (" << error
                << "); it was left as it is (the game carries what it can read into a fresh store and keeps this "
                   "file aside)\n";
            return 1;
        case engine::SqlitePrefStore::ReadResult::Unreadable:
            err << "vexaroo prefs: cannot read " << file << " (" << error << ")\n";
            return 1;
    }
    for (const auto& [key, value] : values.Listing()) out << key << "=" << value << "\n";
    return 0;
}

}  // namespace

int RunPrefsTool(const std::string& dataDir, const std::vector<PrefsChange>& changes, std::ostream& out,
                 std::ostream& err) {
    const std::string file = (std::filesystem::path(dataDir) / engine::kPrefsFileName).string();
    if (changes.empty()) return List(file, out, err);

    // Every change is understood before anything is opened for writing; the types of keys already
    // saved come from a read-only look at the file.
    engine::MemoryPrefStore stored;
    std::string readError;
    // The result is not checked: a key not found in stored can still get its type from KnownType.
    engine::SqlitePrefStore::ReadFile(file, stored, readError);
    std::vector<Parsed> parsed;
    for (const PrefsChange& c : changes) {
        if (c.unset) {
            parsed.push_back({true, c.text, 0});
            continue;
        }
        // Splits at the first '=', so the value may hold more of them: "a=b=c" sets a to "b=c". An
        // empty key is refused.
        const std::size_t eq = c.text.find('=');
        if (eq == std::string::npos || eq == 0) {
            err << "vexaroo prefs: --set takes KEY=VALUE, not '" << c.text << "'\n";
            return 2;
        }
        const std::string key = c.text.substr(0, eq);
        std::string_view value = std::string_view(c.text).substr(eq + 1);
        Type type = Type::Unknown;
        // One prefix at most is removed, so a text that itself begins with a type name can be
        // written: "k=text:int:5" stores the text "int:5".
        for (Type t : {Type::Int, Type::Float, Type::Text}) {
            const std::string prefix = std::string(TypeName(t)) + ":";
            if (value.starts_with(prefix)) {
                type = t;
                value.remove_prefix(prefix.size());
                break;
            }
        }
        // A written prefix wins, then the type already saved, then the game's own table. Without a
        // prefix, a saved key thus keeps its type.
        if (type == Type::Unknown) type = StoredType(stored.Find(key));
        if (type == Type::Unknown) type = KnownType(key);
        if (type == Type::Unknown) {
            err << "vexaroo prefs: the game has no key '" << key
                << "' of a known type; give the type: " << key << "=int:N, float:X or text:T\n";
            return 2;
        }
        Parsed p{false, key, 0};
        if (!ParseValue(type, value, p.value)) {
            // Text never fails to parse, so the two number wordings cover the failures.
            err << "vexaroo prefs: '" << key << "' takes " << (type == Type::Int ? "a whole number" : "a number")
                << ", not '" << value << "'\n";
            return 2;
        }
        parsed.push_back(std::move(p));
    }

    // Held until the changes are written: the game cannot start on the folder meanwhile.
    engine::FolderLock lock = engine::FolderLock::Acquire(dataDir);
    if (lock.state() == engine::FolderLock::State::Busy) {
        err << "vexaroo prefs: " << lock.message() << "; close the game before changing its saved data\n";
        return 2;
    }
    if (lock.state() != engine::FolderLock::State::Held) {
        err << "vexaroo prefs: cannot change the saved data in " << dataDir << " (" << lock.message() << ")\n";
        return 1;
    }
    // Switched on before the store is constructed, so that messages logged during opening are
    // covered too.
    engine::Log::SetEnabled(true);
    engine::Log::SetEcho(true);
    engine::SqlitePrefStore store(file);
    // Checked before the commit, so the tool does not go on to report changes that would not reach
    // the file.
    if (!store.persistent()) {
        err << "vexaroo prefs: cannot write " << file << "; nothing was changed\n";
        return 1;
    }

    // Changes apply in the order given, so for a key named twice the last one decides.
    store.Commit([&] {
        for (const Parsed& p : parsed) {
            if (p.unset) store.DeleteKey(p.key);
            else if (const int* i = std::get_if<int>(&p.value)) store.SetInt(p.key, *i);
            else if (const float* f = std::get_if<float>(&p.value)) store.SetFloat(p.key, *f);
            else store.SetString(p.key, std::get<std::string>(p.value));
        }
    });
    // The count of unsaved changes is read after Settle, as it decides between success and exit
    // code 1.
    store.Settle();
    if (store.unsavedChanges() > 0) {
        err << "vexaroo prefs: the changes could not be written to " << file << "\n";
        return 1;
    }
    for (const Parsed& p : parsed) {
        if (p.unset) {
            out << "unset " << p.key << "\n";
            continue;
        }
        // Echoes what the store now holds, not what was typed. A key set twice prints its final
        // value twice, and one set and later unset prints only the unset line.
        for (const auto& [key, text] : store.Listing())
            if (key == p.key) out << key << "=" << text << "\n";
    }
    return 0;
}

}  // namespace vexaroo::app
