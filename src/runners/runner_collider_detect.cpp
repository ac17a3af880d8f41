/*
 * Turns trigger contacts into calls on a Runner, chosen by the tag of the object met. The player's
 * and the bot's detectors differ only in the runner they supply; entering and leaving are handled
 * by shared code. Three flags on the runner, isMove, isExit and isFall, are set on entry and
 * cleared on leaving, so that one contact does not fire its trap twice.
 */
#include "runners/runner_collider_detect.hpp"

#include <string>

#include "engine/core/object.hpp"
#include "engine/physics/collider.hpp"
#include "runners/bot_controll.hpp"
#include "runners/character_controll.hpp"
#include "runners/runner.hpp"
#include "runners/runner_track_link.hpp"
#include "runners/tags.hpp"
#include "runners/track_guard.hpp"

namespace vexaroo {

// A null pointer here makes both trigger callbacks do nothing.
Runner* CharacterColliderDetect::runner() const { return player; }
Runner* BotColliderDetect::runner() const { return bot; }

void RunnerColliderDetect::OnTriggerEnter(engine::Collider& other) {
    if (Runner* r = runner()) Entered(*r, other.gameObject());
}
void RunnerColliderDetect::OnTriggerExit(engine::Collider& other) {
    if (Runner* r = runner()) Left(*r, other.gameObject());
}

void RunnerColliderDetect::Entered(Runner& r, engine::GameObject& object) {
    const std::string& tag = object.tag();
    // A dead runner meets nothing more until it is revived: a fast one may have been swept past a
    // trap's exit in the same step that killed it at the entry, and the exit would set it running.
    if (r.StateNow() == characterState::Die) return;

    // Both calls see every tag, before and regardless of the branch taken below.
    r.CompareHerosTag(tag, object);
    r.CompareTrapTag(tag, object);

    if (tag == Tags::EnterTrap) {
        // HeroMoveAction and HeroStrikeAction can also clear isMove when their state ends, so the
        // guard may open before the runner leaves this trigger.
        if (!r.isMove) {
            r.isMove = true;
            if (r.transform_Character) HoldAtMarker(*r.transform_Character, object);
            r.ChangeStateWhenEnterTrap(runner_track::MarkerPoint(object, 0), runner_track::MarkerPoint(object, 1), object);
        }
    } else if (tag == Tags::ExitTrap) {
        if (!r.isExit) {
            r.isExit = true;
            r.ChangeStateWhenExitTrap(runner_track::MarkerPoint(object, 0));
        }
    } else if (tag == Tags::Win) {
        r.MoveToBoxing();
    } else if (tag == Tags::PositionRevice) {
        const engine::Vector3 at = object.transform().position();
        // Keeps the runner's own x and takes y and z from the marker: with PositionRevive (2, 0,
        // 10) and a marker at (0, 1, 50), both fields become (2, 1, 50).
        r.PositionStartBeforeTrap = {r.PositionRevive.x, at.y, at.z};
        r.PositionRevive = r.PositionStartBeforeTrap;
    } else if (tag == Tags::Coin) {
        r.EatCoin(object);
    } else if (tag == Tags::Key) {
        // Keys are the player's: the bot runs through them.
        if (auto* player = dynamic_cast<CharacterControll*>(&r)) player->EatKey(object);
    } else if (tag == Tags::BossLeftHand) {
        r.HitedLeftHand();
    } else if (tag == Tags::BossRightHand) {
        r.HitedRightHand();
    } else if (tag == Tags::SetMap) {
        r.OnSetMap(runner_track::SegmentOf(object));
    } else if (tag == r.OtherRunnerTag()) {
        // The Runner is looked up through the parents, since the tagged collider may sit on a
        // child object. No runner found, or this same one, means no contact.
        if (Runner* them = object.GetComponentInParent<Runner>(); them && them != &r) r.VachamOtherPlayer(*them);
    } else if (tag == Tags::SpeedUp) {
        r.SetSpeedUp();
        object.SetActive(false);
    } else if (tag == Tags::SpeedDown) {
        r.SetSpeedDown();
        object.SetActive(false);
    } else if (tag == Tags::Sword) {
        r.SetSword();
        object.SetActive(false);
    } else if (tag == Tags::Banana) {
        // Banana, puddle and wind share isFall, so a runner still inside one of them is not caught
        // by another.
        if (!r.isFall) {
            r.BananaTrap();
            r.isFall = true;
        }
    } else if (tag == Tags::Puddle) {
        if (!r.isFall) {
            r.PuddleTrap();
            r.isFall = true;
            runner_track::PuddleSplash(object, transform().position());
        }
    } else if (tag == Tags::Wind) {
        if (!r.isFall) {
            r.WindTrap();
            r.isFall = true;
        }
    }
}

void RunnerColliderDetect::Left(Runner& r, engine::GameObject& object) {
    const std::string& tag = object.tag();
    // There is no test for Die here, unlike in Entered: a runner that dies inside a trigger still
    // gets its flags cleared on leaving it.
    r.ExitHerotag(tag, object);
    if (tag == Tags::EnterTrap)
        r.isMove = false;
    else if (tag == Tags::ExitTrap)
        r.isExit = false;
    else if (tag == Tags::Banana || tag == Tags::Puddle || tag == Tags::Wind)
        r.isFall = false;
}

}  // namespace vexaroo
