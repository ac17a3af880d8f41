#pragma once
// The limits the race, the track builder and the pickup layouts put on designer data, checked when the
// data is loaded so a broken value is named (file, field, value, rule) instead of failing mid-race.
// Every problem is collected: designers fix them all in one go.
#include <string>

#include "content/content_error.hpp"

namespace vexaroo {

struct DataGame;
struct LevelList;
struct SegmentCatalog;

// The tuning record (data_game.json): ranges, tag lists, which forms pass which trap, and whether every
// draw of the pickup layouts finds a hero.
void ValidateTuning(const DataGame& dataGame, ContentErrors& errors);
// The segment templates (segments.json) against the tuning record.
void ValidateSegments(const SegmentCatalog& catalog, const DataGame& dataGame, ContentErrors& errors);
// A person sees something on the track and starts to move a thumb in about a quarter of a second at best.
inline constexpr float kReactionSeconds = 0.25f;
// How far past a trap's landing point the fastest runner gets before it can steer: nothing to dodge or
// to catch (hazards, speed pads) may lie closer to the landing.
float ReactionDistance(const DataGame& dataGame);
// The level list (levels.json) against the templates: a level never asks for more segments than exist.
void ValidateLevelTracks(const LevelList& levels, const SegmentCatalog& catalog, ContentErrors& errors);

// Loads a whole data folder as the game would and returns every problem (empty: the folder is good).
ContentErrors ValidateDataFolder(const std::string& dir);

}  // namespace vexaroo
