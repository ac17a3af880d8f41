// A failed trap is felt: the runner that takes no pickup meets a trap in the wrong form; the player sees a
// burst in the trap's colour, a red flash and a shaking camera, and the runner stays in the picture
// until the lose screen comes.
#include "game_host_fixture.hpp"

#include <fstream>
#include <set>
#include <string>

#include "economy/ui/ui_fail_flash.hpp"
#include "economy/ui/ui_lose.hpp"
#include "engine/core/world.hpp"
#include "engine/media/particles.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "game/game_controller.hpp"
#include "runners/character_controll.hpp"
#include "runners/trap_fail_feedback.hpp"
#include "track/camera_controller.hpp"

namespace vexaroo {
namespace {

class TrapFailFeedbackTest : public testing_support::GameHostTest {
protected:
    // The clip the shipped sound table gives a kind of failure.
    static std::string Sting(const std::string& kind) {
        std::ifstream in(std::string(VX_DATA_DIR) + "/sounds.json");
        return nlohmann::json::parse(in)["soundData"]["AudioFail"].value(kind, "");
    }
    bool Played(const std::string& clip) const {
        for (const auto& e : Events("sound"))
            if (!clip.empty() && e.value("clip", "") == clip) return true;
        return false;
    }
};

TEST_F(TrapFailFeedbackTest, AFailedTrapFlashesShakesBurstsAndKeepsTheRunnerInFrame) {
    // Seeds until a fall into water, a fall into the abyss and a death at something solid have been
    // seen (which seed gives which first trap depends on the designer data).
    std::set<std::string> kinds;
    const auto covered = [&] {
        return kinds.count("Water") && kinds.count("Abyss") &&
               (kinds.count("Wall") || kinds.count("HighWall") || kinds.count("Enermy"));
    };
    for (std::uint32_t seed = 1; seed <= 16 && !covered(); ++seed) {
        SCOPED_TRACE(seed);
        HostOptions options;
        options.seed = seed;
        Start(options);
        ASSERT_TRUE(FramesUntil([&] { return InLobby(); }));
        TapPlay();
        // Nobody steers: the runner keeps whatever form the middle of the track gives it.
        const auto failed = [&] {
            for (const auto& e : Events("trap"))
                if (e.value("runner", "") == "player" && !e.value("passed", true)) return true;
            return false;
        };
        const bool f = FramesUntil(failed, 60 * 40);
        if (!f || Events("trap_fail_feedback").empty()) {
            Trace::ClearSink();
            host.reset();
            trace.clear();
            continue;
        }
        const std::string kind = Events("trap_fail_feedback")[0].value("kind", "");
        kinds.insert(kind);
        EXPECT_TRUE(Played(Sting(kind))) << "no sting for a failure at " << kind;
        CharacterControll& runner = *gm().CurrentLevelManager()->Player();
        const auto* flash = host->world().FindObjectOfType<UiFailFlash>();
        ASSERT_NE(flash, nullptr);
        EXPECT_TRUE(flash->flashing());
        EXPECT_TRUE(gm().mainCamera->shaking());
        engine::Transform* fx = gm().CurrentLevelManager()->transform().Find(kFxTrapFail);
        ASSERT_NE(fx, nullptr);
        EXPECT_LT(glm::length(fx->position() - runner.Position()), 2.0f) << "the burst is where the runner failed";
        EXPECT_TRUE(fx->gameObject().GetComponent<engine::ParticleSystem>()->isPlaying());

        engine::Camera* camera = gm().mainCamera->Camera();
        ASSERT_NE(camera, nullptr);
        const float raceHeight = camera->transform().position().y;
        int frames = 0;
        while (!gm().uiController->uiLose->IsShow() && frames < 60 * 5) {
            const engine::Vector3 v = camera->WorldToViewportPoint(runner.Hip->transform().position());
            ASSERT_GT(v.z, 0) << "behind the camera, frame " << frames;
            ASSERT_GE(v.x, 0.0f) << "out of the picture, frame " << frames;
            ASSERT_LE(v.x, 1.0f) << "out of the picture, frame " << frames;
            ASSERT_GE(v.y, 0.0f) << "out of the picture, frame " << frames;
            ASSERT_LE(v.y, 1.0f) << "out of the picture, frame " << frames;
            ASSERT_GE(camera->transform().position().y, raceHeight - CameraController::kFallDip - 1.0f)
                << "the camera dives after the body, frame " << frames;
            Frames(1);
            ++frames;
        }
        EXPECT_TRUE(gm().uiController->uiLose->IsShow());
        EXPECT_FALSE(flash->flashing()) << "the lose screen is not tinted";
        if (kinds.count("Water") && Events("trap_fail_feedback")[0].value("kind", "") == "Water") {
            // A wrong form sinks slowly in a see-through pool: still in the water, under its surface,
            // when the lose screen comes.
            // The pool the runner fell in: the nearest drawn "Water" (a segment may carry the name too).
            const engine::MeshRenderer* look = nullptr;
            for (const engine::MeshRenderer* r : host->world().FindObjectsOfType<engine::MeshRenderer>())
                if (r->gameObject().name() == "Water" &&
                    (!look || glm::length(r->transform().position() - runner.Position()) <
                                  glm::length(look->transform().position() - runner.Position())))
                    look = r;
            ASSERT_NE(look, nullptr);
            const engine::GameObject* pool = &look->gameObject();
            EXPECT_LT(look->sharedMaterial()->color().a, 0.9f) << "opaque water hides the body";
            const float surface = pool->transform().position().y + pool->transform().lossyScale().y * 0.5f;
            const float bottom = pool->transform().position().y - pool->transform().lossyScale().y * 0.5f;
            const float hip = runner.Hip->transform().position().y;
            EXPECT_LT(hip, surface);
            EXPECT_GT(hip, bottom + 0.5f) << "the body sank through the pool";
        }
        Trace::ClearSink();
        host.reset();
        trace.clear();
    }
    EXPECT_TRUE(covered()) << kinds.size() << " kinds seen";
}

// A hazard trips the player's runner up: a puff in the hazard's colour at its feet, a small shake and
// the hazard's sting, and no red flash (the level is not lost).
TEST_F(TrapFailFeedbackTest, AHazardPuffsShakesAndStingsWithoutTheFailureFlash) {
    Start();
    ASSERT_TRUE(FramesUntil([&] { return InLobby(); }));
    TapPlay();
    Frames(30);
    CharacterControll& runner = *gm().CurrentLevelManager()->Player();
    const struct {
        const char* kind;
        void (Runner::*trip)();
    } hazards[] = {{"Banana", &Runner::BananaTrap}, {"Puddle", &Runner::PuddleTrap}, {"Wind", &Runner::WindTrap}};
    for (const auto& h : hazards) {
        SCOPED_TRACE(h.kind);
        trace.clear();
        (runner.*h.trip)();
        Frames(1);
        EXPECT_TRUE(Played(Sting(h.kind)));
        EXPECT_TRUE(gm().mainCamera->shaking());
        engine::Transform* fx = gm().CurrentLevelManager()->transform().Find(kFxTrapFail);
        ASSERT_NE(fx, nullptr);
        EXPECT_TRUE(fx->gameObject().GetComponent<engine::ParticleSystem>()->isPlaying());
        EXPECT_EQ(fx->gameObject().GetComponent<engine::MeshRenderer>()->sharedMaterial()->color(),
                  HazardPuffColor(h.kind));
        EXPECT_LT(glm::length(fx->position() - runner.Position()), 1.0f);
        EXPECT_FALSE(host->world().FindObjectOfType<UiFailFlash>()->flashing());
        Frames(60 * 5);  // the stun is over
    }
}

TEST(TrapFailLook, EveryTrapKindHasItsOwnBurstAndWhatStopsTheRunnerKnocksItBack) {
    const TypeTrap kinds[] = {TypeTrap::Water, TypeTrap::Abyss, TypeTrap::Wall, TypeTrap::Enermy};
    for (TypeTrap a : kinds) {
        const TrapFailLook look = TrapFailLookOf(a);
        EXPECT_GT(look.shake, 0) << EnumName(a);
        EXPECT_EQ(look.knock.z < 0, a == TypeTrap::Wall || a == TypeTrap::Enermy) << EnumName(a);
        for (TypeTrap b : kinds)
            if (a != b) { EXPECT_NE(look.burst, TrapFailLookOf(b).burst) << EnumName(a) << " / " << EnumName(b); }
    }
}

}  // namespace
}  // namespace vexaroo
