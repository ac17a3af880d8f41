#pragma once
// The promotion server's answer: the requesting game's own record and, in `App`, the games it promotes.
// Field names are the server's, case-sensitive; a missing field takes its empty or zero value.
//
// What the server sends ends up in file names and in addresses the game opens, so an entry whose
// `PackageName` is not a package id ([A-Za-z0-9._]+) is dropped (and said why).
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vexaroo {

enum class CreativeType { Image = 0, Gif = 1, Video = 2 };
std::string_view CreativeTypeName(CreativeType type);

// Where a panel stands.
enum class TypeMoreGamePanel { SceneMainHome = 0, SceneChoose = 1, Pause_SceneLevel = 2, EndGame_SceneLevel = 3, Reborn_SceneLevel = 4 };
std::string_view TypeMoreGamePanelName(TypeMoreGamePanel type);

struct PromotionConfig {
    int Version = 0;
    int Id = 0;
    std::string PackageName;
    std::string Name;
    std::string Description;
    std::string Icon;
    std::string Bonus;
    std::int64_t Platform = 0;
    std::string Url;
    std::string Creative;
    CreativeType Type = CreativeType::Image;
};

struct AppPromotion {
    std::string PackageName;
    std::string Name;
    std::string Description;
    std::string Icon;
    std::string Bonus;
    std::int64_t Platform = 0;
    std::string Url;
    std::vector<PromotionConfig> App;
    bool hasApp = false;  // the answer held an `App` array (possibly empty)
};

struct PromotionParse {
    std::optional<AppPromotion> promotion;  // none when the text is not a promotion object
    std::vector<std::string> problems;      // the answer's faults, and each dropped entry
};

bool IsPackageId(std::string_view id);
PromotionParse ParsePromotion(std::string_view text);

}  // namespace vexaroo
