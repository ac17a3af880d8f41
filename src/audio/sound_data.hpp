#pragma once
// The designer's clip table: which clip each game sound uses, and the clips the dedicated players of
// the sound manager hold. Filled from data/sounds.json (sound_table_loader.hpp); a clip left empty
// plays nothing.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/media/audio_clip.hpp"

namespace vexaroo {

struct SoundData {
    engine::AudioClipPtr AudioClickBtn;
    engine::AudioClipPtr AudioFootStep;
    engine::AudioClipPtr AudioRevive;
    engine::AudioClipPtr AudioReward;
    engine::AudioClipPtr AudioSpinWheel;
    engine::AudioClipPtr AudioWin;
    engine::AudioClipPtr AudioLobby;
    // Music tracks: 0 the lobby, 1 and 2 the race (the race picks by display level).
    std::vector<engine::AudioClipPtr> AudioBgs;
    engine::AudioClipPtr AudioOverTime;
    // Body-impact variants, drawn at random so repeated falls do not sound the same.
    std::vector<engine::AudioClipPtr> AudioImpact;
    // By kind of failure (kFailStingKinds), the sting the player hears over the fall's own sound: a
    // splash into the water, the drop into the abyss, a smack against a wall, the slip on a banana...
    // A kind left out plays its fall's sound alone.
    std::vector<std::pair<std::string, engine::AudioClipPtr>> AudioFail;
};

// What AudioFail may name: the trap kinds (by their enum names), the three hazards (by their tags), the
// duel lost to the boss and the race lost to the bot.
inline constexpr std::string_view kFailStingKinds[] = {"Water",  "HighWall", "Wall", "Abyss", "Enermy",
                                                       "Banana", "Puddle",   "Wind", "Duel",  "Race"};

// Everything the designer sets on the sound manager: the table and, by player name, the clips of the
// dedicated players (all but Body_impact and Win, whose clips are chosen when they play).
struct SoundTable {
    SoundData soundData;
    std::vector<std::pair<std::string, engine::AudioClipPtr>> playerClips;
};

}  // namespace vexaroo
