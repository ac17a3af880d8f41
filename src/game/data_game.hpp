#pragma once
// The tuning record shared by every level. Loaded from designer data at start; the game changes some
// of its values in memory as difficulty rises (never saved).
#include <string>
#include <vector>

#include <glm/vec3.hpp>
#include <nlohmann/json.hpp>

#include "engine/core/prefab.hpp"
#include "foundation/json_fields.hpp"

namespace vexaroo {

struct DataGame {
    int HumanAmount = 16;
    int LootAmount = 3;
    float jumpTime = 0.6f;
    int HeartBoss = 1000;
    int HeartPlayer = 1000;
    int DamageBoss = 100;
    int DamagePlayer = 50;
    float TimeBossHit = 80;
    float TimeSpeedUp = 2.0f;
    float SpeedUp = 1.4f;  // factor on forward speed while a speed-up pad acts
    float TimeSpeedDown = 2.0f;
    float SpeedDown = 0.6f;  // factor while a slow-down pad acts
    float TimeSword = 5.0f;
    float SpaceBetween2Map = 60.0f;
    float SpaceHighWall = 6.0f;
    float SpaceEnermy = 60.0f;
    float TruSpeed = 5.0f;
    float TimeBotMoveHorizontal = 0.4f;
    float SpaceToBotNgu = 10.0f;
    float speedHero = 30.0f;
    float BaseSpeed = 25.0f;
    glm::vec3 ForceX1Finish{0, 200, 600};
    glm::vec3 BaseForceFinish{0, 100, 300};
    float SpeedTouch = 0.02f;
    int CoinAddInGame = 1;
    float Space_bat_ra_sau_va_cham = 3.0f;
    float TimeBatRaWhenVaCham = 0.3f;
    // How long a banana or a puddle (TimeFallHazard) and the wind (TimeFallWind) keep a runner down,
    // seconds. Optional in designer data: a file without them keeps these.
    float TimeFallHazard = 3.5f;
    float TimeFallWind = 4.0f;
    // The difficulty follows the display level (the progress saved with the level record), so a game
    // started again plays a level as the run up to it did. Each display level past the first adds
    // SpeedGrowth to BaseSpeed and speedHero until they reach MaxBaseSpeed and MaxSpeedHero, and
    // BotNguGrowth to SpaceToBotNgu (the lead past which the bot errs on purpose) until MaxSpaceToBotNgu.
    // Optional: without them a level adds 1 to all three with no ceiling below the game's limits.
    float SpeedGrowth = 1.0f;
    float MaxBaseSpeed = 200.0f;
    float MaxSpeedHero = 200.0f;
    float BotNguGrowth = 1.0f;
    float MaxSpaceToBotNgu = 1000.0f;
    // Values that change at given display levels: from each step's display level on, its value holds.
    struct LevelStep {
        int fromDisplayLevel = 1;
        float value = 0;
    };
    // The boss punches faster from given display levels: frames between punches (TimeBossHit before the
    // first step). Display levels rising, from 2.
    std::vector<LevelStep> TimeBossHitSteps{{10, 65}, {20, 55}};
    // Tracks lengthen with progress: at most this many trap segments from each step's display level on
    // (a level's numberTrap below it stands). Display levels rising, from 1; empty: no cap.
    std::vector<LevelStep> MaxTrapsSteps;
    // The values the growth starts from, as the designer data gave them (filled when the tuning is read).
    struct Start {
        float BaseSpeed = 25.0f, speedHero = 30.0f, SpaceToBotNgu = 10.0f, TimeBossHit = 80;
        int HeartBoss = 1000;
    } atStart;
    std::vector<std::string> TagTrap;
    std::vector<std::string> TagHuman;
    std::vector<std::vector<int>> ListTrap;
    // Segment templates by list position (1 is the high wall, 4 the enemies); filled by the content loader.
    std::vector<engine::PrefabRef> ListMapTrap1;
    std::vector<engine::PrefabRef> ListMapTrap2;
};

// A won duel makes the next boss stronger: 100 hearts more, up to 3000. (The speeds, the bot's lead and
// the boss's rhythm follow the display level: DifficultyAt.)
void GrowAfterWin(DataGame& d, bool oneRunner);
// Sets the runners' speeds, the bot's lead and the boss's punch rhythm for a display level, from the
// starting values and the growth in the designer data.
void DifficultyAt(DataGame& d, int displayLevel);
// The most trap segments a track holds at a display level (MaxTrapsSteps; a large number without a cap).
int MaxTrapsAt(const DataGame& d, int displayLevel);

// Reads the fields present; a missing or refused one keeps the record's value.
void from_json(const nlohmann::json& j, DataGame& d);

// Reads every tuning field, each on its own, so one bad field does not hide the others. A field that is
// missing (when required) or refused keeps the record's value and is reported through read, with the
// range it must lie in.
void ReadDataGame(const nlohmann::json& j, DataGame& d, JsonFields& read, Need need = Need::Required);
// The names of every tuning field the designer data must hold.
const std::vector<std::string>& DataGameFieldNames();
void to_json(nlohmann::json& j, const DataGame& d);

}  // namespace vexaroo
