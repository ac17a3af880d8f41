#pragma once
// The trap rule, written once: which hero form has a way past which trap kind, in which state it
// crosses, and how it gets there. Both runners cross by it, the content validator checks the designer's
// ListTrap against it (a listed form without a way past would enter the trap and stand), and the tests
// build their tuning lists from it.
//
// ListTrap (designer data) still decides whether a form passes; this table only says how a passing form
// crosses. The BotState values equal the characterState ones, so the state serves both runners.
#include <array>
#include <cstddef>
#include <optional>
#include <vector>

#include "foundation/enum_names.hpp"
#include "foundation/vocabulary.hpp"

namespace vexaroo {

inline constexpr int kFormCount = static_cast<int>(EnumCount<TypeHuman>());
inline constexpr int kTrapKinds = static_cast<int>(EnumCount<TypeTrap>());

// How a passing runner reaches its hero state.
enum class TrapEntry {
    AtOnce,     // the state starts where the runner stands
    CarriedIn,  // a tween carries it to the entry marker's pass point first
    RopeUp,     // Bat_Man: carried, at its own height, to 3 units before the pass point (under the wall)
};

struct TrapWay {
    TypeTrap trap;
    TypeHuman form;
    characterState state;
    TrapEntry entry;
};

// Per trap kind in the order the shipped ListTrap lists the forms.
inline constexpr std::array<TrapWay, 15> kTrapWays{{
    {TypeTrap::Water, TypeHuman::Aquaman, characterState::Swim, TrapEntry::CarriedIn},
    {TypeTrap::Water, TypeHuman::King_Shark, characterState::SwimKingShark, TrapEntry::CarriedIn},
    {TypeTrap::Water, TypeHuman::Frozen_Man, characterState::FrozenMan, TrapEntry::AtOnce},
    {TypeTrap::HighWall, TypeHuman::Spider_Man1, characterState::Climb, TrapEntry::AtOnce},
    {TypeTrap::HighWall, TypeHuman::Spider_Man, characterState::Climb, TrapEntry::AtOnce},
    {TypeTrap::HighWall, TypeHuman::Spider_Man2, characterState::Climb, TrapEntry::AtOnce},
    {TypeTrap::HighWall, TypeHuman::Spider_Man3, characterState::Climb, TrapEntry::AtOnce},
    {TypeTrap::HighWall, TypeHuman::Bat_Man, characterState::ClimbBatMan, TrapEntry::RopeUp},
    {TypeTrap::HighWall, TypeHuman::Black_Panther, characterState::ClimbBlackPanther, TrapEntry::AtOnce},
    {TypeTrap::Wall, TypeHuman::Hulk, characterState::Punch, TrapEntry::AtOnce},
    {TypeTrap::Wall, TypeHuman::Rock_Man, characterState::PunchRockMan, TrapEntry::AtOnce},
    {TypeTrap::Wall, TypeHuman::Thor, characterState::AttackThor, TrapEntry::AtOnce},
    {TypeTrap::Abyss, TypeHuman::Super_Man, characterState::Fly, TrapEntry::CarriedIn},
    {TypeTrap::Abyss, TypeHuman::Iron_Man, characterState::FlyIronMan, TrapEntry::CarriedIn},
    {TypeTrap::Abyss, TypeHuman::Doctor_Strange, characterState::FlyDoctorStrange, TrapEntry::CarriedIn},
}};

// Enemies are beaten the way a wall is broken.
constexpr TypeTrap TrapRuleKind(TypeTrap trap) { return trap == TypeTrap::Enermy ? TypeTrap::Wall : trap; }

// The way of this form past this trap kind; none when it has no way past.
constexpr std::optional<TrapWay> WayPast(TypeTrap trap, TypeHuman form) {
    for (const TrapWay& way : kTrapWays)
        if (way.trap == TrapRuleKind(trap) && way.form == form) return TrapWay{trap, way.form, way.state, way.entry};
    return std::nullopt;
}

// The form values with a way past a trap kind (by value, as ListTrap holds them).
inline std::vector<int> FormsWithAWayPast(TypeTrap trap) {
    std::vector<int> forms;
    for (const TrapWay& way : kTrapWays)
        if (way.trap == TrapRuleKind(trap) && trap != TypeTrap::None) forms.push_back(static_cast<int>(way.form));
    return forms;
}

// A ListTrap that lets exactly the forms with a way past each kind pass (index = TypeTrap value).
inline std::vector<std::vector<int>> ListTrapOfTheRule() {
    std::vector<std::vector<int>> lists;
    for (int kind = 0; kind < kTrapKinds; ++kind) lists.push_back(FormsWithAWayPast(static_cast<TypeTrap>(kind)));
    return lists;
}

}  // namespace vexaroo
