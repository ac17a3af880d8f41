#pragma once
// The enumerations shared across the game. Their integer values are stored in preferences, compared in
// code and used as state ids, so every value below is fixed; never renumber or reorder.
#include <string>

#include "foundation/enum_names.hpp"

namespace vexaroo {

// Hero forms. The values are not in declaration order (the Spider_Man variants sit between the others);
// stored forms and pickup ids rely on the values, never on the order.
#define VX_TYPE_HUMAN_MEMBERS(X) \
    X(Human, 0)                  \
    X(Aquaman, 2)                \
    X(Hulk, 3)                   \
    X(Spider_Man, 4)             \
    X(Super_Man, 6)              \
    X(Bat_Man, 7)                \
    X(Frozen_Man, 8)             \
    X(Iron_Man, 10)              \
    X(Rock_Man, 11)              \
    X(Thor, 12)                  \
    X(Black_Panther, 13)         \
    X(Doctor_Strange, 14)        \
    X(King_Shark, 15)            \
    X(Spider_Man1, 1)            \
    X(Spider_Man2, 5)            \
    X(Spider_Man3, 9)
VX_NAMED_ENUM(TypeHuman, VX_TYPE_HUMAN_MEMBERS)
// Keys the skin colour, texture and material tables; one entry per hero form.
VX_NAMED_ENUM(Skin, VX_TYPE_HUMAN_MEMBERS)

#define VX_TYPE_TRAP_MEMBERS(X) X(None, 0) X(Water, 1) X(HighWall, 2) X(Wall, 3) X(Abyss, 4) X(Enermy, 5)
VX_NAMED_ENUM(TypeTrap, VX_TYPE_TRAP_MEMBERS)

// Runner states; each value is also the id of the matching state in the runner's machine.
#define VX_RUNNER_STATE_MEMBERS(X) \
    X(Idle, 0)                     \
    X(Run, 1)                      \
    X(Climb, 2)                    \
    X(ClimbBatMan, 3)              \
    X(Fly, 4)                      \
    X(FlyIronMan, 5)               \
    X(Jump, 6)                     \
    X(Swim, 7)                     \
    X(FrozenMan, 8)                \
    X(ChangeHero, 9)               \
    X(Punch, 10)                   \
    X(PunchRockMan, 11)            \
    X(AttackThor, 12)              \
    X(ClimbBlackPanther, 13)       \
    X(FlyDoctorStrange, 14)        \
    X(SwimKingShark, 15)           \
    X(Boxing, 16)                  \
    X(Trap, 17)                    \
    X(Die, 18)                     \
    X(Win, 19)
VX_NAMED_ENUM(characterState, VX_RUNNER_STATE_MEMBERS)
VX_NAMED_ENUM(BotState, VX_RUNNER_STATE_MEMBERS)

// Also the ids of the game machine's states.
#define VX_GAME_STATE_MEMBERS(X) X(LOBBY, 0) X(REVIVE, 1) X(IN_GAME, 2) X(END_GAME, 3)
VX_NAMED_ENUM(GameState, VX_GAME_STATE_MEMBERS)

#define VX_LEVEL_TYPE_MEMBERS(X) X(Bonus, 0) X(Tutorial, 1) X(NormalLevel, 2)
VX_NAMED_ENUM(LevelType, VX_LEVEL_TYPE_MEMBERS)

#define VX_LEVEL_RESULT_MEMBERS(X) X(NotDecided, 0) X(Win, 1) X(Lose, 2)
VX_NAMED_ENUM(LevelResult, VX_LEVEL_RESULT_MEMBERS)

#define VX_TYPE_EQUIPMENT_MEMBERS(X) X(SKIN, 0) X(PET, 1) X(HAT, 2) X(SKILL, 3)
VX_NAMED_ENUM(TypeEquipment, VX_TYPE_EQUIPMENT_MEMBERS)

#define VX_TYPE_ITEM_MEMBERS(X) X(Coin, 0) X(Key, 1)
VX_NAMED_ENUM(TypeItem, VX_TYPE_ITEM_MEMBERS)

#define VX_TYPE_DIALOG_REWARD_MEMBERS(X) X(LUCKY_WHEEL, 0) X(END_GAME, 1)
VX_NAMED_ENUM(TypeDialogReward, VX_TYPE_DIALOG_REWARD_MEMBERS)

// Bit flags: an item may be unlockable in several ways at once.
#define VX_TYPE_UNLOCK_SKIN_MEMBERS(X) X(NONE, 0) X(SPIN, 2) X(COIN, 4) X(VIDEO, 8)
VX_NAMED_ENUM(TypeUnlockSkin, VX_TYPE_UNLOCK_SKIN_MEMBERS)

#define VX_TYPE_BUTTON_BEHAVIOR_MEMBERS(X) X(SPIN, 0) X(UNLOCK_BY_COIN, 1) X(UNLOCK_BY_VIDEO, 2) X(REMOVE, 3) X(USE, 4)
VX_NAMED_ENUM(TypeButtonBehavior, VX_TYPE_BUTTON_BEHAVIOR_MEMBERS)

#define VX_TYPE_TAB_SHOP_CHARACTER_MEMBERS(X) X(SKIN, 0) X(PET, 1)
VX_NAMED_ENUM(TypeTabShopCharacter, VX_TYPE_TAB_SHOP_CHARACTER_MEMBERS)

// There is no 3.
#define VX_TYPE_GIFT_MEMBERS(X) X(GOLD, 0) X(MINI_CEW, 1) X(X5_GOLD, 2) X(HAT, 4) X(SKIN, 5) X(PET, 6)
VX_NAMED_ENUM(TypeGift, VX_TYPE_GIFT_MEMBERS)

#define VX_TYPE_NOTI_MEMBERS(X) X(None, 0) X(Spin, 1) X(Open_App, 2)
VX_NAMED_ENUM(TypeNoti, VX_TYPE_NOTI_MEMBERS)

// Animator parameter names.
#define VX_CHARACTER_ACTION_MEMBERS(X) \
    X(Attack, 0)                       \
    X(Tremble, 1)                      \
    X(Victory, 2)                      \
    X(Run, 3)                          \
    X(Idle, 4)                         \
    X(Die, 5)                          \
    X(Action, 6)                       \
    X(Skill, 7)                        \
    X(Taunt, 8)                        \
    X(TauntOption, 9)                  \
    X(Jumping, 10)                     \
    X(StartJump, 11)                   \
    X(IsTauntAfterAttack, 12)          \
    X(VictoryAction, 13)               \
    X(IsLoopVictory, 14)               \
    X(RandomValue, 15)                 \
    X(Jump, 16)
VX_NAMED_ENUM(CharacterAction, VX_CHARACTER_ACTION_MEMBERS)

// Hats and pets are handled by integer id; these only name the ids.
#define VX_TYPE_HAT_MEMBERS(X) \
    X(EGG, 0)                  \
    X(KUNG_FU, 1)              \
    X(DESTAP, 2)               \
    X(CORONA, 3)               \
    X(FLOWER, 4)               \
    X(BOX_HAT, 5)              \
    X(PULPO, 6)                \
    X(HORN, 7)                 \
    X(AUDIFON, 8)              \
    X(Amoung_Us_Baby_2, 9)     \
    X(Baloon_Hat, 10)          \
    X(Basic_Hat, 11)           \
    X(Gorrito_Hat, 12)         \
    X(Horn, 13)                \
    X(Kung_Fu_Hat, 14)         \
    X(Leaves_Hat, 15)          \
    X(Party_Hat, 16)           \
    X(Toilete_Paper_Hat, 17)
VX_NAMED_ENUM(TypeHat, VX_TYPE_HAT_MEMBERS)

#define VX_TYPE_PET_MEMBERS(X) X(PET_1, 0) X(PET_2, 1) X(PET_3, 2) X(PET_4, 3) X(PET_5, 4) X(PET_6, 5)
VX_NAMED_ENUM(TypePet, VX_TYPE_PET_MEMBERS)

// ---- TypeUnlockSkin as a set of flags -------------------------------------------------------------

constexpr TypeUnlockSkin operator|(TypeUnlockSkin a, TypeUnlockSkin b) {
    return static_cast<TypeUnlockSkin>(static_cast<int>(a) | static_cast<int>(b));
}
constexpr TypeUnlockSkin operator&(TypeUnlockSkin a, TypeUnlockSkin b) {
    return static_cast<TypeUnlockSkin>(static_cast<int>(a) & static_cast<int>(b));
}
constexpr TypeUnlockSkin& operator|=(TypeUnlockSkin& a, TypeUnlockSkin b) { return a = a | b; }

// Whether every bit of `flag` is set in `value` (so NONE as a value holds no flag).
constexpr bool HasFlag(TypeUnlockSkin value, TypeUnlockSkin flag) { return (value & flag) == flag; }

// "COIN, VIDEO" for a combination, the member name for a single flag or NONE. Bits that name no flag
// are an argument out of range.
std::string FlagsToString(TypeUnlockSkin value);

}  // namespace vexaroo

#undef VX_TYPE_HUMAN_MEMBERS
#undef VX_TYPE_TRAP_MEMBERS
#undef VX_RUNNER_STATE_MEMBERS
#undef VX_GAME_STATE_MEMBERS
#undef VX_LEVEL_TYPE_MEMBERS
#undef VX_LEVEL_RESULT_MEMBERS
#undef VX_TYPE_EQUIPMENT_MEMBERS
#undef VX_TYPE_ITEM_MEMBERS
#undef VX_TYPE_DIALOG_REWARD_MEMBERS
#undef VX_TYPE_UNLOCK_SKIN_MEMBERS
#undef VX_TYPE_BUTTON_BEHAVIOR_MEMBERS
#undef VX_TYPE_TAB_SHOP_CHARACTER_MEMBERS
#undef VX_TYPE_GIFT_MEMBERS
#undef VX_TYPE_NOTI_MEMBERS
#undef VX_CHARACTER_ACTION_MEMBERS
#undef VX_TYPE_HAT_MEMBERS
#undef VX_TYPE_PET_MEMBERS
