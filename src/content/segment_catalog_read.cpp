// Reading the segment catalog (data/segments.json): every missing or mistyped field is reported with
// its JSON path; nothing is built here (segment_templates.cpp builds the templates).
#include <string>
#include <vector>
#include "content/segment_templates.hpp"
#include "foundation/json_fields.hpp"

namespace vexaroo {
namespace {

// Turns the parsed catalog JSON into SegmentPlan records and track settings. ParseSegmentCatalog
// makes one Reader around the caller's error list and hands it down through ReadList, ReadSegment
// and ReadItems, each extending the JSON path that faults are reported under. A fault does not
// stop the pass, so one run can gather many. A plan with a bad field is still added, so the result
// is fit to build from only when no errors were recorded.
constexpr const char* kFile = "segments.json";

// Limits of the catalog: far past what a segment holds today, and small enough that a typo cannot make
// a template that costs gigabytes or frames. Every message states the limit it broke.
constexpr double kMaxPosition = 1000;  // metres, any axis: a segment is at most 1000 long
constexpr double kMaxSize = 100;       // metres, the extent of a box
// Applies to each of the two template lists separately, so a catalog can hold 400 plans in all.
constexpr std::size_t kMaxTemplates = 200;
constexpr std::size_t kMaxSlots = 16;
constexpr std::size_t kMaxCoinGroups = 32;
constexpr std::size_t kMaxCoinsPerGroup = 64;
constexpr std::size_t kMaxItems = 64;  // hazards, pickups, bonus spots, a spot's items
constexpr std::size_t kMaxColors = 64;
// With the row limit this caps a wall at 16 * 16 = 256 pieces, each of which gets its own
// rigidbody when the template is built.
constexpr int kMaxWallColumns = 16;
constexpr int kMaxWallRows = 16;
constexpr int kMaxEnemies = 32;

// Paths here end in "." (or are empty); the shared reader wants the object's own path.
std::string Parent(const std::string& path) {
    // "track." becomes "track", while the empty root path and a path without a final dot pass
    // through unchanged.
    return !path.empty() && path.back() == '.' ? path.substr(0, path.size() - 1) : path;
}

// Adapts the shared field reader to this file's dotted paths and default limits. The member order
// matters: read is initialised from errors, so errors has to be declared first. It holds a
// reference, so the error list must outlive it.
struct Reader {
    ContentErrors& errors;
    JsonFields read{kFile, errors};

    static Need NeedOf(bool required) { return required ? Need::Required : Need::Optional; }

