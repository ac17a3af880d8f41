// Effects, hero loops and footsteps under the player's sound setting; the manager as a singleton;
// what is traced.
#include <functional>
#include <utility>
#include <stdexcept>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/trace.hpp"
#include "sound_test_support.hpp"

namespace {

using engine::AudioEventKind;
using sound_test::SoundFixture;
using vexaroo::GameSound;
using vexaroo::SoundManager;
using Player = SoundManager::Player;

// Drives a SoundManager and reads back what reached the recording audio backend: plays, stops,
// one-shots and their volumes. A test boots the manager, sets the stored sound setting, calls an
// operation and counts the events of the player concerned. Tables of member pointers pair
// operations with their player or clip, so one loop can check a whole group, and Call supplies the
// manager to run them on. Later tests cover the single instance, the trace and the silent manager.
// The trace sink is shared by the whole process, so a test that sets one has to clear it.
class SoundEffectsTest : public SoundFixture {
protected:
    template <class Fn, class... Args>
    void Call(Fn operation, Args... args) {
        std::invoke(operation, *sound, args...);
    }
};

// Holds pointers to members, not to objects, so the table can exist before any manager does and
// also be run on the silent one.
struct DedicatedCase {
    const char* operation;
    void (SoundManager::*play)();
    Player SoundManager::*player;
};

// Operation and player do not always share a name: PlayDown goes with `drown` and
// PlayJump_to_Boxing with `jump_fight_boxing`. A wrong pair would count the plays of another
// player.
const DedicatedCase kDedicated[] = {
    {"PlayBodyImpact", &SoundManager::PlayBodyImpact, &SoundManager::Body_impact},
    {"PlayBoxing_finish_him", &SoundManager::PlayBoxing_finish_him, &SoundManager::Boxing_finish_him},
    {"PlayChangeHero", &SoundManager::PlayChangeHero, &SoundManager::change_hero},
    {"PlayCoin", &SoundManager::PlayCoin, &SoundManager::coin},
    {"PlayDown", &SoundManager::PlayDown, &SoundManager::drown},
    {"PlayIce", &SoundManager::PlayIce, &SoundManager::ice},
    {"PlayItem_powerup", &SoundManager::PlayItem_powerup, &SoundManager::item_powerup},
    {"PlayJump_to_Boxing", &SoundManager::PlayJump_to_Boxing, &SoundManager::jump_fight_boxing},
    {"PlayPunchBody", &SoundManager::PlayPunchBody, &SoundManager::punch_body},
    {"PlayPunchWall", &SoundManager::PlayPunchWall, &SoundManager::punch_wall},
    {"PlayWallBreak", &SoundManager::PlayWallBreak, &SoundManager::wall_break},
    {"PlayThunder_Thor", &SoundManager::PlayThunder_Thor, &SoundManager::Thunder_Thor},
    {"PlaySoundWin", &SoundManager::PlaySoundWin, &SoundManager::Win},
};

TEST_F(SoundEffectsTest, DedicatedOneShotsRestartTheirOwnPlayerOnlyWithSoundOn) {
    Boot();
    for (const auto& c : kDedicated) {
        SCOPED_TRACE(c.operation);
        const Player& player = sound->*c.player;
        Call(c.play);
        Call(c.play);
        EXPECT_EQ(Plays(player), 2u) << "each call restarts the player";
        // Sounding gives the name of the current clip; an empty name would mean that the player
        // was started without one.
        EXPECT_FALSE(Sounding(player).empty());
    }
    // Drops the two plays per player recorded above, so the loop below can expect exactly zero.
    rec.Clear();
    SetStoredSound(false);  // read on every call, no re-apply needed
    for (const auto& c : kDedicated) {
        SCOPED_TRACE(c.operation);
        Call(c.play);
        EXPECT_EQ(Plays(sound->*c.player), 0u);
    }
}

TEST_F(SoundEffectsTest, WinAndBodyImpactTakeTheirClipFromTheTableWhenTheyPlay) {
    Boot();
    sound->PlaySoundWin();
    EXPECT_EQ(Sounding(sound->Win), "win");
    // Repeated so that both clips turn up. If each were drawn with even chance, 40 calls would
    // miss one of them about twice in a trillion runs.
    for (int i = 0; i < 40; ++i) sound->PlayBodyImpact();
    EXPECT_GT(rec.Count(AudioEventKind::Play, "impact_a"), 0u);
    EXPECT_GT(rec.Count(AudioEventKind::Play, "impact_b"), 0u);
}

// `needsSound` tells the two ways of being quiet apart. When true, the operation reads the setting
// and sends nothing. When false, it sends its one-shot anyway and the muted player brings the
// volume to 0.
struct GeneralCase {
    const char* operation;
    void (SoundManager::*play)();
    const char* clip;
    bool needsSound;
};

TEST_F(SoundEffectsTest, GeneralEffectsEitherCheckTheSettingOrFallSilentThroughTheMutedPlayer) {
    const GeneralCase cases[] = {
        {"PlaySoundButton", &SoundManager::PlaySoundButton, "click", false},
        {"PlaySoundOverTime", &SoundManager::PlaySoundOverTime, "over_time", false},
        {"PlaySoundSpin", &SoundManager::PlaySoundSpin, "spin", true},
        {"PlaySoundRevive", &SoundManager::PlaySoundRevive, "revive", true},
        {"PlaySoundReward", &SoundManager::PlaySoundReward, "reward", true},
    };
    Boot(/*soundOn=*/false);
    // The effects that ignore the setting are silent only because this player is muted, so the
    // expected volume of 0 below rests on it.
    ASSERT_TRUE(sound->fxSound->mute());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.operation);
        rec.Clear();
        Call(c.play);
        if (c.needsSound) {
            EXPECT_EQ(rec.Count(AudioEventKind::OneShot), 0u);
        } else {
            // Has to be fatal: with no such event, the next line would dereference a null result.
            ASSERT_EQ(rec.Count(AudioEventKind::OneShot, c.clip), 1u);
            EXPECT_FLOAT_EQ(rec.Last(AudioEventKind::OneShot)->volume, 0.0f);
        }
    }
    // Both calls matter. Unmuting the player serves the effects that play regardless of the
    // setting, and the stored value serves those that read it on every call.
    sound->SettingFxSound(true);
    SetStoredSound(true);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.operation);
        rec.Clear();
        Call(c.play);
        ASSERT_EQ(rec.Count(AudioEventKind::OneShot, c.clip), 1u);
        EXPECT_FLOAT_EQ(rec.Last(AudioEventKind::OneShot)->volume, 1.0f);
        // All the general effects share the one voice of fxSound.
        EXPECT_EQ(rec.Last(AudioEventKind::OneShot)->voice, sound->fxSound->voice());
    }
}

