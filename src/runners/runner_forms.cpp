// Hero forms: the own form at level start, the pickup rule, the change of form with its clothes, pop-in,
// change effect and weapon, and the effect lists.
#include <algorithm>
#include <string>

#include "audio/sound_manager.hpp"
#include "engine/core/log.hpp"
#include "engine/core/object.hpp"
#include "engine/media/particles.hpp"
#include "engine/tween/tweens.hpp"
#include "game/data_game.hpp"
#include "game/trace.hpp"
#include "runners/runner.hpp"
#include "runners/runner_track_link.hpp"
#include "runners/trap_rule.hpp"

namespace vexaroo {

void Runner::TraceForm(TypeHuman form) const {
    if (Trace::Enabled()) Trace::Event("form", {{"runner", TraceName()}, {"form", EnumName(form)}});
}

// A form value beyond dic_HumanType, or an entry with no Cloths object, is logged and skipped, so
// callers can swap forms without checking the table first.
void Runner::ShowCloths(TypeHuman form, bool on) {
    const auto index = static_cast<std::size_t>(form);
    if (index >= dic_HumanType.size() || !dic_HumanType[index].Cloths) {
        engine::Log::Error(std::string(TraceName()) + " runner has no clothes for form " +
                           std::to_string(static_cast<int>(form)));
        return;
    }
    dic_HumanType[index].Cloths->SetActive(on);
}

// The clothes worn so far go off before typeHuman is overwritten, because the old value is what
// finds them. type_owner, typeHuman and idHuman then all take OwnForm(), so trap checks and
// pickups start from numbers that agree.
void Runner::SetCharacterInLobby() {
    ShowCloths(typeHuman, false);
    type_owner = OwnForm();
    typeHuman = type_owner;
    idHuman = static_cast<int>(type_owner);
    ShowCloths(type_owner, true);
    if (_weaponKiller) _weaponKiller->SetActive(type_owner == TypeHuman::Spider_Man1);
    TraceForm(type_owner);
}

// ChangeHero works as a latch: the first hero pickup sets it, and later ones skip the block until
// ChangeStateWhenEnterTrap clears it. OnHeroPickupTouched still runs for a skipped pickup, but not
// for a tag that names no form.
void Runner::CompareHerosTag(std::string_view tag, engine::GameObject& HeroLoot) {
    const int index = TagIndex(data().TagHuman, tag, kFormCount, "hero form");
    if (index < 0) return;
    if (!ChangeHero) {
        ChangeHero = true;
        idHuman = index;
        // With an own form of 0, a pickup of index 3 stores 3 and enters ChangeHero, while a
        // pickup of index 0 only stores 0. TypeHumanChange is written first so that it is in place
        // when the state is entered.
        if (idHuman != static_cast<int>(type_owner)) {
            TypeHumanChange = static_cast<TypeHuman>(idHuman);
            EnterState(characterState::ChangeHero);
        }
        sound().PlayChangeHero();
        CanVacham = false;
        PositionRevive = PositionStartBeforeTrap;
        SetActiveFalseLoot(HeroLoot);
        StopSword();
        StopSpeedDown();
    }
    OnHeroPickupTouched();
}

// The first pickup before a trap holds; leaving it changes nothing.
void Runner::ExitHerotag(std::string_view /*tag*/, engine::GameObject& /*HeroLoot*/) {}

// The slot is the loot's parent, so it can still be found after the loot itself is hidden.
void Runner::SetActiveFalseLoot(engine::GameObject& loot) {
    loot.SetActive(false);
    runner_track::RemoveTakenSlot(MapControll, loot);
}

// Without a transform_Body the whole character is scaled instead. The earlier pop-in is killed
// first, or two tweens would drive one scale when forms change within 0.5 s.
void Runner::PopIn() {
    engine::Transform* body = transform_Body ? transform_Body : transform_Character;
    if (!body) return;
    popIn_.Kill();
    body->setLocalScale({0, 0, 0});
    popIn_ = engine::tween::Scale(*body, 1.0f, 0.5f);
}

// The old clothes go off only when the form differs, but the new ones are switched on either way,
// so asking for the worn form still leaves the runner dressed and replays the pop-in.
void Runner::SetHero(TypeHuman form) {
    const TypeHuman old = typeHuman;
    idHuman = static_cast<int>(form);
    if (form != old) ShowCloths(old, false);
    ShowCloths(form, true);
    PopIn();
    typeHuman = form;
    // The comparison needs the copy in old, since typeHuman already holds the new form here.
    if (FXChangeCharacter && (form != old || showsChangeFxOnSameForm_)) {
        FXChangeCharacter->SetActive(true);
        StartCoroutine(PlayFXChangeCharacter());
    }
    if (_weaponKiller) _weaponKiller->SetActive(WeaponShownWith(form));
    TraceForm(form);
}

engine::Routine Runner::PlayFXChangeCharacter() {
    co_await engine::WaitForSeconds(0.5f);
    if (FXChangeCharacter) FXChangeCharacter->SetActive(false);
}

// A null entry is skipped, which lets SetFxList run over lists with empty slots.
void Runner::ShowFx(engine::ParticleSystem* fx, bool on) {
    if (!fx) return;
    fx->gameObject().SetActive(on);
    if (on)
        fx->Play();
    else
        fx->Stop();
}

void Runner::SetFxList(const FxList& list, bool on) {
    for (engine::ParticleSystem* fx : list) ShowFx(fx, on);
}

void Runner::InitFx() {
    // Both branches stop the freezing effect; only the first also deactivates its objects, while
    // the second leaves their active state as the scene has it.
    if (hidesFrozenFxAtInit_) {
        SetFxList(FxFrozenMan, false);
    } else {
        for (engine::ParticleSystem* fx : FxFrozenMan)
            if (fx) fx->Stop();
    }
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
