#pragma once
// One track segment: its trap, the row of hero pickup slots in front of it, one coin group, the ice
// sheet of a water trap and the surfaces that take the level's ground texture. The pickup layout is
// drawn once when the segment is created and only restored (never redrawn) when a runner revives.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/math.hpp"
#include "engine/render/material_property_block.hpp"
#include "foundation/irandom.hpp"

namespace engine {
class GameObject;
class MeshRenderer;
class Transform;
}  // namespace engine

namespace vexaroo {

struct DataGame;
class MaterialGruond;

class MapControll : public engine::Component, public Talvo::Random::IRandom<int> {
public:
    // ---- Designer-set (segment template) ------------------------------------------------------------
    int numberPlayer = 1;                        // 1: one-runner segment; 2: two-runner (one extra slot)
    std::vector<engine::GameObject*> ListLoot;   // the pickup slots, by slot index
    engine::GameObject* LootParent = nullptr;    // child i is slot i; slot child k shows hero k + 1
    int idTrap = 0;                              // TypeTrap value of this segment's trap
    DataGame* dataGame = nullptr;
    bool hasTrap = true;                         // lays out hero pickups at all
    MaterialGruond* materialGruond = nullptr;
    MaterialGruond* MaterialTrap = nullptr;
    std::vector<engine::GameObject*> ListCoin;   // one group is shown
    engine::GameObject* Ice = nullptr;           // shown when the water is frozen; may be empty
    std::vector<engine::MeshRenderer*> meshRenderersMapChange;

    // Where the display level comes from (read at every call). Empty: the game manager's level record,
    // or display level 1 when no game manager runs (tools, tests).
    std::function<int()> displayLevelSource;

    // ---- State ----------------------------------------------------------------------------------------
    // The slots holding a passing / a wrong hero (two-runner segments). Kept as the slot objects, whose
    // positions follow the segment when the track builder moves it after creation.
    std::vector<engine::Transform*> target;
    std::vector<engine::Transform*> wrongTarget;
    Talvo::Random::IRandom<int>* rand = nullptr; // the segment's own random source (itself)
    bool isIce = false;
    int trapLootCorrect = 0;
    int trapLootCorrect1 = 0;
    int TrapLoot2 = 0;
    int TrapLoot3 = 0;
    int idTrap1 = 0;
    int idTrap2 = 0;
    int idTrap3 = 0;
    int idTrap4 = 0;  // two-runner segments: the form in the second right slot
    engine::MaterialPropertyBlock blockMaterialMap;

    // ---- Operations -----------------------------------------------------------------------------------
    void Init();
    void SetTexture(const std::string& texture);
    // The world position of a uniformly drawn slot of target / wrongTarget; nothing when it is empty.
    std::optional<engine::Vector3> GetTarget();
    std::optional<engine::Vector3> GetWrongTarget();
    // A taken pickup's slot is no longer worth aiming at.
    void RemoveTarget(engine::GameObject* slot);
    // Shows again the heroes chosen at creation and rebuilds the bot's target lists.
    void SetDefaulLoot();
    // In the slot Parent: hide every child, then show child idHero (child 0 when idHero is negative).
    void SetHeroActive(engine::GameObject* Parent, int idHero);

    void SetLootTrapTutorial(int trapKind, engine::GameObject* lootParent);
    void SetRandomLootTrap(int trapKind, engine::GameObject* lootParent);
    void RandomListCoin();
    // A uniformly drawn hero form that passes the trap kind.
    int RandomHeroInIdTrap(int trapKind);

    // Hidden: the slot (a child of LootParent) that holds the pickup; null when it is not one.
    engine::GameObject* SlotOf(engine::GameObject& pickup) const;
    int DisplayLevel() const;

protected:
    void Awake() override;

private:
    void ShowHero(int slot, int hero);
    engine::Transform* SlotAt(int slot) const;
    int LootSlots() const;  // LootAmount, plus one on two-runner segments
    void LayOutOneRunner(int trapKind);
    void LayOutTwoRunners(int trapKind);
    void RemoveHeroesOfTrap(std::vector<int>& candidates, int trapKind) const;
    void RemoveTrapCompanions(std::vector<int>& candidates, int hero) const;
    int PickFrom(const std::vector<int>& candidates);
};

}  // namespace vexaroo
