// The SDL2_mixer backend on SDL's dummy device: voices play, loop, pause, stop and take their one-shots
// with them. Skipped where no audio device can be opened at all.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_mixer.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <thread>

#include "engine/core/world.hpp"
#include "engine/media/audio.hpp"
#include "engine/media/audio_clip.hpp"
#include "platform/audio_clip_bank.hpp"
#include "platform/audio_mixer_backend.hpp"

namespace {

using platform::MixerAudioBackend;

class MixerBackendTest : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        if (!audio.Open()) GTEST_SKIP() << "no audio device: " << audio.error();
    }

    // The dummy device consumes samples in real time; wait for a condition instead of a fixed sleep.
    template <class Pred>
    static bool WaitFor(Pred pred, double seconds) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (std::chrono::steady_clock::now() < until) {
            if (pred()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return pred();
    }

    MixerAudioBackend audio;
    engine::AudioClip fanfare{"win_fanfare", 3.1f};
    engine::AudioClip swim{"swim_splash_loop", 2.2f};
    engine::AudioClip click{"ui_click", 0.18f};
};

TEST_F(MixerBackendTest, OneShotAndLoopPlayUntilTheirVoicesStop) {
    const engine::VoiceId effects = audio.CreateVoice();
    const engine::VoiceId hero = audio.CreateVoice();
    ASSERT_NE(effects, hero);

    audio.OneShot(effects, fanfare, 1.0f, 1.0f);
    audio.Play(hero, swim, 0.8f, true, 1.0f);
    EXPECT_EQ(audio.OneShotsPlaying(effects), 1);
    EXPECT_TRUE(audio.IsPlaying(hero));
    EXPECT_EQ(audio.PlayingClip(hero), "swim_splash_loop");
    EXPECT_FALSE(audio.IsPlaying(effects));  // a one-shot is not the voice's main clip

    // Stopping the effects voice silences its one-shot and leaves the other voice alone.
    audio.Stop(effects);
    EXPECT_EQ(audio.OneShotsPlaying(effects), 0);
    EXPECT_TRUE(audio.IsPlaying(hero));
    audio.Stop(hero);
    EXPECT_FALSE(audio.IsPlaying(hero));
    EXPECT_EQ(audio.PlayingClip(hero), "");
}

TEST_F(MixerBackendTest, AShortClipEndsByItselfWhileALoopGoesOn) {
    const engine::VoiceId ui = audio.CreateVoice();
    const engine::VoiceId hero = audio.CreateVoice();
    audio.Play(ui, click, 1.0f, false, 1.0f);
    audio.Play(hero, engine::AudioClip{"coin_pick", 0.3f}, 1.0f, true, 1.0f);
    EXPECT_TRUE(audio.IsPlaying(ui));
    EXPECT_TRUE(WaitFor([&] { return !audio.IsPlaying(ui); }, 5.0)) << "the click never ended";
    EXPECT_TRUE(audio.IsPlaying(hero)) << "a 0.3 s loop must outlive a 0.18 s clip";
}

TEST_F(MixerBackendTest, PausedVoicesKeepTheirPlaceAndManyOneShotsGetChannels) {
    const engine::VoiceId music = audio.CreateVoice();
    audio.Play(music, engine::AudioClip{"music_lobby", 4.0f}, 0.5f, true, 1.0f);
    audio.SetAllPaused(true);
    EXPECT_TRUE(audio.IsPaused(music));
    EXPECT_TRUE(audio.IsPlaying(music));  // paused, not stopped
    audio.SetAllPaused(false);
    audio.SetPaused(music, true);
    EXPECT_TRUE(audio.IsPaused(music));
    audio.SetPaused(music, false);
    EXPECT_FALSE(audio.IsPaused(music));
    audio.SetVolume(music, 0.1f);  // a fade step
    EXPECT_TRUE(audio.IsPlaying(music));

    // More overlapping one-shots than the mixer started with channels.
    const engine::VoiceId coins = audio.CreateVoice();
    const int before = audio.channelCount();
    for (int i = 0; i < before + 4; ++i) audio.OneShot(coins, fanfare, 0.5f, 1.0f);
    EXPECT_EQ(audio.OneShotsPlaying(coins), before + 4);
    EXPECT_GT(audio.channelCount(), before);
    EXPECT_TRUE(audio.IsPlaying(music)) << "a one-shot took the music's own channel";
}

TEST_F(MixerBackendTest, PitchedPlaysUseResampledCopies) {
    EXPECT_EQ(platform::MixerClipBank::PitchStep(1.0f), 0);
    EXPECT_EQ(platform::MixerClipBank::PitchStep(2.0f), 24);
    EXPECT_EQ(platform::MixerClipBank::PitchStep(0.5f), -24);
    EXPECT_EQ(platform::MixerClipBank::PitchStep(1.01f), 0);  // too small a change to copy the clip for

    int freq = 0, channels = 0;
    Uint16 format = 0;
    Mix_QuerySpec(&freq, &format, &channels);
    platform::MixerClipBank bank({freq, format, channels});
    Mix_Chunk* normal = bank.Get("punch_body", 0.35f, 1.0f);
    Mix_Chunk* high = bank.Get("punch_body", 0.35f, 2.0f);
    ASSERT_NE(normal, nullptr);
    ASSERT_NE(high, nullptr);
    EXPECT_NEAR(static_cast<double>(high->alen) / normal->alen, 0.5, 0.01);
    EXPECT_EQ(bank.Get("punch_body", 0.35f, 1.0f), normal);  // made once
    EXPECT_EQ(bank.chunkCount(), 2u);
}

