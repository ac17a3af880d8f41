#include "game/data_game.hpp"

namespace glm {
// Vectors are written as [x, y, z].
inline void to_json(nlohmann::json& j, const vec3& v) { j = nlohmann::json::array({v.x, v.y, v.z}); }
inline void from_json(const nlohmann::json& j, vec3& v) {
    v = vec3(j.at(0).get<float>(), j.at(1).get<float>(), j.at(2).get<float>());
}
}  // namespace glm

namespace vexaroo {

// The tuning fields written in designer data; the templates are filled by the content loader.
#define VX_DATA_GAME_FIELDS(F)                                                                             \
    F(HumanAmount) F(LootAmount) F(jumpTime) F(HeartBoss) F(HeartPlayer) F(DamageBoss) F(DamagePlayer)    \
    F(TimeBossHit) F(TimeSpeedUp) F(SpeedUp) F(TimeSpeedDown) F(SpeedDown) F(TimeSword) F(SpaceBetween2Map) \
    F(SpaceHighWall) F(SpaceEnermy) F(TruSpeed) F(TimeBotMoveHorizontal) F(SpaceToBotNgu) F(speedHero)    \
    F(BaseSpeed) F(ForceX1Finish) F(BaseForceFinish) F(SpeedTouch) F(CoinAddInGame)                        \
    F(Space_bat_ra_sau_va_cham) F(TimeBatRaWhenVaCham) F(TagTrap) F(TagHuman) F(ListTrap)

// A member missing from the file keeps the value the record already holds, so older files still load.
void from_json(const nlohmann::json& j, DataGame& d) {
#define VX_READ_FIELD(name) \
    if (auto it = j.find(#name); it != j.end()) it->get_to(d.name);
    VX_DATA_GAME_FIELDS(VX_READ_FIELD)
#undef VX_READ_FIELD
}

void to_json(nlohmann::json& j, const DataGame& d) {
    j = nlohmann::json::object();
#define VX_WRITE_FIELD(name) j[#name] = d.name;
    VX_DATA_GAME_FIELDS(VX_WRITE_FIELD)
#undef VX_WRITE_FIELD
}

#undef VX_DATA_GAME_FIELDS

}  // namespace vexaroo
