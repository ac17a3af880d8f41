#pragma once
// Reads the designer's clip table (data/sounds.json) into a SoundTable, registering its clips in a
// ClipLibrary. The file:
//
//   {
//     "clips":     [ {"name": "ui_click", "length": 0.2}, ... ],          every clip, length in seconds
//     "soundData": { "AudioClickBtn": "ui_click", ...,                    one clip name per table field
//                    "AudioBgs": ["music_lobby", "music_race_a", "music_race_b"],
//                    "AudioImpact": ["impact_a", ...] },
//     "players":   { "coin": "coin_pick", "swim": "swim_loop", ... }      the dedicated players' clips
//   }
//
// A broken table never throws (a number past a double, a document nested too deep): each fault is one
// message "<file>: <field> = <value>: <rule>", logged
// as an error and returned. What is sound still loads, so one bad entry silences one sound, not all.
#include <string>
#include <string_view>
#include <vector>

#include "audio/sound_data.hpp"
#include "engine/media/audio_clip.hpp"
#include "foundation/json_fields.hpp"

namespace vexaroo {

class SoundManager;

struct SoundTableLoad {
    SoundTable table;
    DataFaults faults;
    std::vector<std::string> errors;  // the faults as messages
    bool ok() const { return errors.empty(); }
};

// fileLabel names the source in messages (the path the text came from).
SoundTableLoad ParseSoundTable(std::string_view jsonText, std::string_view fileLabel, engine::ClipLibrary& library);
SoundTableLoad LoadSoundTableFile(const std::string& path, engine::ClipLibrary& library);

// Loads the file and hands what loaded to the manager. True when the table had no fault.
bool LoadSoundTableInto(SoundManager& manager, const std::string& path, engine::ClipLibrary& library);

}  // namespace vexaroo