TEST_F(SoundEffectsTest, StoredSettingsApplyOnTheFirstFrameAndOnlyOneReadsAsOn) {
    struct Case {
        int stored;  // -1: never stored
        bool on;
    };
    // Only a stored 1 or no stored value at all means on. The case 2 guards against a plain
    // non-zero test, which would read it as on.
    for (Case c : {Case{-1, true}, Case{1, true}, Case{0, false}, Case{2, false}}) {
        SCOPED_TRACE(c.stored);
        // A new world per case keeps the stored values and the manager of the previous case out.
        // The values are written before the first step because that frame applies them.
        engine::World fresh;
        if (c.stored >= 0) {
            fresh.prefs().SetInt(vexaroo::Helper::SoundSetting, c.stored);
            fresh.prefs().SetInt(vexaroo::Helper::MusicSetting, c.stored);
        }
        SoundManager& manager = vexaroo::CreateSoundManager(fresh);
        fresh.Step(0.02f);
        EXPECT_EQ(manager.fxSound->mute(), !c.on);
        EXPECT_EQ(manager.fxSoundFootStep->mute(), !c.on);
        EXPECT_FLOAT_EQ(manager.fxSound->volume(), c.on ? 1.0f : 0.0f);
        EXPECT_EQ(manager.bgMusic->mute(), !c.on);
        EXPECT_FLOAT_EQ(manager.bgVol(), c.on ? 1.0f : 0.0f);
        EXPECT_EQ(manager.GetSoundSetting(), c.on);
    }
}

