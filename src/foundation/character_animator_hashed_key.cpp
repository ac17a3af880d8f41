/*
 * Hashes an action's name on first request and keeps the result in a table indexed by the action's
 * value, shared by all callers.
 */
#include "foundation/character_animator_hashed_key.hpp"

#include <array>
#include <optional>
#include <stdexcept>

#include "engine/core/hash.hpp"

namespace vexaroo {
namespace {
// CharacterAction values run 0..N-1 without gaps, so the value is the slot.
constexpr std::size_t kActionCount = EnumCount<CharacterAction>();
// Optional rather than a zero marker, so a name that hashes to 0 still counts as done.
std::array<std::optional<std::int32_t>, kActionCount> gKeys{};
int gHashed = 0;

// Checked at compile time: a gap or reordering in the enum stops the build instead of giving an
// action the wrong slot.
constexpr bool ValuesAreSlots() {
    for (std::size_t i = 0; i < kActionCount; ++i)
        if (static_cast<std::size_t>(EnumTraits<CharacterAction>::entries[i].value) != i) return false;
    return true;
}
static_assert(ValuesAreSlots(), "the key table is indexed by action value");
}  // namespace

std::int32_t CharacterAnimatorHashedKey::ToAnimatorHashedKey(CharacterAction action) {
    const int slot = static_cast<int>(action);
    // Must come before the table access, since a cast integer can hold any value.
    if (slot < 0 || static_cast<std::size_t>(slot) >= kActionCount) throw std::out_of_range("argument-out-of-range");
    std::optional<std::int32_t>& key = gKeys[static_cast<std::size_t>(slot)];
    if (!key) {
        key = engine::StringToHash(EnumName(action));
        ++gHashed;
    }
    return *key;
}

int CharacterAnimatorHashedKey::HashedCount() { return gHashed; }

}  // namespace vexaroo
