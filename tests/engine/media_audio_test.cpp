// Audio sources against the recording backend: what plays, when it ends, and that switched-off
// objects fall silent.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/world.hpp"
#include "engine/media/audio.hpp"

namespace {

using engine::AudioEventKind;
using engine::AudioSource;
using engine::RecordingAudioBackend;
using engine::World;

// Plays clips through AudioSource components and checks the result in a RecordingAudioBackend,
// which logs events and tells which clip a voice is playing. Most tests share a fixture that makes
// a source, acts on it, steps the world to let time pass, and then compares the source's own state
// with the log. The backend swap test builds a world per case, since it replaces the backend
// halfway. The last test covers the clip library by itself, with no world.
class AudioSourceTest : public ::testing::Test {
protected:
    World world;
    // The cast is unchecked and relies on a new world starting out with a recording backend. The
    // reference is good only while the world keeps that backend, so tests that use it must not
    // call SetAudio.
    RecordingAudioBackend& rec = static_cast<RecordingAudioBackend&>(world.audio());
    engine::AudioClipPtr music = engine::MakeClip("music", 10.0f);
    engine::AudioClipPtr coin = engine::MakeClip("coin", 0.1f);

    AudioSource& MakeSource(engine::AudioClipPtr clip, bool loop, bool playOnAwake) {
        // AddComponent comes before the fields are filled in, yet playOnAwake and the clip must
        // count when the source wakes. The scope puts the waking off until it closes on return, so
        // callers get a source that has already woken.
        World::ConstructionScope scope(world);
        auto& src = world.CreateObject("speaker").AddComponent<AudioSource>();
        src.clip = std::move(clip);
        src.loop = loop;
        src.playOnAwake = playOnAwake;
        return src;
    }
};

TEST_F(AudioSourceTest, PlayOnAwakeRecordsClipVolumeAndLoop) {
    auto& src = MakeSource(music, true, true);
    src.setVolume(0.5f);
    ASSERT_EQ(rec.Count(AudioEventKind::Play, "music"), 1u);
    const auto* play = rec.Last(AudioEventKind::Play);
    EXPECT_TRUE(play->loop);
    EXPECT_FLOAT_EQ(play->volume, 1.0f);  // the source woke before the volume change
    EXPECT_FLOAT_EQ(rec.Last(AudioEventKind::SetVolume)->volume, 0.5f);
    EXPECT_TRUE(src.isPlaying());
    EXPECT_EQ(rec.PlayingClip(src.voice()), "music");
}

TEST_F(AudioSourceTest, OneShotScalesVolumeAndLeavesTheMainClipAlone) {
    auto& src = MakeSource(nullptr, false, false);
    src.setVolume(0.8f);
    src.PlayOneShot(coin, 0.5f);
    ASSERT_EQ(rec.Count(AudioEventKind::OneShot, "coin"), 1u);
    // Source volume times the one-shot's own scale: 0.8 * 0.5 = 0.4.
    EXPECT_FLOAT_EQ(rec.Last(AudioEventKind::OneShot)->volume, 0.4f);
    EXPECT_FALSE(src.isPlaying());
    src.setMute(true);
    src.PlayOneShot(coin);
    // A muted one-shot still reaches the backend, at volume 0. Were it dropped, Last would return
    // the earlier one at 0.4.
    EXPECT_FLOAT_EQ(rec.Last(AudioEventKind::OneShot)->volume, 0.0f);
}

TEST_F(AudioSourceTest, NonLoopingClipEndsAfterItsLengthInRealTime) {
    auto& src = MakeSource(engine::MakeClip("jingle", 0.5f), false, true);
    world.time().setTimeScale(0.0f);  // paused game: sound still runs on real time
    for (int i = 0; i < 24; ++i) world.Step(0.02f);
    EXPECT_TRUE(src.isPlaying()) << "0.48 s of a 0.5 s clip";
    // The 25th step brings the time to about 0.5 s, where rounding could fall on either side of
    // the end. The 26th makes 0.52 s and settles it.
    world.Step(0.02f);
    world.Step(0.02f);
    EXPECT_FALSE(src.isPlaying());
}

TEST_F(AudioSourceTest, LoopingClipKeepsPlayingAndWrapsItsTime) {
    auto& src = MakeSource(engine::MakeClip("loop", 0.5f), true, true);
    // 40 steps are 0.8 s, past the end of the 0.5 s clip once, so the time must have wrapped to
    // about 0.3.
    for (int i = 0; i < 40; ++i) world.Step(0.02f);
    EXPECT_TRUE(src.isPlaying());
    EXPECT_LT(src.time(), 0.5f);
}

TEST_F(AudioSourceTest, PauseAndStopReachTheBackend) {
    auto& src = MakeSource(music, true, true);
    src.Pause();
    EXPECT_FALSE(src.isPlaying());
    EXPECT_TRUE(rec.IsPaused(src.voice()));
    world.Step(0.5f);
    EXPECT_FLOAT_EQ(src.time(), 0.0f) << "a paused clip does not advance";
    src.UnPause();
    EXPECT_TRUE(src.isPlaying());
    src.Stop();
    EXPECT_EQ(rec.Count(AudioEventKind::Stop, "music"), 1u);
    EXPECT_EQ(rec.PlayingClip(src.voice()), "");
}

// Every way a source can be switched off must stop its voice, and reactivation replays on awake.
TEST_F(AudioSourceTest, SwitchingOffStopsTheVoice) {
    enum class Off { Deactivate, Disable, Destroy };
    for (Off off : {Off::Deactivate, Off::Disable, Off::Destroy}) {
        // The world is shared by the three passes, so the log is emptied to let the counts below
        // start from zero. The source left playing by the first pass does no harm, as it logs no
        // further Stop.
        rec.Clear();
        auto& src = MakeSource(music, true, true);
        world.Step(0.02f);
        // Read before switching off, because after the Destroy case src must not be touched again.
        const auto voice = src.voice();
        switch (off) {
            case Off::Deactivate: src.gameObject().SetActive(false); break;
            case Off::Disable: src.setEnabled(false); break;
            // Destroy is followed by a step so that the removal has been carried out before the
            // log is read.
            case Off::Destroy: world.Destroy(src.gameObject()); world.Step(0.02f); break;
        }
        EXPECT_EQ(rec.Count(AudioEventKind::Stop, "music"), 1u) << static_cast<int>(off);
        EXPECT_EQ(rec.PlayingClip(voice), "") << static_cast<int>(off);
        if (off == Off::Deactivate) {
            src.gameObject().SetActive(true);
            // One Play from waking and one from the reactivation.
            EXPECT_EQ(rec.Count(AudioEventKind::Play, "music"), 2u);
            EXPECT_TRUE(src.isPlaying());
        }
    }
}

TEST_F(AudioSourceTest, PlayOnAnInactiveObjectIsIgnored) {
    auto& src = MakeSource(music, false, false);
    src.gameObject().SetActive(false);
    src.Play();
    EXPECT_FALSE(src.isPlaying());
    EXPECT_EQ(rec.Count(AudioEventKind::Play), 0u);
}

// The window swaps the world's backend after the game has started. Whatever a source did before, after
// the swap it must sound (or stay silent) through the new backend on a voice that backend issued: the old
// id names nothing there, or another source's voice (each fresh backend counts its ids from 1 again).
TEST(AudioBackendSwap, SourcesCarryOnThroughTheNewBackend) {
    struct Case {
        const char* name;
        float clipLength;  // 0: no main clip
        bool loop;
        // A plain function pointer, so the lambdas in the table can't capture anything; what they
        // need, such as the coin clip, comes in as a parameter.
        void (*before)(AudioSource&, World&, const engine::AudioClipPtr& coin);
        const char* playingAfter;  // main clip on the new backend after the swap, "" for silence
        bool pausedAfter;
    };
    const auto coin = engine::MakeClip("coin", 0.1f);
    // 25 steps are 0.5 s: half of the 1 s jingle, but well past the end of the 0.2 s one.
    const auto halfSecond = [](AudioSource&, World& w, const engine::AudioClipPtr&) {
        for (int i = 0; i < 25; ++i) w.Step(0.02f);
    };
    const Case cases[] = {
        {"looping music", 10, true, [](AudioSource& s, World&, const engine::AudioClipPtr&) { s.setVolume(0.5f); },
         "tune", false},
        {"paused music", 10, true, [](AudioSource& s, World&, const engine::AudioClipPtr&) { s.Pause(); }, "tune", true},
        {"jingle half way", 1, false, halfSecond, "tune", false},
        {"jingle ended", 0.2f, false, halfSecond, "", false},
        {"one-shot", 0, false, [](AudioSource& s, World&, const engine::AudioClipPtr& c) { s.PlayOneShot(c); }, "", false},
        {"stopped", 10, true, [](AudioSource& s, World&, const engine::AudioClipPtr&) { s.Stop(); }, "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        World world;
        AudioSource* src = nullptr;
        {
            World::ConstructionScope scope(world);
            // playOnAwake is left at its default, and the cases count on that default starting the
            // clip: "looping music" must be sounding though nothing calls Play.
            src = &world.CreateObject("speaker").AddComponent<AudioSource>();
            if (c.clipLength > 0) src->clip = engine::MakeClip("tune", c.clipLength);
            src->loop = c.loop;
        }
        c.before(*src, world, coin);

        auto fresh = std::make_unique<RecordingAudioBackend>();
        // Taken before the move, which leaves fresh empty; the world owns the backend from then
        // on.
        RecordingAudioBackend& rec = *fresh;
        world.SetAudio(std::move(fresh));
        // This source starts on the new backend before the next step, so it can be given the same
        // low id that src held on the old one. A stale id in src would then reach this voice.
        AudioSource* other = nullptr;
        {
            World::ConstructionScope scope(world);
            other = &world.CreateObject("other").AddComponent<AudioSource>();
            other->clip = engine::MakeClip("other", 10);
            other->loop = true;
        }
        world.Step(0.02f);

        ASSERT_EQ(rec.PlayingClip(other->voice()), "other");
        EXPECT_EQ(rec.Count(AudioEventKind::OneShot), 0u) << "a fired one-shot is not fired again";
        // Tests the first character, so an empty name means silence is expected.
        if (*c.playingAfter) {
            EXPECT_NE(src->voice(), other->voice());
            EXPECT_EQ(rec.PlayingClip(src->voice()), c.playingAfter);
            EXPECT_EQ(rec.IsPaused(src->voice()), c.pausedAfter);
            EXPECT_EQ(src->isPaused(), c.pausedAfter);
            EXPECT_EQ(src->isPlaying(), !c.pausedAfter);
            // This must be src's play and not the other's, so src has to be started again after
            // it. In "looping music" the volume must be 0.5, set before the swap, while the other
            // source is never turned down.
            const auto* play = rec.Last(AudioEventKind::Play);
            EXPECT_EQ(play->loop, c.loop);
            EXPECT_FLOAT_EQ(play->volume, src->volume());
        } else {
            EXPECT_EQ(rec.Count(AudioEventKind::Play, "tune"), 0u);
            EXPECT_FALSE(src->isPlaying());
        }

        // What the source does next goes to its own voice, never to the other source's.
        src->PlayOneShot(coin);
        // Exactly one even in the "one-shot" case, whose earlier coin went to the old backend.
        ASSERT_EQ(rec.Count(AudioEventKind::OneShot, "coin"), 1u);
        EXPECT_NE(rec.Last(AudioEventKind::OneShot)->voice, other->voice());
        src->setVolume(0.25f);
        src->Stop();
        EXPECT_EQ(rec.PlayingClip(other->voice()), "other");
        // The "one-shot" case has no main clip to play again.
        if (c.clipLength > 0) {
            src->Play();
            EXPECT_EQ(rec.PlayingClip(src->voice()), "tune");
        }
        world.Destroy(src->gameObject());
        world.Step(0.02f);
        EXPECT_EQ(rec.PlayingClip(other->voice()), "other");
        EXPECT_EQ(rec.Count(AudioEventKind::Stop, "other"), 0u);
    }
}

TEST(ClipLibrary, FindsByNameAndReplaces) {
    engine::ClipLibrary lib;
    auto first = lib.Add("hit", 0.2f);
    EXPECT_EQ(lib.Find("hit"), first);
    EXPECT_EQ(lib.Find("miss"), nullptr);
    // The second Add puts a new clip under the name and leaves the old one as it was, so a holder
    // of the first still sees 0.2 s.
    lib.Add("hit", 0.3f);
    EXPECT_FLOAT_EQ(lib.Find("hit")->length, 0.3f);
    EXPECT_FLOAT_EQ(first->length, 0.2f);
}

}  // namespace
