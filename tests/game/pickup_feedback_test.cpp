// Pickups are seen: a coin taken sparkles where it stood and a "+1" rises over the runner; a change of
// form bursts around the runner. Played through a real race; nobody steers.
#include "game_host_fixture.hpp"

#include "economy/ui/ui_coin_pop.hpp"
#include "engine/core/world.hpp"
#include "engine/media/particles.hpp"
#include "engine/ui/text.hpp"
#include "game/game_controller.hpp"
#include "runners/character_controll.hpp"
#include "runners/tags.hpp"

namespace vexaroo {
namespace {

class PickupFeedbackTest : public testing_support::GameHostTest {
protected:
    bool Happened(const std::string& event) {
        for (const auto& e : Events(event))
            if (e.value("runner", "") == "player") return true;
        return false;
    }
    // The taken coins still on the track (each is destroyed 0.3 s after it is taken).
    int SparklingCoins() {
        int n = 0;
        std::vector<engine::ParticleSystem*> all;
        host->world().FindObjectsOfType(all);
        for (const engine::ParticleSystem* p : all)
            if (p->gameObject().name() == "Sparkle" && p->isPlaying()) ++n;
        return n;
    }
    // One race with nobody steering, checking each coin and each change of form as it happens; true
    // when both came within 20 s.
    bool RaceSeesACoinAndAChangeOfForm(std::uint32_t seed) {
        HostOptions options;
        options.seed = seed;
        Start(options);
        if (!FramesUntil([&] { return InLobby(); })) return false;
        TapPlay();
        CharacterControll& runner = *gm().CurrentLevelManager()->Player();
        const UiCoinPop& pop = *host->world().FindObjectOfType<UiCoinPop>();
        trace.clear();  // the runner's own form, put on in the lobby, is no change
        bool coinSeen = false, formSeen = false;
        std::size_t coins = 0, forms = 0;
        const auto count = [&](const char* name) {
            std::size_t n = 0;
            for (const auto& e : Events(name)) n += e.value("runner", "") == "player";
            return n;
        };
        for (int f = 0; f < 60 * 20 && !(coinSeen && formSeen); ++f) {
            Frames(1);
            if (count("coin") > coins) {
                coins = count("coin");
                coinSeen = true;
                EXPECT_GE(SparklingCoins(), 1);
                EXPECT_GE(pop.shown(), 1);
                EXPECT_LE(pop.shown(), static_cast<int>(UiCoinPop::kPops));
            }
            if (count("form") > forms) {
                forms = count("form");
                formSeen = true;
                EXPECT_TRUE(runner.FXChangeCharacter && runner.FXChangeCharacter->activeInHierarchy());
                EXPECT_TRUE(runner.FXChangeCharacter &&
                            runner.FXChangeCharacter->GetComponent<engine::ParticleSystem>()->isPlaying())
                    << "shown is seen";
            }
        }
        if (!(coinSeen && formSeen)) return false;
        bool plusOne = false;
        for (const auto& e : Events("ui_text")) plusOne = plusOne || e.value("text", "") == "+1";
        EXPECT_TRUE(plusOne) << "the trace sees the +1";
        EXPECT_TRUE(FramesUntil([&] { return pop.shown() == 0; }, 60 * 10)) << "each pop goes after its time";
        return true;
    }
};

TEST_F(PickupFeedbackTest, ACoinSparklesAndPopsAPlusOneAndAChangeOfFormBursts) {
    // Seeds until one run both takes a coin and changes form (which seed does depends on the designer
    // data).
    bool seen = false;
    for (std::uint32_t seed = 3; seed <= 12 && !seen; ++seed) {
        seen = RaceSeesACoinAndAChangeOfForm(seed);
        Trace::ClearSink();
        host.reset();
        trace.clear();
    }
    EXPECT_TRUE(seen);
}

}  // namespace
}  // namespace vexaroo
