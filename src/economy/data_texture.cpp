/*
 * Looks up icon ids by item id, with one bounds check shared by all the lists. The getters return
 * references, either into the catalogue's own lists or to one shared "no sprite" string, so no
 * call fails on a bad id.
 */
#include "economy/data_texture.hpp"

#include <cstddef>

namespace vexaroo {
namespace {

// Lives as long as the program, so a reference to it does not dangle.
const std::string kNoSprite;

const std::string& At(const std::vector<std::string>& list, int id) {
    if (id < 0 || static_cast<std::size_t>(id) >= list.size()) return kNoSprite;
    return list[static_cast<std::size_t>(id)];
}

}  // namespace

const std::string& DataTexture::GetIconHat(int id) const { return At(ListIconHats, id); }
const std::string& DataTexture::GetIconSkin(int id) const { return At(ListIconSkins, id); }
const std::string& DataTexture::GetIconPet(int id) const { return At(ListIconPets, id); }
// Only -1 is mapped to 0; -2 still gives no sprite, as does -1 when the list is empty.
const std::string& DataTexture::GetIconSkill(int id) const { return At(ListIconSkills, id == -1 ? 0 : id); }
const std::string& DataTexture::GetIcon(TypeEquipment type, int id) const {
    switch (type) {
        case TypeEquipment::SKIN: return GetIconSkin(id);
        case TypeEquipment::PET: return GetIconPet(id);
        case TypeEquipment::HAT: return GetIconHat(id);
        case TypeEquipment::SKILL: return GetIconSkill(id);
    }
    return kNoSprite;  // not a kind of item: nothing to show
}
const std::string& DataTexture::GetIconKey(bool isActive) const { return At(ListIconSprKey, isActive ? 0 : 1); }

}  // namespace vexaroo
