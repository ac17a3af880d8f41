// Enumeration values and names (stored and hashed, so fixed), flags, and the animator key cache.
#include <gtest/gtest.h>

#include <set>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "alloc_counter.hpp"
#include "engine/core/hash.hpp"
#include "foundation/character_animator_hashed_key.hpp"
#include "foundation/constants.hpp"
#include "foundation/vocabulary.hpp"

namespace {

using namespace vexaroo;

// Holds enum names and numbers fixed by comparing the trait tables with literal lists and by
// turning names into values and back. Table flattens the entries into plain pairs, so that two
// different enum types can be compared with each other. Animator keys build on the same entries,
// since a key is the hash of an action's name. These keys are cached for the whole process, so
// their test compares counts before and after instead of expecting to start from zero.
template <NamedEnum E>
std::vector<std::pair<int, std::string>> Table() {
    std::vector<std::pair<int, std::string>> out;
    for (const auto& e : EnumTraits<E>::entries) out.emplace_back(static_cast<int>(e.value), std::string(e.name));
    return out;
}

TEST(Vocabulary, HeroFormsKeepTheirOutOfOrderValues) {
    // The order is part of the check: 1, 5 and 9 stand at the end, so sorting the entries by value
    // would fail the test even with the same pairs.
    const std::vector<std::pair<int, std::string>> expected = {
        {0, "Human"},      {2, "Aquaman"},        {3, "Hulk"},        {4, "Spider_Man"},
        {6, "Super_Man"},  {7, "Bat_Man"},        {8, "Frozen_Man"},  {10, "Iron_Man"},
        {11, "Rock_Man"},  {12, "Thor"},          {13, "Black_Panther"}, {14, "Doctor_Strange"},
        {15, "King_Shark"}, {1, "Spider_Man1"},   {5, "Spider_Man2"}, {9, "Spider_Man3"}};
    EXPECT_EQ(Table<TypeHuman>(), expected);
    EXPECT_EQ(Table<Skin>(), expected);
    // The lookup goes by value, not by position; the entry at index 5 is Bat_Man.
    EXPECT_EQ(EnumName(static_cast<TypeHuman>(5)), "Spider_Man2");
}

TEST(Vocabulary, RunnerStatesMatchBetweenPlayerAndBot) {
    // Equal pairs in equal order mean that a state's number stands for the same state in both
    // types.
    EXPECT_EQ(Table<characterState>(), Table<BotState>());
    // Ends the test if the size is wrong, because the loop below indexes the table up to 19.
    ASSERT_EQ(EnumCount<characterState>(), 20u);
    for (std::size_t i = 0; i < 20; ++i) EXPECT_EQ(Table<characterState>()[i].first, static_cast<int>(i));
    EXPECT_EQ(static_cast<int>(characterState::Win), 19);
}

TEST(Vocabulary, NamesRoundTripAndImpossibleValuesAreOutOfRange) {
    // The argument serves only to pass the enum type; its value is not used.
    auto roundTrips = []<NamedEnum E>(E) {
        std::set<std::string_view> seen;
        for (const auto& e : EnumTraits<E>::entries) {
            // A repeated name would make the way back from name to value ambiguous, so the insert
            // must succeed for each entry.
            EXPECT_TRUE(seen.insert(e.name).second) << EnumTraits<E>::typeName << " repeats " << e.name;
            EXPECT_EQ(EnumFromName<E>(EnumName(e.value)), e.value);
        }
        EXPECT_THROW(EnumName(static_cast<E>(-1)), std::out_of_range) << EnumTraits<E>::typeName;
        EXPECT_THROW(EnumName(static_cast<E>(1000)), std::out_of_range) << EnumTraits<E>::typeName;
    };
    roundTrips(TypeHuman{}), roundTrips(Skin{}), roundTrips(TypeTrap{}), roundTrips(characterState{});
    roundTrips(BotState{}), roundTrips(GameState{}), roundTrips(LevelType{}), roundTrips(LevelResult{});
    roundTrips(TypeEquipment{}), roundTrips(TypeItem{}), roundTrips(TypeDialogReward{}), roundTrips(TypeUnlockSkin{});
    roundTrips(TypeButtonBehavior{}), roundTrips(TypeTabShopCharacter{}), roundTrips(TypeGift{}), roundTrips(TypeNoti{});
    roundTrips(CharacterAction{}), roundTrips(TypeHat{}), roundTrips(TypePet{});

    // Gaps in the values are not members either.
    EXPECT_THROW(EnumName(static_cast<TypeGift>(3)), std::out_of_range);
    // Names match only as they are spelled in the table, where this member is Enermy. An unknown
    // name gives an empty optional, whereas an unknown value throws.
    EXPECT_EQ(EnumFromName<TypeTrap>("Enemy"), std::nullopt);
    EXPECT_EQ(EnumName(TypeTrap::Enermy), "Enermy");
    EXPECT_EQ(EnumName(TypeHat::Toilete_Paper_Hat), "Toilete_Paper_Hat");
    EXPECT_EQ(static_cast<int>(TypeHat::Toilete_Paper_Hat), 17);
}

TEST(Vocabulary, UnlockMethodsAreSingleBitFlags) {
    const TypeUnlockSkin coinAndVideo = TypeUnlockSkin::COIN | TypeUnlockSkin::VIDEO;
    struct Case {
        TypeUnlockSkin value;
        bool spin, coin, video;
        const char* text;
    };
    // The text lists the flags in a fixed order, joined by a comma and a space; NONE appears only
    // when no flag is set.
    const Case cases[] = {
        {TypeUnlockSkin::NONE, false, false, false, "NONE"},
        {TypeUnlockSkin::SPIN, true, false, false, "SPIN"},
        {TypeUnlockSkin::COIN, false, true, false, "COIN"},
        {TypeUnlockSkin::VIDEO, false, false, true, "VIDEO"},
        {coinAndVideo, false, true, true, "COIN, VIDEO"},
        {TypeUnlockSkin::SPIN | coinAndVideo, true, true, true, "SPIN, COIN, VIDEO"},
    };
    for (const Case& c : cases) {
        // Adds the row's text to any failure message below, since the four checks are the same for
        // each row.
        SCOPED_TRACE(c.text);
        EXPECT_EQ(HasFlag(c.value, TypeUnlockSkin::SPIN), c.spin);
        EXPECT_EQ(HasFlag(c.value, TypeUnlockSkin::COIN), c.coin);
        EXPECT_EQ(HasFlag(c.value, TypeUnlockSkin::VIDEO), c.video);
        EXPECT_EQ(FlagsToString(c.value), c.text);
    }
    // Two different single bits that combine to 12 can only be 4 and 8.
    EXPECT_EQ(static_cast<int>(coinAndVideo), 12);
    // Bit 1 belongs to no member, so the text could not be complete and the call throws.
    EXPECT_THROW(FlagsToString(static_cast<TypeUnlockSkin>(1)), std::out_of_range);
}

TEST(Vocabulary, Constants) {
    EXPECT_EQ(Constants::MAIN_JOINSTICK, "Movement");
    EXPECT_EQ(Constants::GOLD_WIN, 100);
}

TEST(CharacterAnimatorHashedKeyTest, HashesEachActionOncePerRun) {
    const int before = CharacterAnimatorHashedKey::HashedCount();
    const std::int32_t run = CharacterAnimatorHashedKey::ToAnimatorHashedKey(CharacterAction::Run);
    const int afterFirst = CharacterAnimatorHashedKey::HashedCount();
    // The difference is 1 if this call did the hashing and 0 if the key was already cached.
    EXPECT_LE(afterFirst - before, 1);  // another test may have asked first

    // Counting starts after the first call, so that filling the cache is left out and only the
    // repeated lookup has to be free of allocations.
    testing_support::AllocationCount count;
    const std::int32_t again = CharacterAnimatorHashedKey::ToAnimatorHashedKey(CharacterAction::Run);
    // Stopped before the checks, so that whatever they allocate is not counted.
    count.Stop();
    EXPECT_EQ(count.allocations(), 0u);
    EXPECT_EQ(CharacterAnimatorHashedKey::HashedCount(), afterFirst);
    EXPECT_EQ(again, run);
    EXPECT_EQ(run, engine::StringToHash("Run"));

    // Every action once: the count reaches the number of actions and stays there.
    for (const auto& e : EnumTraits<CharacterAction>::entries)
        EXPECT_EQ(CharacterAnimatorHashedKey::ToAnimatorHashedKey(e.value), engine::StringToHash(e.name));
    // A second pass over keys that are all cached by now; hashing any of them again would push the
    // count above the number of actions.
    for (const auto& e : EnumTraits<CharacterAction>::entries) CharacterAnimatorHashedKey::ToAnimatorHashedKey(e.value);
    EXPECT_EQ(CharacterAnimatorHashedKey::HashedCount(), static_cast<int>(EnumCount<CharacterAction>()));
    // A value outside the enum throws instead of being hashed or stored.
    EXPECT_THROW(CharacterAnimatorHashedKey::ToAnimatorHashedKey(static_cast<CharacterAction>(17)), std::out_of_range);
}

}  // namespace