// The table is made on the bank's thread (the window's first frame does not wait for it): short clips
// play at once whatever the thread is doing; a music track asked for before it is made waits, counts as
// playing, and starts from Update once made.
TEST_F(MixerBackendTest, TheClipTableIsMadeOnAThreadAndMusicAskedForEarlyStartsOnceMade) {
    // Every clip is mono: the device is opened so, and a clip's chunk plays its samples in place.
    int freq = 0, channels = 0;
    Uint16 format = 0;
    Mix_QuerySpec(&freq, &format, &channels);
    EXPECT_EQ(channels, 1);

    const int queued = audio.PreloadClipTable(std::string(VX_DATA_DIR) + "/sounds.json");
    EXPECT_GE(queued, 20);
    const engine::AudioClip tune{"music_waiting_test", platform::MixerClipBank::kLongClipSeconds + 0.5f};
    audio.Preload(tune.name, tune.length);
    const engine::VoiceId effects = audio.CreateVoice();
    const engine::VoiceId music = audio.CreateVoice();
    const engine::VoiceId stopped = audio.CreateVoice();
    audio.OneShot(effects, click, 1.0f, 1.0f);
    EXPECT_EQ(audio.OneShotsPlaying(effects), 1) << "a short clip never waits for the thread";
    audio.Play(music, tune, 0.5f, true, 1.0f);
    audio.Play(stopped, tune, 0.5f, true, 1.0f);
    EXPECT_TRUE(audio.IsWaiting(music)) << "the thread makes the table's short clips before any tune";
    EXPECT_TRUE(audio.IsPlaying(music));
    EXPECT_EQ(audio.PlayingClip(music), "music_waiting_test");
    audio.Stop(stopped);

    audio.WaitForPreloads();
    audio.Update();
    EXPECT_FALSE(audio.IsWaiting(music));
    EXPECT_TRUE(audio.IsPlaying(music));
    EXPECT_FALSE(audio.IsPlaying(stopped)) << "a tune stopped while it waited must not start";
    EXPECT_EQ(audio.clipCount(), static_cast<std::size_t>(queued) + 1);
    EXPECT_EQ(audio.PreloadClipTable("/nonexistent/sounds.json"), -1);
}

// The window opens the device after its first frame: a main clip played before that starts once it is
// open (at Update), one stopped meanwhile does not, and a one-shot before it is simply not heard.
TEST(MixerBackendBeforeOpenTest, MainClipsPlayedBeforeTheDeviceOpensStartOnceItIs) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    MixerAudioBackend audio;
    const engine::AudioClip loop{"swim_splash_loop", 2.2f};
    const engine::VoiceId hero = audio.CreateVoice();
    const engine::VoiceId stopped = audio.CreateVoice();
    const engine::VoiceId effects = audio.CreateVoice();
    audio.Play(hero, loop, 0.8f, true, 1.0f);
    audio.Play(stopped, loop, 0.8f, true, 1.0f);
    audio.Stop(stopped);
    audio.OneShot(effects, engine::AudioClip{"ui_click", 0.18f}, 1.0f, 1.0f);
    EXPECT_TRUE(audio.IsWaiting(hero));
    EXPECT_FALSE(audio.IsPlaying(hero)) << "nothing sounds without a device";
    if (!audio.Open()) GTEST_SKIP() << "no audio device: " << audio.error();
    audio.PreloadClipTable(std::string(VX_DATA_DIR) + "/sounds.json");
    audio.Update();
    EXPECT_FALSE(audio.IsWaiting(hero)) << "a short clip is made at once for the voice that waits";
    EXPECT_EQ(audio.PlayingClip(hero), "swim_splash_loop");
    EXPECT_FALSE(audio.IsPlaying(stopped));
    EXPECT_EQ(audio.OneShotsPlaying(effects), 0);
}


// As the window starts: the lobby's music starts on the headless stand-in, then the mixer is swapped in
// before its device opens. The music must reach the mixer on a voice the mixer issued, and sound once the
// device is open.
TEST(MixerBackendBeforeOpenTest, MusicStartedBeforeTheMixerIsSwappedInPlaysThroughIt) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    engine::World world;
    engine::AudioSource* music = nullptr;
    {
        engine::World::ConstructionScope scope(world);
        music = &world.CreateObject("music").AddComponent<engine::AudioSource>();
        music->clip = engine::MakeClip("swim_splash_loop", 2.2f);
        music->loop = true;
    }
    world.Step(0.02f);
    ASSERT_TRUE(music->isPlaying());
    auto owned = std::make_unique<MixerAudioBackend>();
    MixerAudioBackend& audio = *owned;
    world.SetAudio(std::move(owned));
    world.Step(0.02f);
    EXPECT_TRUE(audio.IsWaiting(music->voice()));
    if (!audio.Open()) GTEST_SKIP() << "no audio device: " << audio.error();
    audio.PreloadClipTable(std::string(VX_DATA_DIR) + "/sounds.json");
    audio.Update();
    EXPECT_EQ(audio.PlayingClip(music->voice()), "swim_splash_loop");
    EXPECT_TRUE(audio.IsPlaying(music->voice()));
}

}  // namespace
