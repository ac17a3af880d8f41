#pragma once
// The icon catalogue the economy screens share. Sprites are referred to by id; an empty id is "no
// sprite" (the image shows nothing). The item lists are indexed by the same item ids as the shop data.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "foundation/vocabulary.hpp"

namespace vexaroo {

struct DataTexture {
    std::vector<std::string> ListIconHats;
    std::vector<std::string> ListIconSkins;
    std::vector<std::string> ListIconPets;
    std::vector<std::string> ListIconSkills;
    std::vector<std::string> ListSprBgItemShops;  // backgrounds of shop cells
    std::string IconCoin;
    std::string IconCoinLuckyWheel;  // the coin drawn on wheel prizes
    std::vector<std::string> ListIconSprKey;  // exactly two: [0] the lit key, [1] the empty key slot

    // The icon of the item, or no sprite for an id the list does not reach (negative ids included).
    const std::string& GetIconHat(int id) const;
    const std::string& GetIconSkin(int id) const;
    const std::string& GetIconPet(int id) const;
    // "No skill equipped" (-1) shows the first skill's icon.
    const std::string& GetIconSkill(int id) const;
    // The icon of an item of any kind, by the kind's list above.
    const std::string& GetIcon(TypeEquipment type, int id) const;
    // The lit key or the empty slot; no sprite when the designer left the pair short.
    const std::string& GetIconKey(bool isActive) const;
};

NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(DataTexture, ListIconHats, ListIconSkins, ListIconPets,
                                                ListIconSkills, ListSprBgItemShops, IconCoin, IconCoinLuckyWheel,
                                                ListIconSprKey)

}  // namespace vexaroo
