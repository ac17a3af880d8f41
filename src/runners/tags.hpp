#pragma once
// The object tags by which runners, track objects and the boss recognise each other. The hero pickup
// and trap zone tags come from the tuning record (TagHuman, TagTrap); these are the fixed ones.
namespace vexaroo::Tags {

inline constexpr const char* EnterTrap = "EnterTrap";
inline constexpr const char* ExitTrap = "ExitTrap";
inline constexpr const char* Win = "Win";
inline constexpr const char* PositionRevice = "PositionRevice";  // the checkpoints, spelled so
inline constexpr const char* Coin = "Coin";
inline constexpr const char* Key = "Key";  // the key pickup of the run-up
inline constexpr const char* BossLeftHand = "BossLeftHand";
inline constexpr const char* BossRightHand = "BossRightHand";
inline constexpr const char* SetMap = "SetMap";
inline constexpr const char* Bot = "Bot";
inline constexpr const char* Player = "Player";
inline constexpr const char* SpeedUp = "SpeedUp";
inline constexpr const char* SpeedDown = "SpeedDown";
inline constexpr const char* Sword = "Sword";
inline constexpr const char* Banana = "Banana";
inline constexpr const char* Puddle = "Puddle";
inline constexpr const char* Wind = "Wind";
inline constexpr const char* RightHand = "RightHand";
inline constexpr const char* LeftHand = "LeftHand";
inline constexpr const char* BotRightHand = "BotRightHand";
inline constexpr const char* Boss = "Boss";

}  // namespace vexaroo::Tags
