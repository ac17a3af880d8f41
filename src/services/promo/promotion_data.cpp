/*
 * Converts the promotion server's JSON into typed records and collects problems as text instead of
 * throwing. Damage is kept small: a wrong type costs one field, a bad package id or creative type
 * costs one entry, and only a root that is no object costs the whole answer. Empty text gives
 * neither a promotion nor a problem.
 */
#include "services/promo/promotion_data.hpp"

#include <nlohmann/json.hpp>

namespace vexaroo {
namespace {

// Leaves out at its default when the key is missing or null. get<T> throws on a mismatch, and
// catching that here confines it to one field: "Id": "7" adds a problem and keeps Id at 0. A
// fraction is no mismatch for an integer field, so 1.9 becomes 1.
template <class T>
void Read(const nlohmann::json& obj, const char* key, T& out, std::vector<std::string>& problems, std::string_view where) {
    const auto it = obj.find(key);
    if (it == obj.end() || it->is_null()) return;
    try {
        out = it->get<T>();
    } catch (const nlohmann::json::exception&) {
        problems.push_back(std::string(where) + key + " = " + it->dump() + ": has the wrong type");
    }
}

}  // namespace

std::string_view CreativeTypeName(CreativeType type) {
    switch (type) {
        case CreativeType::Image: return "Image";
        case CreativeType::Gif: return "Gif";
        case CreativeType::Video: return "Video";
    }
    return "Image";
}

std::string_view TypeMoreGamePanelName(TypeMoreGamePanel type) {
    switch (type) {
        case TypeMoreGamePanel::SceneMainHome: return "SceneMainHome";
        case TypeMoreGamePanel::SceneChoose: return "SceneChoose";
        case TypeMoreGamePanel::Pause_SceneLevel: return "Pause_SceneLevel";
        case TypeMoreGamePanel::EndGame_SceneLevel: return "EndGame_SceneLevel";
        case TypeMoreGamePanel::Reborn_SceneLevel: return "Reborn_SceneLevel";
    }
    return "EndGame_SceneLevel";
}

// Only the characters are checked, not the shape: "a..b" passes, while "a/b", "a b" and an empty
// id do not. The explicit ranges keep the result independent of the locale.
bool IsPackageId(std::string_view id) {
    if (id.empty()) return false;
    for (char c : id)
        if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '.' || c == '_'))
            return false;
    return true;
}

PromotionParse ParsePromotion(std::string_view text) {
    PromotionParse out;
    if (text.empty()) return out;
    // With exceptions off, malformed text yields a discarded value, which the next test reports.
    const nlohmann::json root = nlohmann::json::parse(text, nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
        out.problems.push_back("the answer is not a JSON object");
        return out;
    }
    AppPromotion p;
    Read(root, "PackageName", p.PackageName, out.problems, "");
    Read(root, "Name", p.Name, out.problems, "");
    Read(root, "Description", p.Description, out.problems, "");
    Read(root, "Icon", p.Icon, out.problems, "");
    Read(root, "Bonus", p.Bonus, out.problems, "");
    Read(root, "Platform", p.Platform, out.problems, "");
    Read(root, "Url", p.Url, out.problems, "");
    const auto app = root.find("App");
    if (app != root.end() && app->is_array()) {
        // Set before the entries are read, so an empty array, or one whose entries are all
        // dropped, still counts as a list.
        p.hasApp = true;
        for (std::size_t i = 0; i < app->size(); ++i) {
            const nlohmann::json& e = (*app)[i];
            // The index is the server's, counting dropped entries: if entry 0 is dropped, App[1]
            // in a problem text is the first element of p.App.
            const std::string where = "App[" + std::to_string(i) + "].";
            if (!e.is_object()) {
                out.problems.push_back(where + " = " + e.dump() + ": dropped, not an object");
                continue;
            }
            PromotionConfig c;
            // Read as a plain int and cast only after the range check, so c.Type cannot hold a
            // value without an enumerator. A missing or mistyped Type stays 0, which is Image.
            int type = 0;
            Read(e, "Version", c.Version, out.problems, where);
            Read(e, "Id", c.Id, out.problems, where);
            Read(e, "PackageName", c.PackageName, out.problems, where);
            Read(e, "Name", c.Name, out.problems, where);
            Read(e, "Description", c.Description, out.problems, where);
            Read(e, "Icon", c.Icon, out.problems, where);
            Read(e, "Bonus", c.Bonus, out.problems, where);
            Read(e, "Platform", c.Platform, out.problems, where);
            Read(e, "Url", c.Url, out.problems, where);
            Read(e, "Creative", c.Creative, out.problems, where);
            Read(e, "Type", type, out.problems, where);
            // A missing PackageName is still empty here, so it drops the entry too.
            if (!IsPackageId(c.PackageName)) {
                out.problems.push_back(where + "PackageName = \"" + c.PackageName +
                                       "\": dropped, a package id is letters, digits, dots and underscores");
                continue;
            }
            if (type < 0 || type > 2) {
                out.problems.push_back(where + "Type = " + std::to_string(type) + ": dropped, must be 0, 1 or 2");
                continue;
            }
            c.Type = static_cast<CreativeType>(type);
            p.App.push_back(std::move(c));
        }
    } else if (app != root.end()) {
        // A null App lands here and is reported, unlike the null fields that Read skips; hasApp
        // stays false.
        out.problems.push_back("App = " + app->dump() + ": must be an array");
    }
    out.promotion = std::move(p);
    return out;
}

}  // namespace vexaroo