    void Float(const nlohmann::json& obj, const char* key, float& out, const std::string& path, bool required = true,
               double min = -kMaxPosition, double max = kMaxPosition) {
        read.Number(obj, key, Parent(path), out, min, max, NeedOf(required));
    }
    void Int(const nlohmann::json& obj, const char* key, int& out, const std::string& path, long long min,
             long long max, bool required = true) {
        read.Int(obj, key, Parent(path), out, min, max, NeedOf(required));
    }
    void Bool(const nlohmann::json& obj, const char* key, bool& out, const std::string& path, bool required = true) {
        read.Bool(obj, key, Parent(path), out, NeedOf(required));
    }
    void String(const nlohmann::json& obj, const char* key, std::string& out, const std::string& path,
                bool required = true) {
        read.Text(obj, key, Parent(path), out, NeedOf(required));
    }
    // Reads into a local array first, so out changes only when all three numbers are accepted;
    // otherwise the caller's value stays.
    void Vec3(const nlohmann::json& obj, const char* key, engine::Vector3& out, const std::string& path,
              bool required = true, double min = -kMaxPosition, double max = kMaxPosition) {
        if (const nlohmann::json* v = read.Member(obj, key, Parent(path), NeedOf(required))) {
            float n[3];
            if (read.Numbers(*v, FieldOf(Parent(path), key), 3, n, min, max, "[x, y, z]")) out = {n[0], n[1], n[2]};
        }
    }
    // All or nothing: a single bad entry leaves the caller's list as it was, never half replaced.
    void FloatList(const nlohmann::json& obj, const char* key, std::vector<float>& out, const std::string& path,
                   std::size_t maxItems, bool required = true) {
        const nlohmann::json* v = read.List(obj, key, Parent(path), maxItems, NeedOf(required));
        if (!v) return;
        std::vector<float> values(v->size());
        bool ok = true;
        // The check stands to the left of "&& ok", so entries after a bad one are still examined
        // and reported in the same pass.
        for (std::size_t i = 0; i < v->size(); ++i)
            ok = read.NumberValue((*v)[i], FieldAt(FieldOf(Parent(path), key), i), values[i], -kMaxPosition,
                                  kMaxPosition) && ok;
        if (ok) out = std::move(values);
    }
    const nlohmann::json* Object(const nlohmann::json& obj, const char* key, const std::string& path,
                                 bool required = true) {
        return read.Object(obj, key, Parent(path), NeedOf(required));
    }
    const nlohmann::json* Array(const nlohmann::json& obj, const char* key, const std::string& path,
                                std::size_t maxItems, bool required = true) {
        return read.List(obj, key, Parent(path), maxItems, NeedOf(required));
    }
};

// The path must be empty or already end in a dot: "ListMapTrap1[2]." with "bonus" and 0 gives
// "ListMapTrap1[2].bonus[0]". Callers add the next dot themselves before reading fields inside the
// element.
std::string At(const std::string& path, const char* key, std::size_t i) {
    return path + key + "[" + std::to_string(i) + "]";
}

// The list may be absent. An entry that is not an object is reported and skipped, so positions in
// out can differ from the JSON indices after a fault.
void ReadItems(Reader& r, const nlohmann::json& obj, const char* key, std::vector<SegmentItem>& out,
               const std::string& path) {
    const nlohmann::json* list = r.Array(obj, key, path, kMaxItems, false);
    if (!list) return;
    for (std::size_t i = 0; i < list->size(); ++i) {
        const std::string p = At(path, key, i) + ".";
        const nlohmann::json& e = (*list)[i];
        if (!e.is_object()) {
            r.read.Fault(At(path, key, i), e, "must be an object");
            continue;
        }
        SegmentItem item;
        r.String(e, "kind", item.kind, p);
        r.Float(e, "x", item.x, p);
        r.Float(e, "z", item.z, p);
        out.push_back(std::move(item));
    }
}

// Expects a fresh plan, because the coin groups, items and bonus spots are appended to what it
// holds. Positions are in the segment's own space, since the builder uses them under the segment's
// root.
void ReadSegment(Reader& r, const nlohmann::json& e, SegmentPlan& s, const std::string& path) {
    r.String(e, "name", s.name, path);
    // The builder casts this to TypeTrap, so the range has to follow that enum; 0 leaves the trap
    // zone without a tag or trigger.
    r.Int(e, "idTrap", s.idTrap, path, 0, 5);
    r.Bool(e, "hasTrap", s.hasTrap, path, false);
    r.Float(e, "checkpointZ", s.checkpointZ, path);
    r.Float(e, "setMapZ", s.setMapZ, path);
    r.Float(e, "lootZ", s.lootZ, path);
    r.Float(e, "trapZoneZ", s.trapZoneZ, path);
    r.Float(e, "trapFrom", s.trapFrom, path);
    r.Float(e, "trapTo", s.trapTo, path);
    // Pass and fall are segment positions, not offsets from the marker: the builder subtracts z,
    // so z 20 with a pass point at 30 puts the child 10 ahead of the marker.
    if (const nlohmann::json* enter = r.Object(e, "enter", path)) {
        r.Float(*enter, "z", s.enterZ, path + "enter.");
        r.Vec3(*enter, "pass", s.enterPass, path + "enter.");
        r.Vec3(*enter, "fall", s.enterFall, path + "enter.");
    }
    if (const nlohmann::json* exit = r.Object(e, "exit", path)) {
        r.Vec3(*exit, "center", s.exitCenter, path + "exit.");
        // The lower bound of 0 keeps the trigger from getting a negative extent.
        r.Vec3(*exit, "size", s.exitSize, path + "exit.", true, 0, kMaxSize);
        r.Vec3(*exit, "landing", s.exitLanding, path + "exit.");
    }
    if (const nlohmann::json* groups = r.Array(e, "coinGroups", path, kMaxCoinGroups)) {
        for (std::size_t g = 0; g < groups->size(); ++g) {
            const nlohmann::json& group = (*groups)[g];
            // Collected apart from the plan, so a group that fails halfway adds none of its coins.
            std::vector<engine::Vector2> coins;
            bool ok = group.is_array() && group.size() <= kMaxCoinsPerGroup;
            if (ok)
                for (const auto& c : group) {
                    // The order of the tests matters: the type and size are known before an
                    // element is touched, and get throws on a value that is not a number. The
                    // range is checked as double, before narrowing to float.
                    const bool coin = c.is_array() && c.size() == 2 && c[0].is_number() && c[1].is_number() &&
                                      std::fabs(c[0].get<double>()) <= kMaxPosition &&
                                      std::fabs(c[1].get<double>()) <= kMaxPosition;
                    if (!coin) {
                        ok = false;
                        break;
                    }
                    // The Vector2 carries x and z: its y is the distance along the track, not a
                    // height.
                    coins.push_back({c[0].get<float>(), c[1].get<float>()});
                }
            if (!ok) {
                // One fault covers the whole group. The text spells out kMaxCoinsPerGroup and
                // kMaxPosition as figures, so it must change along with them.
                r.read.Fault(At(path, "coinGroups", g), group,
                             "must be a list of at most 64 [x, z] coins, each from -1000 to 1000");
                continue;
            }
            s.coinGroups.push_back(std::move(coins));
        }
    }
    ReadItems(r, e, "hazards", s.hazards, path);
    ReadItems(r, e, "pickups", s.pickups, path);
    if (const nlohmann::json* bonus = r.Array(e, "bonus", path, kMaxItems, false)) {
        for (std::size_t i = 0; i < bonus->size(); ++i) {
            const nlohmann::json& b = (*bonus)[i];
            const std::string p = At(path, "bonus", i) + ".";
            if (!b.is_object()) {
                r.read.Fault(At(path, "bonus", i), b, "must be an object");
                continue;
            }
            SegmentBonus spot;
            r.Float(b, "minX", spot.minX, p);
            r.Float(b, "maxX", spot.maxX, p);
            r.Float(b, "minZ", spot.minZ, p);
            r.Float(b, "maxZ", spot.maxZ, p);
            r.Float(b, "y", spot.y, p, false);
            r.Bool(b, "isActive", spot.isActive, p, false);
            r.Bool(b, "isRadom", spot.isRadom, p, false);
            r.Int(b, "idElement", spot.idElement, p, -1, static_cast<long long>(kMaxItems), false);
            // Required inside a spot, although the bonus list itself is optional. An entry that
            // fails to read as text is left out, and the spot is kept.
            if (const nlohmann::json* items = r.Array(b, "items", p, kMaxItems)) {
                for (std::size_t k = 0; k < items->size(); ++k) {
                    std::string item;
                    if (r.read.TextValue((*items)[k], At(p, "items", k), item)) spot.items.push_back(std::move(item));
                }
            }
            s.bonus.push_back(std::move(spot));
        }
    }
    if (const nlohmann::json* wall = r.Object(e, "wall", path, false)) {
        // At least 1, because the builder divides the track's width by the column count; the enemy
        // count below has the same lower bound for the same reason.
        r.Int(*wall, "columns", s.wallColumns, path + "wall.", 1, kMaxWallColumns);
        r.Int(*wall, "rows", s.wallRows, path + "wall.", 1, kMaxWallRows);
        r.Float(*wall, "pieceHeight", s.pieceHeight, path + "wall.", false, 0.1, 10);
    }
    if (const nlohmann::json* enemies = r.Object(e, "enemies", path, false)) {
        r.Int(*enemies, "count", s.enemyCount, path + "enemies.", 1, kMaxEnemies);
        // The upper bound matches the three entries of the builder's enemy colour table.
        r.Int(*enemies, "looks", s.enemyLooks, path + "enemies.", 1, 3);
    }
    // When this is left empty, SlotsOf falls back to the track's slots for the number of runners.
    r.FloatList(e, "slots", s.slots, path, kMaxSlots, false);
}

// A plan's index is its position on the track, from which the builder picks length and rise: index
// 1 gets the high wall's rise and index 4 the enemy length. Skipping a faulty entry moves later
// plans down one, another reason not to build after errors.
void ReadList(Reader& r, const nlohmann::json& root, const char* key, std::vector<SegmentPlan>& out) {
    const nlohmann::json* list = r.Array(root, key, "", kMaxTemplates);
    if (!list) return;
    for (std::size_t i = 0; i < list->size(); ++i) {
        const nlohmann::json& e = (*list)[i];
        if (!e.is_object()) {
            r.read.Fault(At("", key, i), e, "must be an object");
            continue;
        }
        SegmentPlan plan;
        ReadSegment(r, e, plan, At("", key, i) + ".");
        out.push_back(std::move(plan));
    }
}

}  // namespace

// Pass an empty catalog: colours and plans are appended, so a second call on the same one would
// double them.
void ParseSegmentCatalog(const nlohmann::json& root, SegmentCatalog& out, ContentErrors& errors) {
    Reader r{errors};
    if (const nlohmann::json* track = r.Object(root, "track", "")) {
        r.Float(*track, "halfWidth", out.track.halfWidth, "track.", true, 0.5, 50);
        r.Vec3(*track, "templatePosition", out.track.templatePosition, "track.");
        r.Vec3(*track, "runnerStart", out.track.runnerStart, "track.");
        r.FloatList(*track, "slotsOneRunner", out.track.slotsOneRunner, "track.", kMaxSlots);
        r.FloatList(*track, "slotsTwoRunner", out.track.slotsTwoRunner, "track.", kMaxSlots);
    }
    // The index is the hero form the colour belongs to, and the builder starts at form 1, so entry
    // 0 only holds the place. Alpha is fixed at 1.
    if (const nlohmann::json* colors = r.Array(root, "heroColors", "", kMaxColors)) {
        for (std::size_t i = 0; i < colors->size(); ++i) {
            float rgb[3];
            if (r.read.Numbers((*colors)[i], At("", "heroColors", i), 3, rgb, 0, 1, "[r, g, b]"))
                out.heroColors.push_back({rgb[0], rgb[1], rgb[2], 1});
        }
    }
    // The first list is built for one runner and the second for two, which decides the default
    // slots each plan gets.
    ReadList(r, root, "ListMapTrap1", out.ListMapTrap1);
    ReadList(r, root, "ListMapTrap2", out.ListMapTrap2);
}

}  // namespace vexaroo
