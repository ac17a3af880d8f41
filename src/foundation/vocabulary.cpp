/*
 * Spells a TypeUnlockSkin as text: a defined value by its own name, otherwise by peeling off each
 * named flag.
 */
#include "foundation/vocabulary.hpp"

namespace vexaroo {

std::string FlagsToString(TypeUnlockSkin value) {
    if (IsDefined(value)) return std::string(EnumName(value));
    int remaining = static_cast<int>(value);
    std::string text;
    for (const auto& entry : EnumTraits<TypeUnlockSkin>::entries) {
        const int bit = static_cast<int>(entry.value);
        if (bit == 0 || (remaining & bit) != bit) continue;
        if (!text.empty()) text += ", ";
        text += entry.name;
        remaining &= ~bit;
    }
    // For 5, COIN takes 4 and leaves 1, which no flag names.
    if (remaining != 0) throw std::out_of_range("argument-out-of-range");
    return text;
}

}  // namespace vexaroo
