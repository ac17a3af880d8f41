#pragma once
// Member names of the game's enumerations, as text. Preference keys and animator parameters are built
// from these names, so each table lists every member exactly as declared, in declaration order.
#include <cstddef>
#include <optional>
#include <stdexcept>
#include <string_view>

namespace vexaroo {

template <class E>
struct EnumEntry {
    E value;
    std::string_view name;
};

// Specialised next to each enumeration: `entries` (declaration order) and `typeName`.
template <class E>
struct EnumTraits;

template <class E>
concept NamedEnum = requires {
    EnumTraits<E>::entries;
    EnumTraits<E>::typeName;
};

// The member's name; a value that names no member is an argument out of range.
template <NamedEnum E>
constexpr std::string_view EnumName(E value) {
    for (const auto& entry : EnumTraits<E>::entries)
        if (entry.value == value) return entry.name;
    throw std::out_of_range("argument-out-of-range");
}

template <NamedEnum E>
constexpr std::optional<E> EnumFromName(std::string_view name) {
    for (const auto& entry : EnumTraits<E>::entries)
        if (entry.name == name) return entry.value;
    return std::nullopt;
}

template <NamedEnum E>
constexpr bool IsDefined(E value) {
    for (const auto& entry : EnumTraits<E>::entries)
        if (entry.value == value) return true;
    return false;
}

template <NamedEnum E>
constexpr std::size_t EnumCount() {
    return std::size(EnumTraits<E>::entries);
}

}  // namespace vexaroo

// Declares `enum class Type : int` from a member list X(name, value) and its name table, so the two can
// never disagree. Use at namespace vexaroo scope.
#define VX_ENUM_MEMBER_(member, value) member = value,
#define VX_ENUM_ENTRY_(member, value) EnumEntry<EnumType>{EnumType::member, #member},
#define VX_NAMED_ENUM(Type, LIST)                                           \
    enum class Type : int { LIST(VX_ENUM_MEMBER_) };                        \
    template <>                                                             \
    struct EnumTraits<Type> {                                               \
        using EnumType = Type;                                              \
        static constexpr std::string_view typeName = #Type;                 \
        static constexpr EnumEntry<Type> entries[] = {LIST(VX_ENUM_ENTRY_)}; \
    };
