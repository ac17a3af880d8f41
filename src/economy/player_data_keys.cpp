#include "economy/player_data_keys.hpp"

#include <charconv>
#include <cstring>
#include <stdexcept>

#include "foundation/enum_names.hpp"

namespace vexaroo {

EquipmentKey::EquipmentKey(std::string_view prefix, TypeEquipment type) {
    if (prefix.size() > kMaxPrefix) throw std::length_error("equipment key prefix too long");
    const std::string_view name = EnumName(type);  // at most 5 characters ("SKILL")
    std::memcpy(text_.data(), prefix.data(), prefix.size());
    std::memcpy(text_.data() + prefix.size(), name.data(), name.size());
    size_ = prefix.size() + name.size();
}

EquipmentKey::EquipmentKey(std::string_view prefix, TypeEquipment type, int id) : EquipmentKey(prefix, type) {
    // 11 characters at most ("-2147483648"): always fits after a prefix and a kind name.
    const auto result = std::to_chars(text_.data() + size_, text_.data() + text_.size(), id);
    size_ = static_cast<std::size_t>(result.ptr - text_.data());
}

}  // namespace vexaroo
