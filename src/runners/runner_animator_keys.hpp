/*
 * Keeps two forms of each animator boolean in step: the integer id that the actions pass to
 * SetAnim, and the name that id is hashed from. The two are written out separately, so a name
 * spelled differently in one place gives an id that no longer matches the listed boolean.
 */
#pragma once
// Animator booleans of a runner, hashed at compile time so that the states switch them by id without
// hashing or allocating. kAllBools lists every one, for building the runner's animator controller.
#include <array>
#include <cstdint>
#include <string_view>

#include "engine/core/hash.hpp"

namespace vexaroo::RunnerAnim {

inline constexpr std::int32_t Run = engine::StringToHash("Run");
inline constexpr std::int32_t Lose = engine::StringToHash("Lose");
inline constexpr std::int32_t Climb = engine::StringToHash("Climb");
// Numbered ids are booleans of their own, not values of one parameter: kClimb switches Climb,
// while kClimbBlackPanther switches Climb1.
inline constexpr std::int32_t Climb1 = engine::StringToHash("Climb1");
inline constexpr std::int32_t Swing = engine::StringToHash("Swing");
inline constexpr std::int32_t Fly = engine::StringToHash("Fly");
inline constexpr std::int32_t Fly1 = engine::StringToHash("Fly1");
inline constexpr std::int32_t Fly2 = engine::StringToHash("Fly2");
inline constexpr std::int32_t Swim = engine::StringToHash("Swim");
inline constexpr std::int32_t Swim1 = engine::StringToHash("Swim1");
inline constexpr std::int32_t Frozen = engine::StringToHash("Frozen");
inline constexpr std::int32_t Punch = engine::StringToHash("Punch");
inline constexpr std::int32_t Attack = engine::StringToHash("Attack");
inline constexpr std::int32_t Win = engine::StringToHash("Win");
inline constexpr std::int32_t Jump = engine::StringToHash("Jump");
// This one has no number but sits at index 0 of kPunches, so Punch1Boxing is at 1 and Punch4Boxing
// at 4. An idPunch used as an index must stay within 0 to 4.
inline constexpr std::int32_t PunchBoxing = engine::StringToHash("PunchBoxing");
inline constexpr std::int32_t Punch1Boxing = engine::StringToHash("Punch1Boxing");
inline constexpr std::int32_t Punch2Boxing = engine::StringToHash("Punch2Boxing");
inline constexpr std::int32_t Punch3Boxing = engine::StringToHash("Punch3Boxing");
inline constexpr std::int32_t Punch4Boxing = engine::StringToHash("Punch4Boxing");
inline constexpr std::int32_t Hit = engine::StringToHash("Hit");
inline constexpr std::int32_t Hit1 = engine::StringToHash("Hit1");
inline constexpr std::int32_t Fall = engine::StringToHash("Fall");
inline constexpr std::int32_t Fall1 = engine::StringToHash("Fall1");

// The boxing punches by idPunch.
inline constexpr std::array<std::int32_t, 5> kPunches{PunchBoxing, Punch1Boxing, Punch2Boxing, Punch3Boxing,
                                                      Punch4Boxing};

// Holds one name for each of the 24 ids above. A new id needs its name here and a larger array
// size: too many names do not compile, while too few leave empty entries at the end.
inline constexpr std::array<std::string_view, 24> kAllBools{
    "Run",          "Lose",         "Climb",        "Climb1",       "Swing", "Fly",  "Fly1",  "Fly2",
    "Swim",         "Swim1",        "Frozen",       "Punch",        "Attack", "Win", "Jump",  "PunchBoxing",
    "Punch1Boxing", "Punch2Boxing", "Punch3Boxing", "Punch4Boxing", "Hit",   "Hit1", "Fall",  "Fall1"};

}  // namespace vexaroo::RunnerAnim
