// Background music: the track choice, fades in and out on the game clock, the music setting, and a
// new request cancelling the fade that was running.
#include "sound_test_support.hpp"

#include "engine/core/log.hpp"
#include "engine/tween/tween_manager.hpp"

namespace {

using engine::AudioEventKind;
using sound_test::SoundFixture;
using vexaroo::GameSound;
using vexaroo::SoundManager;

// Checks the background music by stepping the game clock and reading the volume and the recorded
// events of the music player. Playing a track sets the volume to zero and starts a tween of one
// second; stopping by value runs a tween down and stops the player at its end. Both work on the
// one music player, so a new request has to cancel the tween before it, and several tests step
// past the old tween's end to prove that. The steps are chosen to land just short of or just past
// the one second.
class SoundMusicTest : public SoundFixture {
protected:
    float Volume() const { return sound->bgMusic->volume(); }
};

TEST_F(SoundMusicTest, RaceTrackIsTwoOnOddDisplayLevelsAndOneOnEvenOnes) {
    struct Case {
        int displayLevel;
        int track;
        const char* clip;
    };
    Boot();
    // Index 0 is the lobby track, so races use 1 and 2. Level 9 is odd, gives 2 and plays race_b;
    // level 10 is even, gives 1 and plays race_a.
    for (Case c : {Case{1, 2, "race_b"}, Case{2, 1, "race_a"}, Case{9, 2, "race_b"}, Case{10, 1, "race_a"},
                   Case{15, 2, "race_b"}, Case{20, 1, "race_a"}}) {
        SCOPED_TRACE(c.displayLevel);
        EXPECT_EQ(SoundManager::InGameMusicIndex(c.displayLevel), c.track);
        sound->PlayBGM(SoundManager::InGameMusicIndex(c.displayLevel));
        EXPECT_EQ(Sounding(sound->bgMusic), c.clip);
    }
}

TEST_F(SoundMusicTest, TrackFadesInFromSilenceOverOneSecondAndLoops) {
    Boot();
    sound->PlayBGM(0);
    ASSERT_EQ(Sounding(sound->bgMusic), "lobby");
    const auto* play = rec.Last(AudioEventKind::Play);
    EXPECT_TRUE(play->loop);
    // The event keeps the volume at the moment the track started, before any step of the fade.
    EXPECT_FLOAT_EQ(play->volume, 0.0f);

    StepSeconds(0.5f);
    EXPECT_GT(Volume(), 0.0f);
    EXPECT_LT(Volume(), 1.0f);
    // Brings the total to 1.02 seconds, a little over the fade, so that rounding in the steps
    // cannot leave it unfinished.
    StepSeconds(0.52f);
    EXPECT_FLOAT_EQ(Volume(), 1.0f);
}

TEST_F(SoundMusicTest, FadeFollowsTheGameClockAndHoldsWhileThePauseLasts) {
    Boot();
    sound->PlayBGM(1);
    StepSeconds(0.3f);
    const float held = Volume();
    world.time().setTimeScale(0.0f);
    // Two seconds are twice the fade: if it ran on unscaled time, the volume would have reached 1
    // here. The 0.8 seconds further down then complete it, 1.1 in total.
    StepSeconds(2.0f);
    EXPECT_FLOAT_EQ(Volume(), held);
    world.time().setTimeScale(1.0f);
    StepSeconds(0.8f);
    EXPECT_FLOAT_EQ(Volume(), 1.0f);
}

TEST_F(SoundMusicTest, WithMusicOffTheTrackRunsMutedAndSwitchingOnGivesFullVolume) {
    Boot(/*soundOn=*/true, /*musicOn=*/false);
    sound->PlayBGM(2);
    EXPECT_EQ(Sounding(sound->bgMusic), "race_b") << "the track plays, silently";
    EXPECT_TRUE(sound->bgMusic->mute());
    EXPECT_FLOAT_EQ(rec.Last(AudioEventKind::Play)->volume, 0.0f);
    StepSeconds(0.4f);
    EXPECT_FLOAT_EQ(Volume(), 0.0f);

    // Switched on while the fade-in (aiming at silence) still runs: the fade must not pull it back down.
    rec.Clear();
    sound->SettingMusic(true);
    EXPECT_FALSE(sound->bgMusic->mute());
    // Fatal because the next line dereferences the event.
    ASSERT_NE(rec.Last(AudioEventKind::SetVolume), nullptr);
    EXPECT_FLOAT_EQ(rec.Last(AudioEventKind::SetVolume)->volume, 1.0f);
    // The fade-in had 0.6 seconds left. Stepping a full second goes past its end, where a tween
    // still alive would have set the volume to 0.
    StepSeconds(1.0f);
    EXPECT_FLOAT_EQ(Volume(), 1.0f);
    EXPECT_EQ(Sounding(sound->bgMusic), "race_b");
}

TEST_F(SoundMusicTest, StopByValueFadesToSilenceThenStopsWhateverTheMusicSetting) {
    for (bool musicOn : {true, false}) {
        SCOPED_TRACE(musicOn);
        // Builds its own world because the music setting must be stored before the first frame,
        // once for each value.
        engine::World fresh;
        fresh.prefs().SetInt(vexaroo::Helper::MusicSetting, musicOn ? 1 : 0);
        auto& recorder = static_cast<engine::RecordingAudioBackend&>(fresh.audio());
        engine::ClipLibrary lib;
        SoundManager& manager = vexaroo::CreateSoundManager(fresh);
        manager.ApplyTable(sound_test::MakeTable(lib));
        fresh.Step(0.02f);
        manager.PlayBGM(0);
        // 60 steps of 0.02 are 1.2 seconds, so the fade-in is over before the stop is requested.
        for (int i = 0; i < 60; ++i) fresh.Step(0.02f);

        manager.StopSound(GameSound::Lobby);
        // 45 steps make 0.9 seconds, just inside the fade-out. The 7 further down bring it to
        // 1.04, just past its end.
        for (int i = 0; i < 45; ++i) fresh.Step(0.02f);
        EXPECT_TRUE(manager.bgMusic->isPlaying()) << "still fading";
        EXPECT_EQ(recorder.Count(AudioEventKind::Stop, "lobby"), 0u);
        // With music off the volume is 0 all along, so only the other case can show a fade in
        // progress.
        if (musicOn) {
            EXPECT_GT(manager.bgMusic->volume(), 0.0f);
        }
        for (int i = 0; i < 7; ++i) fresh.Step(0.02f);
        EXPECT_FALSE(manager.bgMusic->isPlaying());
        EXPECT_EQ(recorder.Count(AudioEventKind::Stop, "lobby"), 1u);
        EXPECT_FLOAT_EQ(manager.bgMusic->volume(), 0.0f);
    }
}

TEST_F(SoundMusicTest, LeavingTheLobbyAndEnteringTheRaceInOneFrameCancelsTheFadeOutAndItsStop) {
    Boot();
    sound->PlayFxSound(GameSound::Lobby);
    StepSeconds(1.2f);
    ASSERT_FLOAT_EQ(Volume(), 1.0f);

    sound->StopSound(GameSound::Lobby);
    // No frame is stepped between the stop and this request, so the fade-out is cancelled before
    // its first update.
    sound->PlayBGM(SoundManager::InGameMusicIndex(2));
    EXPECT_FLOAT_EQ(Volume(), 0.0f) << "the race track fades in from silence";
    StepSeconds(0.5f);
    const float half = Volume();
    EXPECT_GT(half, 0.0f);
    // 2.5 seconds in total, well past the moment at which the cancelled fade-out would have
    // stopped the player.
    StepSeconds(2.0f);
    EXPECT_FLOAT_EQ(Volume(), 1.0f);
    EXPECT_EQ(Sounding(sound->bgMusic), "race_a");
    EXPECT_EQ(Stops(sound->bgMusic), 0u) << "the cancelled fade-out must not stop the new track";
}

TEST_F(SoundMusicTest, ANewTrackRestartsTheFadeFromSilence) {
    Boot();
    sound->PlayBGM(1);
    StepSeconds(0.6f);
    ASSERT_GT(Volume(), 0.3f);
    sound->PlayBGM(2);
    EXPECT_FLOAT_EQ(Volume(), 0.0f);
    // A single frame is enough to tell the fades apart: the old one would lift the volume back
    // above 0.3.
    world.Step(0.02f);
    EXPECT_LT(Volume(), 0.2f) << "the old fade is gone, not racing the new one";
    StepSeconds(1.0f);
    EXPECT_FLOAT_EQ(Volume(), 1.0f);
    // Neither the finished fade nor the replaced one may stay behind.
    EXPECT_EQ(world.tweens().activeCount(), 0u);
}

TEST_F(SoundMusicTest, StopBgmIsImmediateAndDrawnMusicComesFromTheTracks) {
    Boot();
    sound->PlayFxSound(GameSound::BGM);
    const std::string drawn = Sounding(sound->bgMusic);
    EXPECT_TRUE(drawn == "lobby" || drawn == "race_a" || drawn == "race_b") << drawn;
    sound->StopBGM();
    EXPECT_FALSE(sound->bgMusic->isPlaying());
    EXPECT_TRUE(Sounding(sound->bgMusic).empty());
    StepSeconds(1.2f);
    // Still the one play from the start: no fade brought the track back after the stop.
    EXPECT_EQ(Plays(sound->bgMusic), 1u);
}

TEST_F(SoundMusicTest, MissingTrackIsLoggedAndNothingChanges) {
    engine::Log::SetEnabled(true);
    engine::Log::ClearRecords();
    Boot();
    sound->PlayBGM(1);
    // The table has tracks 0 to 2, so 3 is one past the end and -1 lies before it. Both leave
    // race_a playing.
    sound->PlayBGM(3);
    sound->PlayBGM(-1);
    EXPECT_EQ(Sounding(sound->bgMusic), "race_a");
    EXPECT_TRUE(engine::Log::Contains("no music track 3", engine::LogLevel::Error));
}

}  // namespace
