/*
 * Turns the bot's trigger contacts into operations on its runner, chosen by the other object's
 * tag. Each contact first passes the hero and trap checks, then at most one branch of the tag
 * chain. The runner's flags isMove, isExit and isFall keep an overlapping marker or hazard from
 * acting twice: entering sets them and leaving clears them.
 */
#include "runners/bot_collider_detect.hpp"

#include <string>

#include "engine/core/object.hpp"
#include "engine/physics/collider.hpp"
#include "runners/bot_controll.hpp"
#include "runners/character_controll.hpp"
#include "runners/runner_track_link.hpp"
#include "runners/tags.hpp"

namespace vexaroo {

void BotColliderDetect::OnTriggerEnter(engine::Collider& other) {
    if (!bot) return;
    BotControll& runner = *bot;
    engine::GameObject& object = other.gameObject();
    const std::string& tag = object.tag();

    runner.CompareHerosTag(tag, object);
    runner.CompareTrapTag(tag, object);

    if (tag == Tags::EnterTrap) {
        // While isMove is set, further EnterTrap markers are ignored; several bot actions also
        // clear it on exit.
        if (!runner.isMove) {
            runner.isMove = true;
            runner.ChangeStateWhenEnterTrap(runner_track::MarkerPoint(object, 0), runner_track::MarkerPoint(object, 1), object);
        }
    } else if (tag == Tags::ExitTrap) {
        if (!runner.isExit) {
            runner.isExit = true;
            runner.ChangeStateWhenExitTrap(runner_track::MarkerPoint(object, 0));
        }
    } else if (tag == Tags::Win) {
        runner.MoveToBoxing();
    } else if (tag == Tags::PositionRevice) {
        const engine::Vector3 at = object.transform().position();
        // Takes height and depth from the checkpoint but keeps the old x: with PositionRevive.x at
        // 1, a checkpoint at (4, 0, 50) gives (1, 0, 50). RevivalPoint may later fall back to this
        // point.
        runner.PositionStartBeforeTrap = {runner.PositionRevive.x, at.y, at.z};
        runner.PositionRevive = runner.PositionStartBeforeTrap;
    } else if (tag == Tags::Coin) {
        runner.EatCoin(object);
    } else if (tag == Tags::BossLeftHand) {
        runner.HitedLeftHand();
    } else if (tag == Tags::BossRightHand) {
        runner.HitedRightHand();
    } else if (tag == Tags::SetMap) {
        runner.SetMap(runner_track::SegmentOf(object));
    } else if (tag == Tags::Player) {
        // The collider may sit on a child of the player, so the parents are searched too.
        if (CharacterControll* player = object.GetComponentInParent<CharacterControll>())
            runner.VachamOtherPlayer(*player);
    } else if (tag == Tags::SpeedUp) {
        runner.SetSpeedUp();
        // Switched off after use, so neither runner meets it again while it stays inactive.
        object.SetActive(false);
    } else if (tag == Tags::SpeedDown) {
        runner.SetSpeedDown();
        object.SetActive(false);
    } else if (tag == Tags::Sword) {
        runner.SetSword();
        object.SetActive(false);
    } else if (tag == Tags::Banana) {
        // Banana, puddle and wind share isFall, so a second hazard touched during the first does
        // nothing.
        if (!runner.isFall) {
            runner.BananaTrap();
            runner.isFall = true;
        }
    } else if (tag == Tags::Puddle) {
        if (!runner.isFall) {
            runner.PuddleTrap();
            runner.isFall = true;
            runner_track::PuddleSplash(object, transform().position());
        }
    } else if (tag == Tags::Wind) {
        if (!runner.isFall) {
            runner.WindTrap();
            runner.isFall = true;
        }
    }
}

void BotColliderDetect::OnTriggerExit(engine::Collider& other) {
    if (!bot) return;
    BotControll& runner = *bot;
    engine::GameObject& object = other.gameObject();
    const std::string& tag = object.tag();
    runner.ExitHerotag(tag, object);
    // Because isFall is shared, leaving one hazard clears it even while the bot still overlaps
    // another.
    if (tag == Tags::EnterTrap)
        runner.isMove = false;
    else if (tag == Tags::ExitTrap)
        runner.isExit = false;
    else if (tag == Tags::Banana || tag == Tags::Puddle || tag == Tags::Wind)
        runner.isFall = false;
}

}  // namespace vexaroo