// `play` takes true to start the loop and false to stop it.
struct LoopCase {
    const char* operation;
    void (SoundManager::*play)(bool);
    Player SoundManager::*player;
};

// For these operations the sound setting gates the stop as well as the start. PlayGun_Shot is left
// out because its stop works with sound off, so it has its own test.
const LoopCase kBothWays[] = {
    {"PlayBatman_Rope_loop", &SoundManager::PlayBatman_Rope_loop, &SoundManager::Batman_role_loop},
    {"PlaySpiderMan_Climb", &SoundManager::PlaySpiderMan_Climb, &SoundManager::spiderman_climb},
    {"PlaySuperman_Fly", &SoundManager::PlaySuperman_Fly, &SoundManager::superman_fly},
    {"PlaySwim", &SoundManager::PlaySwim, &SoundManager::swim},
};

TEST_F(SoundEffectsTest, WithSoundOffHeroLoopsIgnoreStartAndStopAlike) {
    Boot();
    for (const auto& c : kBothWays) {
        SCOPED_TRACE(c.operation);
        const Player& player = sound->*c.player;
        // Each pass ends with sound off, so it must be switched on again here or the next loop
        // would never start.
        SetStoredSound(true);
        Call(c.play, true);
        ASSERT_TRUE(player->isPlaying());
        EXPECT_TRUE(player->loop);

        SetStoredSound(false);
        Call(c.play, false);
        EXPECT_TRUE(player->isPlaying()) << "the stop needs sound on too: the loop is left as it was";
        // Not even a stop event was sent, so the call returned before it reached the player.
        EXPECT_EQ(Stops(player), 0u);

        SetStoredSound(true);
        Call(c.play, false);
        EXPECT_FALSE(player->isPlaying());

        SetStoredSound(false);
        Call(c.play, true);
        EXPECT_FALSE(player->isPlaying());
        // The one play is the start at the top of this pass; the start with sound off added none.
        EXPECT_EQ(Plays(player), 1u);
    }
}

TEST_F(SoundEffectsTest, GunFireNeedsSoundOnlyToStart) {
    Boot();
    SetStoredSound(false);
    sound->PlayGun_Shot(true);
    EXPECT_EQ(Plays(sound->gun_shot), 0u);

    SetStoredSound(true);
    sound->PlayGun_Shot(true);
    ASSERT_TRUE(sound->gun_shot->isPlaying());
    // Sound goes off while the loop is running. An operation gated like those in kBothWays would
    // ignore the stop that follows.
    SetStoredSound(false);
    sound->PlayGun_Shot(false);  // leaving the enemy trap must not leave the fire running
    EXPECT_FALSE(sound->gun_shot->isPlaying());
    EXPECT_TRUE(Sounding(sound->gun_shot).empty());
}

TEST_F(SoundEffectsTest, NewLevelStopsEveryHeroLoop) {
    Boot();
    // Starts every loop, so that the checks below see a stop and not a player that never ran.
    for (const auto& c : kBothWays) Call(c.play, true);
    sound->PlayGun_Shot(true);
    sound->PlayFootStep();
    sound->SetSoundWhenStartNewLevel();
    for (const auto& c : kBothWays) EXPECT_FALSE((sound->*c.player)->isPlaying()) << c.operation;
    EXPECT_FALSE(sound->gun_shot->isPlaying());
    EXPECT_TRUE(sound->fxSoundFootStep->isPlaying()) << "footsteps follow the run state, not the level";
}

