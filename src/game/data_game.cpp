#include "game/data_game.hpp"

namespace glm {
// Vectors are written as [x, y, z].
inline void to_json(nlohmann::json& j, const vec3& v) { j = nlohmann::json::array({v.x, v.y, v.z}); }
inline void from_json(const nlohmann::json& j, vec3& v) {
    v = vec3(j.at(0).get<float>(), j.at(1).get<float>(), j.at(2).get<float>());
}
}  // namespace glm

namespace vexaroo {
namespace {
// The scalar tuning fields; missing members keep their defaults so older files still load.
struct DataGameFields {
    int HumanAmount, LootAmount;
    float jumpTime;
    int HeartBoss, HeartPlayer, DamageBoss, DamagePlayer;
    float TimeBossHit, TimeSpeedUp, SpeedUp, TimeSpeedDown, SpeedDown, TimeSword, SpaceBetween2Map,
        SpaceHighWall, SpaceEnermy, TruSpeed, TimeBotMoveHorizontal, SpaceToBotNgu, speedHero, BaseSpeed;
    glm::vec3 ForceX1Finish, BaseForceFinish;
    float SpeedTouch;
    int CoinAddInGame;
    float Space_bat_ra_sau_va_cham, TimeBatRaWhenVaCham;
    std::vector<std::string> TagTrap, TagHuman;
    std::vector<std::vector<int>> ListTrap;
};
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(DataGameFields, HumanAmount, LootAmount, jumpTime, HeartBoss,
                                                HeartPlayer, DamageBoss, DamagePlayer, TimeBossHit, TimeSpeedUp,
                                                SpeedUp, TimeSpeedDown, SpeedDown, TimeSword, SpaceBetween2Map,
                                                SpaceHighWall, SpaceEnermy, TruSpeed, TimeBotMoveHorizontal,
                                                SpaceToBotNgu, speedHero, BaseSpeed, ForceX1Finish,
                                                BaseForceFinish, SpeedTouch, CoinAddInGame,
                                                Space_bat_ra_sau_va_cham, TimeBatRaWhenVaCham, TagTrap,
                                                TagHuman, ListTrap)

#define VX_DATA_GAME_COPY(F) \
    F(HumanAmount) F(LootAmount) F(jumpTime) F(HeartBoss) F(HeartPlayer) F(DamageBoss) F(DamagePlayer) \
    F(TimeBossHit) F(TimeSpeedUp) F(SpeedUp) F(TimeSpeedDown) F(SpeedDown) F(TimeSword) F(SpaceBetween2Map) \
    F(SpaceHighWall) F(SpaceEnermy) F(TruSpeed) F(TimeBotMoveHorizontal) F(SpaceToBotNgu) F(speedHero) \
    F(BaseSpeed) F(ForceX1Finish) F(BaseForceFinish) F(SpeedTouch) F(CoinAddInGame) \
    F(Space_bat_ra_sau_va_cham) F(TimeBatRaWhenVaCham) F(TagTrap) F(TagHuman) F(ListTrap)

DataGameFields FieldsOf(const DataGame& d) {
    DataGameFields f;
#define VX_TO_FIELDS(name) f.name = d.name;
    VX_DATA_GAME_COPY(VX_TO_FIELDS)
#undef VX_TO_FIELDS
    return f;
}
}  // namespace

void from_json(const nlohmann::json& j, DataGame& d) {
    DataGameFields f = FieldsOf(d);
    from_json(j, f);
#define VX_FROM_FIELDS(name) d.name = f.name;
    VX_DATA_GAME_COPY(VX_FROM_FIELDS)
#undef VX_FROM_FIELDS
}

void to_json(nlohmann::json& j, const DataGame& d) { to_json(j, FieldsOf(d)); }

}  // namespace vexaroo
