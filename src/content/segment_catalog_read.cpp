// Reading the segment catalog (data/segments.json): every missing or mistyped field is reported with
// its JSON path; nothing is built here (segment_templates.cpp builds the templates).
#include <string>
#include <vector>

#include "content/segment_templates.hpp"

namespace vexaroo {
namespace {

constexpr const char* kFile = "segments.json";

struct Reader {
    ContentErrors& errors;

    const nlohmann::json* Member(const nlohmann::json& obj, const char* key, const std::string& path, bool required) {
        auto it = obj.find(key);
        if (it == obj.end()) {
            if (required) errors.Add(kFile, path + key, "missing", "is required");
            return nullptr;
        }
        return &*it;
    }
    void Float(const nlohmann::json& obj, const char* key, float& out, const std::string& path, bool required = true) {
        if (const nlohmann::json* v = Member(obj, key, path, required)) {
            if (v->is_number())
                out = v->get<float>();
            else
                errors.Add(kFile, path + key, v->dump(), "must be a number");
        }
    }
    void Int(const nlohmann::json& obj, const char* key, int& out, const std::string& path, bool required = true) {
        if (const nlohmann::json* v = Member(obj, key, path, required)) {
            if (v->is_number_integer())
                out = v->get<int>();
            else
                errors.Add(kFile, path + key, v->dump(), "must be a whole number");
        }
    }
    void Bool(const nlohmann::json& obj, const char* key, bool& out, const std::string& path, bool required = true) {
        if (const nlohmann::json* v = Member(obj, key, path, required)) {
            if (v->is_boolean())
                out = v->get<bool>();
            else
                errors.Add(kFile, path + key, v->dump(), "must be true or false");
        }
    }
    void String(const nlohmann::json& obj, const char* key, std::string& out, const std::string& path,
                bool required = true) {
        if (const nlohmann::json* v = Member(obj, key, path, required)) {
            if (v->is_string())
                out = v->get<std::string>();
            else
                errors.Add(kFile, path + key, v->dump(), "must be a text");
        }
    }
    bool Numbers(const nlohmann::json& v, std::size_t count, float* out) {
        if (!v.is_array() || v.size() != count) return false;
        for (std::size_t i = 0; i < count; ++i) {
            if (!v[i].is_number()) return false;
            out[i] = v[i].get<float>();
        }
        return true;
    }
    void Vec3(const nlohmann::json& obj, const char* key, engine::Vector3& out, const std::string& path,
              bool required = true) {
        if (const nlohmann::json* v = Member(obj, key, path, required)) {
            float n[3];
            if (Numbers(*v, 3, n))
                out = {n[0], n[1], n[2]};
            else
                errors.Add(kFile, path + key, v->dump(), "must be [x, y, z]");
        }
    }
    void FloatList(const nlohmann::json& obj, const char* key, std::vector<float>& out, const std::string& path,
                   bool required = true) {
        if (const nlohmann::json* v = Member(obj, key, path, required)) {
            bool ok = v->is_array();
            std::vector<float> read;
            if (ok)
                for (const auto& e : *v) {
                    if (!e.is_number()) {
                        ok = false;
                        break;
                    }
                    read.push_back(e.get<float>());
                }
            if (ok)
                out = std::move(read);
            else
                errors.Add(kFile, path + key, v->dump(), "must be a list of numbers");
        }
    }
    const nlohmann::json* Object(const nlohmann::json& obj, const char* key, const std::string& path,
                                 bool required = true) {
        const nlohmann::json* v = Member(obj, key, path, required);
        if (v && !v->is_object()) {
            errors.Add(kFile, path + key, v->dump(), "must be an object");
            return nullptr;
        }
        return v;
    }
    const nlohmann::json* Array(const nlohmann::json& obj, const char* key, const std::string& path,
                                bool required = true) {
        const nlohmann::json* v = Member(obj, key, path, required);
        if (v && !v->is_array()) {
            errors.Add(kFile, path + key, v->dump(), "must be a list");
            return nullptr;
        }
        return v;
    }
};

std::string At(const std::string& path, const char* key, std::size_t i) {
    return path + key + "[" + std::to_string(i) + "]";
}

void ReadItems(Reader& r, const nlohmann::json& obj, const char* key, std::vector<SegmentItem>& out,
               const std::string& path) {
    const nlohmann::json* list = r.Array(obj, key, path, false);
    if (!list) return;
    for (std::size_t i = 0; i < list->size(); ++i) {
        const std::string p = At(path, key, i) + ".";
        const nlohmann::json& e = (*list)[i];
        if (!e.is_object()) {
            r.errors.Add(kFile, At(path, key, i), e.dump(), "must be an object");
            continue;
        }
        SegmentItem item;
        r.String(e, "kind", item.kind, p);
        r.Float(e, "x", item.x, p);
        r.Float(e, "z", item.z, p);
        out.push_back(std::move(item));
    }
}

void ReadSegment(Reader& r, const nlohmann::json& e, SegmentPlan& s, const std::string& path) {
    r.String(e, "name", s.name, path);
    r.Int(e, "idTrap", s.idTrap, path);
    r.Bool(e, "hasTrap", s.hasTrap, path, false);
    r.Float(e, "checkpointZ", s.checkpointZ, path);
    r.Float(e, "setMapZ", s.setMapZ, path);
    r.Float(e, "lootZ", s.lootZ, path);
    r.Float(e, "trapZoneZ", s.trapZoneZ, path);
    r.Float(e, "trapFrom", s.trapFrom, path);
    r.Float(e, "trapTo", s.trapTo, path);
    if (const nlohmann::json* enter = r.Object(e, "enter", path)) {
        r.Float(*enter, "z", s.enterZ, path + "enter.");
        r.Vec3(*enter, "pass", s.enterPass, path + "enter.");
        r.Vec3(*enter, "fall", s.enterFall, path + "enter.");
    }
    if (const nlohmann::json* exit = r.Object(e, "exit", path)) {
        r.Vec3(*exit, "center", s.exitCenter, path + "exit.");
        r.Vec3(*exit, "size", s.exitSize, path + "exit.");
        r.Vec3(*exit, "landing", s.exitLanding, path + "exit.");
    }
    if (const nlohmann::json* groups = r.Array(e, "coinGroups", path)) {
        for (std::size_t g = 0; g < groups->size(); ++g) {
            const nlohmann::json& group = (*groups)[g];
            std::vector<engine::Vector2> coins;
            bool ok = group.is_array();
            if (ok)
                for (const auto& c : group) {
                    float xz[2];
                    if (!r.Numbers(c, 2, xz)) {
                        ok = false;
                        break;
                    }
                    coins.push_back({xz[0], xz[1]});
                }
            if (!ok) {
                r.errors.Add(kFile, At(path, "coinGroups", g), group.dump(), "must be a list of [x, z] coins");
                continue;
            }
            s.coinGroups.push_back(std::move(coins));
        }
    }
    ReadItems(r, e, "hazards", s.hazards, path);
    ReadItems(r, e, "pickups", s.pickups, path);
    if (const nlohmann::json* bonus = r.Array(e, "bonus", path, false)) {
        for (std::size_t i = 0; i < bonus->size(); ++i) {
            const nlohmann::json& b = (*bonus)[i];
            const std::string p = At(path, "bonus", i) + ".";
            if (!b.is_object()) {
                r.errors.Add(kFile, At(path, "bonus", i), b.dump(), "must be an object");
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
            r.Int(b, "idElement", spot.idElement, p, false);
            if (const nlohmann::json* items = r.Array(b, "items", p)) {
                for (std::size_t k = 0; k < items->size(); ++k) {
                    if ((*items)[k].is_string())
                        spot.items.push_back((*items)[k].get<std::string>());
                    else
                        r.errors.Add(kFile, At(p, "items", k), (*items)[k].dump(), "must be a text");
                }
            }
            s.bonus.push_back(std::move(spot));
        }
    }
    if (const nlohmann::json* wall = r.Object(e, "wall", path, false)) {
        r.Int(*wall, "columns", s.wallColumns, path + "wall.");
        r.Int(*wall, "rows", s.wallRows, path + "wall.");
        r.Float(*wall, "pieceHeight", s.pieceHeight, path + "wall.", false);
    }
    if (const nlohmann::json* enemies = r.Object(e, "enemies", path, false)) {
        r.Int(*enemies, "count", s.enemyCount, path + "enemies.");
        r.Int(*enemies, "looks", s.enemyLooks, path + "enemies.");
    }
    r.FloatList(e, "slots", s.slots, path, false);
}

void ReadList(Reader& r, const nlohmann::json& root, const char* key, std::vector<SegmentPlan>& out) {
    const nlohmann::json* list = r.Array(root, key, "");
    if (!list) return;
    for (std::size_t i = 0; i < list->size(); ++i) {
        const nlohmann::json& e = (*list)[i];
        if (!e.is_object()) {
            r.errors.Add(kFile, At("", key, i), e.dump(), "must be an object");
            continue;
        }
        SegmentPlan plan;
        ReadSegment(r, e, plan, At("", key, i) + ".");
        out.push_back(std::move(plan));
    }
}

}  // namespace

void ParseSegmentCatalog(const nlohmann::json& root, SegmentCatalog& out, ContentErrors& errors) {
    Reader r{errors};
    if (const nlohmann::json* track = r.Object(root, "track", "")) {
        r.Float(*track, "halfWidth", out.track.halfWidth, "track.");
        r.Vec3(*track, "templatePosition", out.track.templatePosition, "track.");
        r.Vec3(*track, "runnerStart", out.track.runnerStart, "track.");
        r.FloatList(*track, "slotsOneRunner", out.track.slotsOneRunner, "track.");
        r.FloatList(*track, "slotsTwoRunner", out.track.slotsTwoRunner, "track.");
    }
    if (const nlohmann::json* colors = r.Array(root, "heroColors", "")) {
        for (std::size_t i = 0; i < colors->size(); ++i) {
            float rgb[3];
            if (r.Numbers((*colors)[i], 3, rgb))
                out.heroColors.push_back({rgb[0], rgb[1], rgb[2], 1});
            else
                errors.Add(kFile, At("", "heroColors", i), (*colors)[i].dump(), "must be [r, g, b]");
        }
    }
    ReadList(r, root, "ListMapTrap1", out.ListMapTrap1);
    ReadList(r, root, "ListMapTrap2", out.ListMapTrap2);
}

}  // namespace vexaroo
