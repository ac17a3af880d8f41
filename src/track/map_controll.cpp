/*
 * Awake draws the segment's pickup layout through Init: a tutorial shows one passing hero in its
 * slots, other levels mix passing and wrong heroes in distinct slots. The drawn slots and heroes
 * stay in the fields, so SetDefaulLoot can show them again without a new draw. Two-runner layouts
 * also fill target and wrongTarget, which GetTarget and GetWrongTarget draw from.
 */
#include "track/map_controll.hpp"

#include <algorithm>

#include "economy/data_level.hpp"
#include "engine/core/object.hpp"
#include "engine/core/random.hpp"
#include "engine/core/world.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "foundation/random_picks.hpp"
#include "game/data_game.hpp"
#include "game/game_controller.hpp"
#include "game/game_manager.hpp"

namespace vexaroo {
namespace {


void Remove(std::vector<int>& from, int value) {
    from.erase(std::remove(from.begin(), from.end(), value), from.end());
}

}  // namespace

void MapControll::Awake() {
    blockMaterialMap.Clear();
    // Set before Init, because the random layouts draw their remaining slots through rand.
    rand = this;
    isIce = false;
    Init();
}

int MapControll::DisplayLevel() const {
    if (displayLevelSource) return displayLevelSource();
    if (GameManager* gm = GameManager::Instance()) return gm->dataLevel().displayLevel;
    return 1;
}

void MapControll::Init() {
    if (hasTrap) {
        // The level that made this segment holds it; a walk up the parents is short, a search of the
        // world's components casts each one (a segment stands alone only in tests).
        const GameController* level = gameObject().GetComponentInParent<GameController>();
        if (!level) level = world().FindObjectOfType<GameController>(true);
        // With no level found, the segment is laid out as in a normal level.
        if (level && level->isTutorial)
            SetLootTrapTutorial(idTrap, LootParent);
        else
            SetRandomLootTrap(idTrap, LootParent);
    }
    RandomListCoin();
}

int MapControll::LootSlots() const {
    const int loot = dataGame ? dataGame->LootAmount : 0;
    return numberPlayer == 2 ? loot + 1 : loot;
}

void MapControll::SetHeroActive(engine::GameObject* Parent, int idHero) {
    if (!Parent) return;
    engine::Transform& slot = Parent->transform();
    // Hiding every child first leaves at most one hero visible, whichever was shown before.
    for (engine::Transform* child : slot.children()) child->gameObject().SetActive(false);
    const int shown = idHero < 0 ? 0 : idHero;
    if (engine::Transform* child = slot.FindChild(shown)) child->gameObject().SetActive(true);
}

// Hero numbers start at 1 and children at 0: hero 3 shows child 2, while hero 0 becomes -1, which
// SetHeroActive turns into child 0.
void MapControll::ShowHero(int slot, int hero) {
    if (!LootParent) return;
    engine::Transform* slotObject = LootParent->transform().FindChild(slot);
    if (slotObject) SetHeroActive(&slotObject->gameObject(), hero - 1);
}

// An index outside ListLoot or a null entry gives the segment's own transform, so the layouts
// never put a null pointer in the target lists.
engine::Transform* MapControll::SlotAt(int slot) const {
    if (slot >= 0 && slot < static_cast<int>(ListLoot.size()) && ListLoot[static_cast<std::size_t>(slot)])
        return &ListLoot[static_cast<std::size_t>(slot)]->transform();
    return &transform();
}

// Needs dataGame, which the layout entry points check first. A kind outside ListTrap throws here,
// whereas RemoveHeroesOfTrap just returns.
int MapControll::RandomHeroInIdTrap(int trapKind) {
    return random_picks::PickOne(dataGame->ListTrap.at(static_cast<std::size_t>(trapKind)));
}

int MapControll::PickFrom(const std::vector<int>& candidates) { return random_picks::PickOne(candidates); }

void MapControll::RemoveHeroesOfTrap(std::vector<int>& candidates, int trapKind) const {
    if (trapKind < 0 || trapKind >= static_cast<int>(dataGame->ListTrap.size())) return;
    for (int hero : dataGame->ListTrap[static_cast<std::size_t>(trapKind)]) Remove(candidates, hero);
}

// Drops the heroes that share a trap kind with the given one. If kind 2 lists heroes 3 and 5 and
// kind 4 lists 3 and 7, then drawing 3 removes 3, 5 and 7, so the next wrong slot cannot repeat
// what this hero can pass.
void MapControll::RemoveTrapCompanions(std::vector<int>& candidates, int hero) const {
    // Kind 0 (no trap) is never a companion.
    for (int kind = 1; kind < static_cast<int>(dataGame->ListTrap.size()); ++kind) {
        const std::vector<int>& passing = dataGame->ListTrap[static_cast<std::size_t>(kind)];
        if (std::find(passing.begin(), passing.end(), hero) != passing.end()) RemoveHeroesOfTrap(candidates, kind);
    }
}

void MapControll::SetLootTrapTutorial(int trapKind, engine::GameObject* lootParent) {
    LootParent = lootParent;
    if (!dataGame) return;
    idTrap1 = RandomHeroInIdTrap(trapKind);
    for (int slot = 0; slot < dataGame->LootAmount; ++slot) ShowHero(slot, idTrap1);
}

void MapControll::SetRandomLootTrap(int trapKind, engine::GameObject* lootParent) {
    LootParent = lootParent;
    if (!dataGame) return;
    // Both layouts start from empty lists but only the two-runner one refills them, so on a
    // one-runner segment GetTarget and GetWrongTarget return nothing.
    target.clear();
    wrongTarget.clear();
    if (numberPlayer == 2)
        LayOutTwoRunners(trapKind);
    else
        LayOutOneRunner(trapKind);
}

void MapControll::LayOutOneRunner(int trapKind) {
    const int slots = dataGame->LootAmount;
    std::vector<int> candidates;
    for (int hero = 1; hero < dataGame->HumanAmount; ++hero) candidates.push_back(hero);

    trapLootCorrect = engine::Random::Range(0, slots);
    idTrap1 = RandomHeroInIdTrap(trapKind);
    ShowHero(trapLootCorrect, idTrap1);
    // The passing heroes leave the candidates before a wrong slot is drawn; otherwise a second
    // slot could also get through the trap.
    RemoveHeroesOfTrap(candidates, trapKind);

    TrapLoot2 = rand->RandomIgnore1Number(slots, trapLootCorrect);
    idTrap2 = PickFrom(candidates);
    ShowHero(TrapLoot2, idTrap2);
    RemoveTrapCompanions(candidates, idTrap2);

    // Both earlier slots are excluded, since ShowHero would replace the hero already shown there.
    TrapLoot3 = rand->RandomIgnoreListNumber(slots, {trapLootCorrect, TrapLoot2});
    idTrap3 = PickFrom(candidates);
    ShowHero(TrapLoot3, idTrap3);
    Remove(candidates, idTrap3);
}

void MapControll::LayOutTwoRunners(int trapKind) {
    // With LootAmount 3 there are four slots, 0 to 3: two right and two wrong.
    const int slots = dataGame->LootAmount + 1;
    std::vector<int> candidates;
    for (int hero = 1; hero < dataGame->HumanAmount; ++hero) candidates.push_back(hero);

    // Two right slots showing the same form, one for each runner, at every display level: with a single
    // one the runner that got there second could only fail, whatever it did (a bot ahead left the player
    // no way through), and two different forms cross at different speeds (a frozen-water hero stands
    // still while a swimmer goes on), which would decide a race by the draw.
    trapLootCorrect = engine::Random::Range(0, slots);
    trapLootCorrect1 = rand->RandomIgnore1Number(slots, trapLootCorrect);
    target.push_back(SlotAt(trapLootCorrect));
    target.push_back(SlotAt(trapLootCorrect1));
    idTrap1 = RandomHeroInIdTrap(trapKind);
    idTrap4 = idTrap1;
    ShowHero(trapLootCorrect, idTrap1);
    ShowHero(trapLootCorrect1, idTrap4);
    RemoveHeroesOfTrap(candidates, trapKind);

    TrapLoot2 = rand->RandomIgnoreListNumber(slots, {trapLootCorrect, trapLootCorrect1});
    wrongTarget.push_back(SlotAt(TrapLoot2));
    idTrap2 = PickFrom(candidates);
    ShowHero(TrapLoot2, idTrap2);
    RemoveTrapCompanions(candidates, idTrap2);

    TrapLoot3 = rand->RandomIgnoreListNumber(slots, {trapLootCorrect, trapLootCorrect1, TrapLoot2});
    wrongTarget.push_back(SlotAt(TrapLoot3));
    idTrap3 = PickFrom(candidates);
    ShowHero(TrapLoot3, idTrap3);
    Remove(candidates, idTrap3);
}

void MapControll::SetDefaulLoot() {
    ShowHero(trapLootCorrect, idTrap1);
    if (numberPlayer != 2) {
        ShowHero(TrapLoot2, idTrap2);
        ShowHero(TrapLoot3, idTrap3);
        return;
    }
    ShowHero(trapLootCorrect1, idTrap4);
    ShowHero(TrapLoot2, idTrap2);
    ShowHero(TrapLoot3, idTrap3);
    // Rebuilt from the stored slot numbers, because RemoveTarget may have taken slots out since
    // the layout was drawn.
    target.assign({SlotAt(trapLootCorrect), SlotAt(trapLootCorrect1)});
    wrongTarget.clear();
    wrongTarget.push_back(SlotAt(TrapLoot2));
    wrongTarget.push_back(SlotAt(TrapLoot3));
}

std::optional<engine::Vector3> MapControll::GetTarget() {
    if (target.empty()) return std::nullopt;
    return random_picks::PickOne(target)->position();
}

std::optional<engine::Vector3> MapControll::GetWrongTarget() {
    if (wrongTarget.empty()) return std::nullopt;
    return random_picks::PickOne(wrongTarget)->position();
}

// Matches by transform address, so it needs the slot object itself, not a pickup below it. A slot
// that is not in target changes nothing, and wrongTarget is left as it is.
void MapControll::RemoveTarget(engine::GameObject* slot) {
    if (!slot) return;
    auto drop = [slot](std::vector<engine::Transform*>& list) {
        list.erase(std::remove(list.begin(), list.end(), &slot->transform()), list.end());
    };
    drop(target);
}

void MapControll::RandomListCoin() {
    if (ListCoin.empty()) return;
    engine::GameObject* group =
        ListCoin[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(ListCoin.size())))];
    // The other groups are not touched, so they must start hidden for a single one to show.
    if (group) group->SetActive(true);
}

void MapControll::SetTexture(const std::string& texture) {
    for (engine::MeshRenderer* renderer : meshRenderersMapChange) {
        if (!renderer) continue;
        // The shared block is loaded from each renderer first, so writing it back changes the
        // texture and keeps that renderer's other properties.
        renderer->GetPropertyBlock(blockMaterialMap);
        blockMaterialMap.SetTexture(engine::shader_props::kMainTex, texture);
        renderer->SetPropertyBlock(blockMaterialMap);
    }
}

// Climbs from the pickup until the parent is LootParent, so a pickup nested at any depth finds its
// slot, and a slot passed in finds itself. Reaching the root without a match gives null.
engine::GameObject* MapControll::SlotOf(engine::GameObject& pickup) const {
    if (!LootParent) return nullptr;
    for (engine::Transform* t = &pickup.transform(); t; t = t->parent())
        if (t->parent() == &LootParent->transform()) return &t->gameObject();
    return nullptr;
}

}  // namespace vexaroo
