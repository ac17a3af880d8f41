/*
 * Adds an autopilot to a new object in the host's world, joins it to the host's input and sets its
 * skill, hand and seed from the command line.
 */
#include "autopilot_setup.hpp"

#include "engine/core/object.hpp"
#include "engine/core/world.hpp"

namespace vexaroo::app {

Autopilot& InstallAutopilot(GameHost& host, const CommandLine& cl) {
    auto& pilot = host.world().CreateObject("Autopilot").AddComponent<Autopilot>();
    pilot.input = &host.input();
    const bool sim = cl.command == Command::Sim;
    pilot.skill = cl.skill.value_or(sim ? kTypicalSkill : 1.0f);
    // An explicit --hand exact overrides sim's typical hand.
    if (cl.typicalHand.value_or(sim)) pilot.hand = AutopilotHand::Typical();
    pilot.bonusVideo = cl.bonusVideo;
    pilot.reviveWithVideo = cl.reviveWithVideo;
    if (cl.host.seed) pilot.seed = *cl.host.seed;
    host.world().DontDestroyOnLoad(pilot.gameObject());
    return pilot;
}

}  // namespace vexaroo::app
