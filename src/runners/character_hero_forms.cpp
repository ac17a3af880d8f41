// Hero forms: the own form at level start, the pickup rule, the change of form with its clothes,
// pop-in, change effect and weapon, and the effect lists.
#include <string>

#include "audio/sound_manager.hpp"
#include "economy/player_data_manager.hpp"
#include "engine/core/log.hpp"
#include "engine/core/object.hpp"
#include "engine/media/particles.hpp"
#include "engine/tween/tweens.hpp"
#include "game/data_game.hpp"
#include "game/game_manager.hpp"
#include "game/trace.hpp"
#include "runners/character_controll.hpp"
#include "runners/character_fsm.hpp"
#include "runners/runner_track_link.hpp"
#include "runners/trap_rule.hpp"

namespace vexaroo {
namespace {

// Forms for which SetHero leaves the weapon as type_owner decides; the default hides it.
// Spider_Man1 is absent because SetHero handles it before asking.
bool KeepsWeaponOfOwner(TypeHuman form) {
    switch (form) {
        case TypeHuman::Human:
        case TypeHuman::Aquaman:
        case TypeHuman::Hulk:
        case TypeHuman::Spider_Man:
        case TypeHuman::Super_Man: return true;
        default: return false;
    }
}

void SetWeapon(engine::GameObject* weapon, bool on) {
    if (weapon) weapon->SetActive(on);
}

void TraceForm(TypeHuman form) {
    if (Trace::Enabled()) Trace::Event("form", {{"runner", "player"}, {"form", EnumName(form)}});
}

}  // namespace

// Only switches the clothes and leaves typeHuman alone. A negative form turns into a huge index in
// the cast, so the same range check catches it; a form out of range or without clothes is logged
// and skipped.
void CharacterControll::ShowCloths(TypeHuman form, bool on) {
    const auto index = static_cast<std::size_t>(form);
    if (index >= dic_HumanType.size() || !dic_HumanType[index].Cloths) {
        engine::Log::Error("runner has no clothes for form " + std::to_string(static_cast<int>(form)));
        return;
    }
    dic_HumanType[index].Cloths->SetActive(on);
}

void CharacterControll::SetCharacterInLobby() {
    // Comes first, while typeHuman still names the clothes being worn.
    ShowCloths(typeHuman, false);
    // Without the player's data (a runner on its own) the runner keeps the own form it was given.
    int own = static_cast<int>(type_owner);
    if (GameManager* gm = GameManager::Instance())
        if (gm->playerDataManager) own = gm->playerDataManager->GetIdEquipSkin(TypeEquipment::SKIN);
    // A negative id becomes 0 silently, one of kFormCount or more becomes 0 with an error, so the
    // casts below get an id within range.
    if (own < 0) own = 0;
    if (own >= kFormCount) {
        engine::Log::Error("equipped skin " + std::to_string(own) + " is no hero form; the runner starts as Human");
        own = 0;
    }
    type_owner = static_cast<TypeHuman>(own);
    typeHuman = type_owner;
    idHuman = own;
    ShowCloths(type_owner, true);
    SetWeapon(_weaponKiller, type_owner == TypeHuman::Spider_Man1);
    TraceForm(type_owner);
}

// A tag's place in TagHuman is the form's number: a tag found at index 3 asks for form 3. An
// unknown tag is ignored, and so is any pickup while ChangeHero is still set.
void CharacterControll::CompareHerosTag(std::string_view tag, engine::GameObject& HeroLoot) {
    const std::vector<std::string>& tags = data().TagHuman;
    int index = -1;
    for (std::size_t i = 0; i < tags.size(); ++i)
        if (tags[i] == tag) {
            index = static_cast<int>(i);
            break;
        }
    if (index < 0 || ChangeHero) return;
    if (index >= kFormCount) {
        engine::Log::Error("hero pickup tag '" + std::string(tag) + "' names no hero form");
        return;
    }
    idHuman = index;
    // Picking up the runner's own form skips the change state, but the steps below still run: the
    // sound plays, the loot goes and ChangeHero blocks the next pickup.
    if (idHuman != static_cast<int>(type_owner)) {
        TypeHumanChange = static_cast<TypeHuman>(idHuman);
        characterFSM->ChageState(characterState::ChangeHero);
    }
    Sound().PlayChangeHero();
    CanVacham = false;
    ChangeHero = true;
    PositionRevive = PositionStartBeforeTrap;
    SetActiveFalseLoot(HeroLoot);
    StopSword();
    StopSpeedDown();
}

void CharacterControll::ExitHerotag(std::string_view /*tag*/, engine::GameObject& /*HeroLoot*/) {
    // The player keeps the first pickup before a trap; leaving it changes nothing.
}

void CharacterControll::SetActiveFalseLoot(engine::GameObject& loot) {
    loot.SetActive(false);
    runner_track::RemoveTakenSlot(MapControll, loot);
}

void CharacterControll::TurnOffOldCloths(TypeHuman old) {
    ShowCloths(old, false);
    if (type_owner == TypeHuman::Spider_Man1) SetWeapon(_weaponKiller, false);
}

void CharacterControll::TurnOnNewCloths(TypeHuman form) {
    ShowCloths(form, true);
    engine::Transform* body = transform_Body ? transform_Body : transform_Character;
    if (body) {
        // An earlier pop-in still running would fight the new one over the same scale.
        popIn_.Kill();
        body->setLocalScale({0, 0, 0});
        popIn_ = engine::tween::Scale(*body, 1.0f, 0.5f);
    }
    // A first setting from the owner's form alone; SetHero may override it for the new form.
    SetWeapon(_weaponKiller, type_owner == TypeHuman::Spider_Man1);
}

// Setting the form already worn repeats the pop-in but plays no change effect. typeHuman is
// updated only after the clothes are swapped, and the weapon is settled last.
void CharacterControll::SetHero(TypeHuman form) {
    const TypeHuman old = typeHuman;
    idHuman = static_cast<int>(form);
    if (form == old) {
        TurnOnNewCloths(form);
    } else {
        TurnOffOldCloths(old);
        TurnOnNewCloths(form);
        typeHuman = form;
        if (FXChangeCharacter) {
            FXChangeCharacter->SetActive(true);
            StartCoroutine(PlayFXChangeCharacter());
        }
    }
    // Runs after TurnOnNewCloths so that it has the last word. With owner Spider_Man1, changing to
    // Hulk keeps the weapon shown, while a form outside the KeepsWeaponOfOwner list hides it
    // again.
    if (form == TypeHuman::Spider_Man1)
        SetWeapon(_weaponKiller, true);
    else if (!KeepsWeaponOfOwner(form))
        SetWeapon(_weaponKiller, false);
    TraceForm(form);
}

engine::Routine CharacterControll::PlayFXChangeCharacter() {
    co_await engine::WaitForSeconds(0.5f);
    if (FXChangeCharacter) FXChangeCharacter->SetActive(false);
}

// Null entries in a list are allowed and skipped.
void CharacterControll::SetFxList(const FxList& list, bool on) {
    for (engine::ParticleSystem* fx : list) {
        if (!fx) continue;
        if (on) {
            fx->gameObject().SetActive(true);
            fx->Play();
        } else {
            fx->gameObject().SetActive(false);
            fx->Stop();
        }
    }
}

void CharacterControll::InitFx() {
    // The ice effects are only stopped and their objects stay active, because WaitIceInstantiate
    // calls Play on them without activating them; SetFxList would leave them hidden.
    for (engine::ParticleSystem* fx : FxFrozenMan)
        if (fx) fx->Stop();
    for (const FxList* list : {&FxAquaMan, &FxBatMan, &FxHulk, &FxIronMan, &FxRockMan, &FxSpiderMan, &FxSuperMan,
                               &FxThor, &FxBlackPanther, &FxDoctorStrange, &FxHammerThor})
        SetFxList(*list, false);
    if (FxSword) FxSword->Stop();
    if (Slow) {
        Slow->gameObject().SetActive(false);
        Slow->Stop();
    }
}

}  // namespace vexaroo