TEST_F(SoundEffectsTest, FootstepsPlayOncePerRunAndStopAlwaysClearsTheFlag) {
    Boot();
    sound->PlayFootStep();
    sound->PlayFootStep();
    // Asking by value takes the same guard as PlayFootStep: three requests, one play.
    sound->PlayFxSound(GameSound::Footstep);
    EXPECT_EQ(Plays(sound->fxSoundFootStep), 1u);
    EXPECT_EQ(Sounding(sound->fxSoundFootStep), "footstep");
    EXPECT_TRUE(sound->fxSoundFootStep->loop);

    // Stopping by value must clear the flag as well as the player. If the flag stayed set, the
    // next PlayFootStep would be ignored and the count would remain 1.
    sound->StopSound(GameSound::Footstep);
    EXPECT_FALSE(sound->isPlayFootStep());
    EXPECT_FALSE(sound->fxSoundFootStep->isPlaying());
    sound->PlayFootStep();
    EXPECT_EQ(Plays(sound->fxSoundFootStep), 2u);

    // With sound off the run still counts as started: it stays silent until the next stop.
    sound->StopFootStep();
    SetStoredSound(false);
    sound->PlayFootStep();
    EXPECT_TRUE(sound->isPlayFootStep());
    SetStoredSound(true);
    sound->PlayFootStep();
    EXPECT_EQ(Plays(sound->fxSoundFootStep), 2u);
    sound->StopFootStep();
    EXPECT_FALSE(sound->isPlayFootStep());
}

TEST_F(SoundEffectsTest, SpinStopsByValueAndBonusTracksCannotBeStopped) {
    Boot();
    sound->PlayFxSound(GameSound::Spin);
    ASSERT_EQ(rec.Count(AudioEventKind::OneShot, "spin"), 1u);
    sound->StopSound(GameSound::Spin);
    // The spin is a one-shot on the shared effects player, so stopping it means stopping that
    // player's voice.
    EXPECT_EQ(rec.Last(AudioEventKind::Stop)->voice, sound->fxSound->voice());

    EXPECT_THROW(sound->StopSound(GameSound::BGM_BONUS), std::out_of_range);
    EXPECT_THROW(sound->StopSound(GameSound::BGM_BONUS_2), std::out_of_range);
    // 6 is one past the last value, Lobby, and -1 lies below the first. Values outside the
    // enumeration throw, as the bonus tracks do on a stop.
    EXPECT_THROW(sound->StopSound(static_cast<GameSound>(6)), std::out_of_range);
    EXPECT_THROW(sound->PlayFxSound(static_cast<GameSound>(-1)), std::out_of_range);
}

TEST_F(SoundEffectsTest, GameSoundValuesAreFixed) {
    // A new enumerator put in the middle would shift the numbers of those after it and fail here.
    EXPECT_EQ(static_cast<int>(GameSound::BGM), 0);
    EXPECT_EQ(static_cast<int>(GameSound::BGM_BONUS), 1);
    EXPECT_EQ(static_cast<int>(GameSound::BGM_BONUS_2), 2);
    EXPECT_EQ(static_cast<int>(GameSound::Footstep), 3);
    EXPECT_EQ(static_cast<int>(GameSound::Spin), 4);
    EXPECT_EQ(static_cast<int>(GameSound::Lobby), 5);
    EXPECT_EQ(vexaroo::EnumName(GameSound::BGM_BONUS_2), "BGM_BONUS_2");
}

