#include "game/data_game.hpp"

#include <stdexcept>

namespace glm {
// Vectors are written as [x, y, z].
inline void to_json(nlohmann::json& j, const vec3& v) { j = nlohmann::json::array({v.x, v.y, v.z}); }
inline void from_json(const nlohmann::json& j, vec3& v) {
    v = vec3(j.at(0).get<float>(), j.at(1).get<float>(), j.at(2).get<float>());
}
}  // namespace glm

namespace vexaroo {
namespace {

// What a designer must write for a field of each kind.
std::string TypeText(int) { return "must be a whole number"; }
std::string TypeText(float) { return "must be a number"; }
std::string TypeText(const glm::vec3&) { return "must be [x, y, z]"; }
std::string TypeText(const std::vector<std::string>&) { return "must be a list of texts"; }
std::string TypeText(const std::vector<std::vector<int>>&) { return "must be a list of lists of whole numbers"; }

// Whole-number fields take whole numbers only: 2.5 hit points is a typo, not a rounding.
template <class T>
T Strict(const nlohmann::json& v) {
    return v.get<T>();
}
template <>
int Strict<int>(const nlohmann::json& v) {
    if (!v.is_number_integer()) throw std::invalid_argument("not a whole number");
    return v.get<int>();
}

}  // namespace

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

std::vector<DataGameIssue> ReadDataGame(const nlohmann::json& j, DataGame& d) {
    std::vector<DataGameIssue> issues;
    if (!j.is_object()) {
        issues.push_back({"(root)", j.dump(), "must be a JSON object"});
        return issues;
    }
#define VX_READ_CHECKED(name)                                                                  \
    if (auto it = j.find(#name); it == j.end()) {                                              \
        issues.push_back({#name, "missing", "is required"});                                   \
    } else {                                                                                   \
        try {                                                                                  \
            auto value = Strict<decltype(d.name)>(*it);                                          \
            d.name = std::move(value);                                                         \
        } catch (const std::exception&) {                                                        \
            issues.push_back({#name, it->dump(), "has the wrong type (" + TypeText(d.name) + ")"}); \
        }                                                                                      \
    }
    VX_DATA_GAME_FIELDS(VX_READ_CHECKED)
#undef VX_READ_CHECKED
    return issues;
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
#undef VX_WRITE_FIELD
}

#undef VX_DATA_GAME_FIELDS

}  // namespace vexaroo
