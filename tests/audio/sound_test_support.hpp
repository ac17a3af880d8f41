/*
 * Builds a sound manager over a small hand-made clip table and answers what it played by reading
 * the recording backend's event list. A test calls Boot first, since the manager pointer is null
 * until then, and afterwards drives the manager and moves time on with StepSeconds. Plays, Stops
 * and Sounding then look up the player's present voice in the record.
 */
#pragma once
// A master-scene sound manager in a real World over the recording backend, with a small clip table
// whose clip names say which sound they are ("coin" on the coin player, "race_a" for track 1...).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "audio/sound_manager.hpp"
#include "audio/sound_manager_prefab.hpp"
#include "engine/core/world.hpp"
#include "engine/media/audio.hpp"
#include "engine/prefs/pref_store.hpp"
#include "foundation/helper.hpp"

namespace sound_test {

using vexaroo::SoundManager;

inline vexaroo::SoundTable MakeTable(engine::ClipLibrary& clips) {
    vexaroo::SoundTable table;
    auto& d = table.soundData;
    d.AudioClickBtn = clips.Add("click", 0.2f);
    d.AudioFootStep = clips.Add("footstep", 0.6f);
    d.AudioRevive = clips.Add("revive", 1.5f);
    d.AudioReward = clips.Add("reward", 1.0f);
    d.AudioSpinWheel = clips.Add("spin", 4.0f);
    d.AudioWin = clips.Add("win", 3.0f);
    d.AudioLobby = clips.Add("lobby", 40.0f);
    // Track 0 is the lobby clip itself, so AudioLobby must be set first; race_a is then index 1
    // and race_b index 2.
    d.AudioBgs = {d.AudioLobby, clips.Add("race_a", 60.0f), clips.Add("race_b", 60.0f)};
    d.AudioOverTime = clips.Add("over_time", 1.0f);
    d.AudioImpact = {clips.Add("impact_a", 0.4f), clips.Add("impact_b", 0.4f)};
    for (const auto& slot : SoundManager::DedicatedPlayers())
        if (slot.clipFromScene)
            table.playerClips.emplace_back(std::string(slot.name), clips.Add(std::string(slot.name), 2.0f));
    return table;
}

class SoundFixture : public ::testing::Test {
protected:
    engine::World world;
    // The cast is unchecked and relies on the World's own audio backend being the recording one.
    // The reference is declared after world because members are initialised in that order.
    engine::RecordingAudioBackend& rec = static_cast<engine::RecordingAudioBackend&>(world.audio());
    engine::ClipLibrary clips;
    SoundManager* sound = nullptr;

    // Stores the two settings (as the settings screen would), creates the manager and runs its first frame.
    void Boot(bool soundOn = true, bool musicOn = true) {
        // Both settings are stored before the manager exists, so its creation and first frame
        // already find the test's values.
        SetStoredSound(soundOn);
        SetStoredMusic(musicOn);
        sound = &vexaroo::CreateSoundManager(world);
        sound->ApplyTable(MakeTable(clips));
        world.Step(0.02f);
    }
    void SetStoredSound(bool on) { world.prefs().SetInt(vexaroo::Helper::SoundSetting, on ? 1 : 0); }
    void SetStoredMusic(bool on) { world.prefs().SetInt(vexaroo::Helper::MusicSetting, on ? 1 : 0); }

    void StepSeconds(float seconds) {
        // Rounded, not cut off, because 0.02f is inexact: 1 second gives 50 frames, and less than
        // half a frame gives none.
        const int frames = static_cast<int>(std::lround(seconds / 0.02f));
        for (int i = 0; i < frames; ++i) world.Step(0.02f);
    }

    std::size_t Count(engine::AudioEventKind kind, const SoundManager::Player& player) const {
        // Matches on the voice the player holds now, so events under an earlier voice are not
        // counted, and a player without a voice gives 0.
        const engine::VoiceId voice = player->voice();
        return static_cast<std::size_t>(std::count_if(rec.events().begin(), rec.events().end(), [&](const auto& e) {
            return e.kind == kind && voice != engine::kNoVoice && e.voice == voice;
        }));
    }
    std::size_t Plays(const SoundManager::Player& player) const { return Count(engine::AudioEventKind::Play, player); }
    std::size_t Stops(const SoundManager::Player& player) const { return Count(engine::AudioEventKind::Stop, player); }
    const std::string& Sounding(const SoundManager::Player& player) const { return rec.PlayingClip(player->voice()); }
};

}  // namespace sound_test