TEST_F(SoundEffectsTest, ASecondManagerInALaterSceneDestroysItselfWithItsPlayers) {
    Boot();
    ASSERT_EQ(SoundManager::Instance(), sound);
    // Scene 0 has no builder; scene 1 creates a second manager while the first is still loaded.
    world.SetBuildList({{"Master", nullptr},
                        {"Level", [](engine::World& w, engine::Scene&) { vexaroo::CreateSoundManager(w); }}});
    auto load = world.LoadSceneAsync(1);
    ASSERT_TRUE(load);
    // Bounded, so a load that never finishes fails at the assertion below and does not hang the
    // test.
    for (int i = 0; i < 3 && !load->isDone(); ++i) world.Step(0.02f);
    ASSERT_TRUE(load->isDone());
    // Allows the duplicate one more frame to disappear before the objects are counted.
    world.Step(0.02f);

    EXPECT_EQ(SoundManager::Instance(), sound);
    EXPECT_EQ(world.FindObjectsOfType<SoundManager>(true).size(), 1u);
    // The 3 are fxSound, fxSoundFootStep and bgMusic. A duplicate whose players stayed behind
    // would raise the total.
    EXPECT_EQ(world.FindObjectsOfType<engine::AudioSource>(true).size(), 3u + SoundManager::kDedicatedPlayerCount)
        << "the duplicate's players went with it";
    sound->PlayCoin();
    EXPECT_EQ(Plays(sound->coin), 1u);
}

TEST_F(SoundEffectsTest, TracesWhatStartsPlayingWithItsKind) {
    std::vector<nlohmann::json> events;
    // The sink writes into a local vector by reference, so it must not outlive this function.
    vexaroo::Trace::SetSink([&events](const nlohmann::json& e) { events.push_back(e); });
    Boot();
    sound->PlayCoin();
    sound->PlaySwim(true);
    sound->PlayFootStep();
    sound->PlayBGM(1);
    sound->PlaySoundButton();
    SetStoredSound(false);
    sound->PlayIce();  // gated: nothing starts, nothing traced
    // Cleared before the fatal check below: that check can return early, and a sink left in place
    // would then point to a dead vector.
    vexaroo::Trace::ClearSink();

    ASSERT_EQ(events.size(), 5u);
    // In the order of the calls above. A traced PlayIce would be a sixth event and fail the size
    // check first.
    const std::pair<const char*, const char*> expected[] = {
        {"coin", "fx"}, {"swim", "loop"}, {"footstep", "loop"}, {"race_a", "music"}, {"click", "fx"}};
    for (std::size_t i = 0; i < events.size(); ++i) {
        EXPECT_EQ(events[i]["event"], "sound");
        EXPECT_EQ(events[i]["clip"], expected[i].first);
        EXPECT_EQ(events[i]["kind"], expected[i].second);
    }
}

// The door callers use: the loaded manager when there is one, else a manager that plays nothing and
// touches no object, so a caller never checks for a missing manager.
TEST_F(SoundEffectsTest, TheSoundDoorIsTheLoadedManagerOrASilentOneThatPlaysNothing) {
    std::vector<nlohmann::json> traced;
    vexaroo::Trace::SetSink([&](const nlohmann::json& e) { traced.push_back(e); });
    world.MakeCurrent();
    EXPECT_EQ(&vexaroo::Sound(), &SoundManager::Silent()) << "no manager loaded yet";
    SoundManager& silent = vexaroo::Sound();
    // A member pointer works on any manager, so the table made for the loaded one also drives the
    // silent one.
    for (const auto& c : kDedicated) (silent.*c.play)();
    silent.PlaySwim(true);
    silent.PlayGun_Shot(true);
    silent.PlayFootStep();
    silent.PlayBGM(1);
    silent.SetSoundWhenStartNewLevel();
    silent.StopBGM();
    // Lets some frames pass, so that a fade or another delayed effect would show up in the record
    // too.
    StepSeconds(0.1f);
    EXPECT_TRUE(rec.events().empty()) << "the silent manager reaches no audio source";
    EXPECT_TRUE(traced.empty()) << "and traces nothing";

    Boot();
    // The same call now gives the real manager, while `silent` still refers to the silent one. A
    // caller that kept the earlier reference would stay mute after loading.
    EXPECT_EQ(&vexaroo::Sound(), sound);
    vexaroo::Sound().PlayCoin();
    EXPECT_EQ(Plays(sound->coin), 1u);
    vexaroo::Trace::ClearSink();
}

}  // namespace
