#include "game/data_game.hpp"

#include <algorithm>
#include <limits>

#include "foundation/enum_names.hpp"
#include "foundation/vocabulary.hpp"

namespace glm {
// Vectors are written as [x, y, z].
inline void to_json(nlohmann::json& j, const vec3& v) { j = nlohmann::json::array({v.x, v.y, v.z}); }
}  // namespace glm

namespace vexaroo {

// The tuning fields written in designer data; the templates are filled by the content loader.
#define VX_DATA_GAME_FIELDS(F)                                                                             \
    F(HumanAmount) F(LootAmount) F(jumpTime) F(HeartBoss) F(HeartPlayer) F(DamageBoss) F(DamagePlayer)    \
    F(TimeBossHit) F(TimeSpeedUp) F(SpeedUp) F(TimeSpeedDown) F(SpeedDown) F(TimeSword) F(SpaceBetween2Map) \
    F(SpaceHighWall) F(SpaceEnermy) F(TruSpeed) F(TimeBotMoveHorizontal) F(SpaceToBotNgu) F(speedHero)    \
    F(BaseSpeed) F(ForceX1Finish) F(BaseForceFinish) F(SpeedTouch) F(CoinAddInGame)                        \
    F(Space_bat_ra_sau_va_cham) F(TimeBatRaWhenVaCham) F(TagTrap) F(TagHuman) F(ListTrap)

// Fields a file may leave out: the record's value stands.
#define VX_DATA_GAME_OPTIONAL_FIELDS(F) \
    F(TimeFallHazard) F(TimeFallWind) F(SpeedGrowth) F(MaxBaseSpeed) F(MaxSpeedHero) F(BotNguGrowth)          \
    F(MaxSpaceToBotNgu)

namespace {

// Every count, distance, time and factor has a range: past it the game would allocate or loop without
// bound (a 1e6 wall spacing), or play in a way no designer meant. The ranges leave room for tuning.
constexpr double kMaxDistance = 1000;  // metres along the track
constexpr double kMaxSeconds = 60;
constexpr double kMaxSpeed = 200;     // metres per second
constexpr double kMaxPoints = 1e6;    // hit points and damages
constexpr double kMaxForce = 1e5;
constexpr std::size_t kMaxTags = 64;

void ReadVec3(JsonFields& read, const nlohmann::json& j, const char* key, glm::vec3& out) {
    const nlohmann::json* v = read.Member(j, key, "", Need::Required);
    float xyz[3];
    if (v && read.Numbers(*v, key, 3, xyz, -kMaxForce, kMaxForce, "[x, y, z]")) out = {xyz[0], xyz[1], xyz[2]};
}

void ReadTags(JsonFields& read, const nlohmann::json& j, const char* key, std::vector<std::string>& out) {
    const nlohmann::json* list = read.List(j, key, "", kMaxTags);
    if (!list) return;
    std::vector<std::string> tags(list->size());
    bool ok = true;
    for (std::size_t i = 0; i < list->size(); ++i) ok = read.TextValue((*list)[i], FieldAt(key, i), tags[i], 100) && ok;
    if (ok) out = std::move(tags);
}

// Steps as [display level, value] pairs, display levels rising: a step out of order would be hidden by
// the one before it.
void ReadLevelSteps(JsonFields& read, const nlohmann::json& j, const char* key, int firstLevel, double minValue,
                    double maxValue, std::vector<DataGame::LevelStep>& out) {
    const nlohmann::json* list = read.List(j, key, "", 32, Need::Optional);
    if (!list) return;
    std::vector<DataGame::LevelStep> steps(list->size());
    bool ok = true;
    for (std::size_t i = 0; i < list->size(); ++i) {
        const nlohmann::json& step = (*list)[i];
        const std::string field = FieldAt(key, i);
        if (!step.is_array() || step.size() != 2) {
            read.Fault(field, step, "must be [display level, value]");
            ok = false;
            continue;
        }
        if (!read.IntValue(step[0], FieldAt(field, 0), steps[i].fromDisplayLevel, firstLevel, 100000) ||
            !read.NumberValue(step[1], FieldAt(field, 1), steps[i].value, minValue, maxValue)) {
            ok = false;
            continue;
        }
        if (i > 0 && ok && steps[i].fromDisplayLevel <= steps[i - 1].fromDisplayLevel) {
            read.Fault(FieldAt(field, 0), std::to_string(steps[i].fromDisplayLevel),
                       "must be above the display level of the step before");
            ok = false;
        }
    }
    if (ok) out = std::move(steps);
}

void ReadListTrap(JsonFields& read, const nlohmann::json& j, std::vector<std::vector<int>>& out) {
    const nlohmann::json* list = read.List(j, "ListTrap", "", 16);
    if (!list) return;
    std::vector<std::vector<int>> lists(list->size());
    bool ok = true;
    for (std::size_t k = 0; k < list->size(); ++k) {
        const nlohmann::json& forms = (*list)[k];
        const std::string field = FieldAt("ListTrap", k);
        if (!forms.is_array() || forms.size() > 64) {
            read.Fault(field, forms, "must be a list of at most 64 hero forms");
            ok = false;
            continue;
        }
        lists[k].resize(forms.size());
        for (std::size_t i = 0; i < forms.size(); ++i)
            ok = read.IntValue(forms[i], FieldAt(field, i), lists[k][i], 0, 1000) && ok;
    }
    if (ok) out = std::move(lists);
}

}  // namespace

// A member missing from the file keeps the value the record already holds, so older files still load.
void from_json(const nlohmann::json& j, DataGame& d) {
    DataFaults ignored;
    JsonFields read("tuning", ignored);
    ReadDataGame(j, d, read, Need::Optional);
}

void ReadDataGame(const nlohmann::json& j, DataGame& d, JsonFields& read, Need need) {
    if (!j.is_object()) return read.Fault("(root)", j, "must be a JSON object");
    const char* r = "";
    read.Int(j, "HumanAmount", r, d.HumanAmount, 2, static_cast<long long>(EnumCount<TypeHuman>()), need);  // the hero forms
    read.Int(j, "LootAmount", r, d.LootAmount, 3, 8, need);  // three different slots are drawn
    read.Number(j, "jumpTime", r, d.jumpTime, 0.05, 10, need);
    read.Int(j, "HeartBoss", r, d.HeartBoss, 1, static_cast<long long>(kMaxPoints), need);
    read.Int(j, "HeartPlayer", r, d.HeartPlayer, 1, static_cast<long long>(kMaxPoints), need);
    read.Int(j, "DamageBoss", r, d.DamageBoss, 0, static_cast<long long>(kMaxPoints), need);
    read.Int(j, "DamagePlayer", r, d.DamagePlayer, 0, static_cast<long long>(kMaxPoints), need);
    read.Number(j, "TimeBossHit", r, d.TimeBossHit, 1, 10000, need);  // frames between the boss's punches
    read.Number(j, "TimeSpeedUp", r, d.TimeSpeedUp, 0, kMaxSeconds, need);
    // The pads multiply the running speed: a pad far from 1 makes the runner skip through pickups.
    read.Number(j, "SpeedUp", r, d.SpeedUp, 1, 3, need);
    read.Number(j, "TimeSpeedDown", r, d.TimeSpeedDown, 0, kMaxSeconds, need);
    read.Number(j, "SpeedDown", r, d.SpeedDown, 0.05, 1, need);
    read.Number(j, "TimeSword", r, d.TimeSword, 0, kMaxSeconds, need);
    read.Number(j, "SpaceBetween2Map", r, d.SpaceBetween2Map, 1, kMaxDistance, need);
    read.Number(j, "SpaceHighWall", r, d.SpaceHighWall, 0, 100, need);
    read.Number(j, "SpaceEnermy", r, d.SpaceEnermy, 1, kMaxDistance, need);
    read.Number(j, "TruSpeed", r, d.TruSpeed, 0, kMaxSpeed, need);
    read.Number(j, "TimeBotMoveHorizontal", r, d.TimeBotMoveHorizontal, 0, 10, need);
    read.Number(j, "SpaceToBotNgu", r, d.SpaceToBotNgu, 0, kMaxDistance, need);
    read.Number(j, "speedHero", r, d.speedHero, 5, kMaxSpeed, need);
    read.Number(j, "BaseSpeed", r, d.BaseSpeed, 5, kMaxSpeed, need);
    ReadVec3(read, j, "ForceX1Finish", d.ForceX1Finish);
    ReadVec3(read, j, "BaseForceFinish", d.BaseForceFinish);
    read.Number(j, "SpeedTouch", r, d.SpeedTouch, 0, 10, need);
    read.Int(j, "CoinAddInGame", r, d.CoinAddInGame, 0, 1000, need);
    read.Number(j, "Space_bat_ra_sau_va_cham", r, d.Space_bat_ra_sau_va_cham, 0, 50, need);
    read.Number(j, "TimeBatRaWhenVaCham", r, d.TimeBatRaWhenVaCham, 0, 10, need);
    ReadTags(read, j, "TagTrap", d.TagTrap);
    ReadTags(read, j, "TagHuman", d.TagHuman);
    ReadListTrap(read, j, d.ListTrap);
    // A stun is a stumble, not a stop: over 10 s a runner would lie still for most of a level.
    read.Number(j, "TimeFallHazard", r, d.TimeFallHazard, 0, 10, Need::Optional);
    read.Number(j, "TimeFallWind", r, d.TimeFallWind, 0, 10, Need::Optional);
    read.Number(j, "SpeedGrowth", r, d.SpeedGrowth, 0, 10, Need::Optional);
    read.Number(j, "MaxBaseSpeed", r, d.MaxBaseSpeed, 5, kMaxSpeed, Need::Optional);
    read.Number(j, "MaxSpeedHero", r, d.MaxSpeedHero, 5, kMaxSpeed, Need::Optional);
    read.Number(j, "BotNguGrowth", r, d.BotNguGrowth, 0, 100, Need::Optional);
    read.Number(j, "MaxSpaceToBotNgu", r, d.MaxSpaceToBotNgu, 0, kMaxDistance, Need::Optional);
    ReadLevelSteps(read, j, "TimeBossHitSteps", 2, 1, 10000, d.TimeBossHitSteps);  // frames between punches
    ReadLevelSteps(read, j, "MaxTrapsSteps", 1, 1, 100, d.MaxTrapsSteps);  // trap segments a track holds
    // A ceiling under the value it caps would never be reached: the designer meant something else.
    const auto ceiling = [&](const char* key, float max, const char* start, float value) {
        if (j.contains(key) && max < value)
            read.Fault(key, ShownNumber(max), std::string("must not be below ") + start + " (" + ShownNumber(value) + ")");
    };
    ceiling("MaxBaseSpeed", d.MaxBaseSpeed, "BaseSpeed", d.BaseSpeed);
    ceiling("MaxSpeedHero", d.MaxSpeedHero, "speedHero", d.speedHero);
    ceiling("MaxSpaceToBotNgu", d.MaxSpaceToBotNgu, "SpaceToBotNgu", d.SpaceToBotNgu);
    d.atStart = {d.BaseSpeed, d.speedHero, d.SpaceToBotNgu, d.TimeBossHit, d.HeartBoss};
}

void GrowAfterWin(DataGame& d, bool oneRunner) {
    if (oneRunner) d.HeartBoss = std::min(d.HeartBoss + 100, 3000);
}

void DifficultyAt(DataGame& d, int displayLevel) {
    const float levelsWon = static_cast<float>(std::max(displayLevel, 1) - 1);
    // Growth never lowers a value below where it starts (a ceiling under the start).
    const auto grown = [levelsWon](float start, float growth, float ceiling) {
        return std::max(start, std::min(start + growth * levelsWon, ceiling));
    };
    d.BaseSpeed = grown(d.atStart.BaseSpeed, d.SpeedGrowth, d.MaxBaseSpeed);
    d.speedHero = grown(d.atStart.speedHero, d.SpeedGrowth, d.MaxSpeedHero);
    d.SpaceToBotNgu = grown(d.atStart.SpaceToBotNgu, d.BotNguGrowth, d.MaxSpaceToBotNgu);
    d.TimeBossHit = d.atStart.TimeBossHit;
    for (const DataGame::LevelStep& step : d.TimeBossHitSteps)
        if (displayLevel >= step.fromDisplayLevel) d.TimeBossHit = step.value;
}

int MaxTrapsAt(const DataGame& d, int displayLevel) {
    int most = std::numeric_limits<int>::max();
    for (const DataGame::LevelStep& step : d.MaxTrapsSteps)
        if (displayLevel >= step.fromDisplayLevel) most = static_cast<int>(step.value);
    return most;
}

const std::vector<std::string>& DataGameFieldNames() {
#define VX_FIELD_NAME(name) #name,
    static const std::vector<std::string> names{VX_DATA_GAME_FIELDS(VX_FIELD_NAME)};
#undef VX_FIELD_NAME
    return names;
}

void to_json(nlohmann::json& j, const DataGame& d) {
    j = nlohmann::json::object();
#define VX_WRITE_FIELD(name) j[#name] = d.name;
    VX_DATA_GAME_FIELDS(VX_WRITE_FIELD)
    VX_DATA_GAME_OPTIONAL_FIELDS(VX_WRITE_FIELD)
#undef VX_WRITE_FIELD
    const auto steps = [](const std::vector<DataGame::LevelStep>& list) {
        nlohmann::json out = nlohmann::json::array();
        for (const DataGame::LevelStep& step : list) out.push_back({step.fromDisplayLevel, step.value});
        return out;
    };
    j["TimeBossHitSteps"] = steps(d.TimeBossHitSteps);
    j["MaxTrapsSteps"] = steps(d.MaxTrapsSteps);
}

#undef VX_DATA_GAME_FIELDS
#undef VX_DATA_GAME_OPTIONAL_FIELDS

}  // namespace vexaroo
