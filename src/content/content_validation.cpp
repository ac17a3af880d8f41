/*
 * Checks how tuning, segment and level data fit together and adds each broken rule to one
 * ContentErrors as file, field, value and requirement. ValidateTuning compares tags and trap
 * lists, ValidateSegments takes both template lists through CheckList and CheckSegment, and
 * ValidateLevelTracks holds trap counts against the templates available. Many checks first ask
 * errors.Refused about the fields they rest on, so a value already turned down does not set off
 * follow-up reports; the reader's faults must therefore be in the same object before these
 * functions run. ValidateDataFolder loads a whole folder and hands back what was collected.
 */
#include "content/content_validation.hpp"

#include <algorithm>
#include <cstdio>
#include <set>

#include "content/game_content.hpp"
#include "content/segment_templates.hpp"
#include "foundation/enum_names.hpp"
#include "foundation/vocabulary.hpp"
#include "game/data_game.hpp"
#include "runners/tags.hpp"
#include "runners/trap_rule.hpp"

namespace vexaroo {
namespace {

// The file names are both message text and the key passed to errors.Refused, so they have to match
// the names the reader's faults are stored under.
constexpr const char* kTuning = "data_game.json";
constexpr const char* kSegments = "segments.json";
constexpr const char* kLevels = "levels.json";
// Zero-based list positions: the second and the fifth template.
constexpr int kHighWallPosition = 1;
constexpr int kEnemyPosition = 4;

// As a designer wrote it: 4 rather than 4.0.
std::string Num(float v) {
    // The round trip through long long gives the same value only for whole numbers, so 4.0f prints
    // as 4 while 1.5f goes on to the JSON number form.
    if (v == static_cast<float>(static_cast<long long>(v))) return std::to_string(static_cast<long long>(v));
    nlohmann::json j = v;
    return j.dump();
}
// A tuning number as a person reads it: 1.4, not the float's 1.399999976158142.
std::string Short(float v) {
    char text[32];
    // %g keeps at most six significant digits, which drops the float's rounding tail and fits well
    // inside 32 characters.
    std::snprintf(text, sizeof text, "%g", static_cast<double>(v));
    return text;
}
std::string Num(int v) { return std::to_string(v); }
std::string Index(const std::string& field, std::size_t i) { return field + "[" + std::to_string(i) + "]"; }
std::string List(const std::vector<int>& v) { return nlohmann::json(v).dump(); }

// Unlike FormName this has no fallback for an undefined value, so callers keep kind within the
// trap kinds.
std::string TrapName(int kind) { return std::string(EnumName(static_cast<TypeTrap>(kind))); }
// ListTrap can hold a number that no enum entry has; it comes out as "form 99", so the message can
// still point at it.
std::string FormName(int form) {
    const auto value = static_cast<TypeHuman>(form);
    return IsDefined(value) ? std::string(EnumName(value)) : "form " + std::to_string(form);
}

bool EndsWith(const std::string& text, std::string_view tail) {
    // The size test must come first: for a text shorter than the tail the subtraction would wrap
    // round and compare would throw.
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

bool Contains(const std::vector<int>& list, int v) { return std::find(list.begin(), list.end(), v) != list.end(); }

// Built on the first call and shared afterwards. ValidateTuning refuses any data tag found here,
// so a new fixed tag has to be added to this set as well, or data could reuse it unnoticed.
const std::set<std::string>& FixedTags() {
    static const std::set<std::string> tags{
        Tags::EnterTrap, Tags::ExitTrap,  Tags::Win,          Tags::PositionRevice, Tags::Coin,
        Tags::BossLeftHand, Tags::BossRightHand, Tags::SetMap, Tags::Bot,         Tags::Player,
        Tags::SpeedUp,   Tags::SpeedDown, Tags::Sword,        Tags::Banana,         Tags::Puddle,
        Tags::Wind,      Tags::RightHand, Tags::LeftHand,     Tags::BotRightHand,   Tags::Boss};
    return tags;
}

// ---- Pickup layouts: can every draw find a hero? --------------------------------------------------------

void RemoveHeroesOf(const DataGame& d, std::vector<int>& c, int kind) {
    // A kind without a list removes nothing. The erase below takes out every copy of a hero, and a
    // hero not among the candidates is no error.
    if (kind < 0 || kind >= static_cast<int>(d.ListTrap.size())) return;
    for (int hero : d.ListTrap[static_cast<std::size_t>(kind)]) c.erase(std::remove(c.begin(), c.end(), hero), c.end());
}
// Drawing a hero rules out every form that shares a trap list with it, the hero itself included.
// If hero 2 stands in list 1 {2, 3} and in list 4 {2, 5}, then 2, 3 and 5 all leave the
// candidates. A hero in no list removes nothing, not even itself.
void RemoveCompanions(const DataGame& d, std::vector<int>& c, int hero) {
    for (int kind = 1; kind < static_cast<int>(d.ListTrap.size()); ++kind)
        if (Contains(d.ListTrap[static_cast<std::size_t>(kind)], hero)) RemoveHeroesOf(d, c, kind);
}

// The first choice of wrong heroes (in draw order) after which a later draw finds nobody; empty when
// every sequence of draws finds a hero. Every layout draws two wrong heroes.
bool FindDeadEnd(const DataGame& d, const std::vector<int>& candidates, int drawsLeft, std::vector<int>& path) {
    // The order of these three tests matters. No draws left is a success even with an empty list;
    // an empty list with draws left is the dead end; and a last draw needs just one candidate, so
    // there is nothing further to search.
    if (drawsLeft == 0) return false;
    if (candidates.empty()) return true;
    if (drawsLeft == 1) return false;
    for (int hero : candidates) {
        // Each branch narrows its own copy, so the next hero starts again from the full candidate
        // list.
        std::vector<int> next = candidates;
        RemoveCompanions(d, next, hero);
        path.push_back(hero);
        // On a dead end path is left as it is, because the caller names those heroes in its
        // message. Only a branch that works out takes its hero off again.
        if (FindDeadEnd(d, next, drawsLeft - 1, path)) return true;
        path.pop_back();
    }
    return false;
}

// For each trap kind the candidates are the offered forms that do not pass it, and two wrong
// heroes are drawn from them. With HumanAmount 5, list 1 {1} and list 2 {2, 3, 4}, kind 1 starts
// with 2, 3 and 4; drawing 2 removes all three, the second draw finds nobody, and the fault reads
// "after the wrong hero" followed by the name of form 2.
void CheckLayoutDraws(const DataGame& d, ContentErrors& errors) {
    for (int kind = 1; kind < std::min<int>(kTrapKinds, static_cast<int>(d.ListTrap.size())); ++kind) {
        if (d.ListTrap[static_cast<std::size_t>(kind)].empty()) continue;  // reported on its own
        std::vector<int> c;
        for (int hero = 1; hero < d.HumanAmount; ++hero) c.push_back(hero);
        RemoveHeroesOf(d, c, kind);
        constexpr int kWrongDraws = 2;
        std::vector<int> path;
        if (!FindDeadEnd(d, c, kWrongDraws, path)) continue;
        // An empty path means even the first draw had no candidate, because every offered form
        // passes this trap.
        std::string after = path.empty() ? "at once" : "after the wrong hero" + std::string(path.size() > 1 ? "es " : " ");
        for (std::size_t i = 0; i < path.size(); ++i) after += (i ? ", " : "") + FormName(path[i]);
        errors.Add(kTuning, Index("ListTrap", static_cast<std::size_t>(kind)), List(d.ListTrap[static_cast<std::size_t>(kind)]),
                   "must leave a wrong hero for every draw of a " + TrapName(kind) + " segment: none is left " + after);
    }
}

// ---- Segments ------------------------------------------------------------------------------------------

bool IsHazard(const std::string& k) { return k == Tags::Banana || k == Tags::Puddle || k == Tags::Wind; }
bool IsPickup(const std::string& k) {
    return k == Tags::SpeedUp || k == Tags::SpeedDown || k == Tags::Sword || k == Tags::Coin;
}

// The order is strict, so equal positions are reported too. The two names are shown in the message
// and, joined to path, looked up in errors.Refused; they must therefore be the data's field names,
// such as "exit.center.z", and not the member names. The fault is filed under the later field.
void CheckOrder(float before, float after, const std::string& path, const char* beforeName, const char* afterName,
                const std::string& why, ContentErrors& errors) {
    if (before < after) return;
    if (errors.Refused(kSegments, path + beforeName) || errors.Refused(kSegments, path + afterName)) return;
    errors.Add(kSegments, path + afterName, Num(after),
               std::string("must lie beyond ") + beforeName + " (" + Num(before) + "): " + why);
}

// Swords and coins are pickups too, but only these two kinds are held to the distance past a
// landing.
bool IsPad(const std::string& k) { return k == Tags::SpeedUp || k == Tags::SpeedDown; }

// A runner comes out of a trap at the landing point and runs on at its running speed, which grows to
// MaxBaseSpeed and may still carry a speed-up pad taken before the trap. A hazard or pad right past the
// landing is on it before a thumb can move: nothing may lie closer than what the fastest runner covers
// in a human reaction time.
void CheckRoomAfterLanding(const SegmentPlan& s, const DataGame& d, const std::string& path, ContentErrors& errors) {
    // The forbidden stretch is worked out from the landing point and the two speeds, so it has no
    // meaning once one of them was refused. The landing is looked up both as a whole and by its z,
    // since either may carry the fault.
    if (!s.hasTrap || errors.Refused(kSegments, path + "exit.landing") || errors.Refused(kSegments, path + "exit.landing.z") ||
        errors.Refused(kTuning, "MaxBaseSpeed") || errors.Refused(kTuning, "SpeedUp"))
        return;
    const float landing = s.exitLanding.z;
    // Used only in the message. It has to keep the same formula as ReactionDistance, or the
    // printed sum would not lead to the printed room.
    const float ceiling = d.MaxBaseSpeed * std::max(1.0f, d.SpeedUp);
    const float room = ReactionDistance(d);
    const std::string rule = "must lie " + Short(room) + " or more past exit.landing.z (" + Num(landing) +
                             ") or before it: a runner landing at the speed ceiling (MaxBaseSpeed " + Short(d.MaxBaseSpeed) +
                             " x SpeedUp " + Short(d.SpeedUp) + " = " + Short(ceiling) + " a second) covers " + Short(room) +
                             " in a reaction time of " + Short(kReactionSeconds) + " s";
    // The landing point itself is too close, the far end is not: with landing 30 and room 7, z 30
    // and 36.9 are reported while 29.9 and 37 pass.
    auto tooClose = [&](float z) { return z >= landing && z < landing + room; };
    auto check = [&](const std::vector<SegmentItem>& list, const char* key, bool all) {
        for (std::size_t i = 0; i < list.size(); ++i) {
            const std::string field = Index(path + key, i) + ".z";
            // With all set, every kind in the list counts, as for hazards; without it only pads
            // do.
            if ((all || IsPad(list[i].kind)) && !errors.Refused(kSegments, field) && tooClose(list[i].z))
                errors.Add(kSegments, field, Num(list[i].z), rule);
        }
    };
    check(s.hazards, "hazards", true);
    check(s.pickups, "pickups", false);
    // A bonus spot puts its items anywhere from minZ to maxZ: one that may hold a pad must start clear.
    for (std::size_t i = 0; i < s.bonus.size(); ++i) {
        const SegmentBonus& b = s.bonus[i];
        const std::string field = Index(path + "bonus", i) + ".minZ";
        if (errors.Refused(kSegments, Index(path + "bonus", i)) || std::none_of(b.items.begin(), b.items.end(), IsPad))
            continue;
        // This tests whether two stretches overlap. With landing 30 and room 7, a spot from 25 to
        // 31 or from 36 to 50 is reported, while 20 to 29 and 37 to 50 pass.
        if (b.maxZ >= landing && b.minZ < landing + room) errors.Add(kSegments, field, Num(b.minZ), rule);
    }
}

// Here path ends in a dot, as in "ListMapTrap1[3].", so field names are simply appended to it. The
// position is the template's index in its list; it decides the segment's length and rise and which
// trap kinds are allowed.
void CheckSegment(const SegmentPlan& s, const SegmentCatalog& catalog, const DataGame& d, int numberPlayer,
                  int position, const std::string& path, ContentErrors& errors) {
    const float length = SegmentLengthAt(d, position);
    auto refused = [&](const std::string& field) { return errors.Refused(kSegments, path + field); };
    if (!refused("idTrap")) {
        // A trap segment draws its wrong heroes from the forms that do not pass its trap: with no trap
        // there is nothing to draw from.
        if (s.hasTrap && s.idTrap == static_cast<int>(TypeTrap::None) && !refused("hasTrap"))
            errors.Add(kSegments, path + "idTrap", Num(s.idTrap),
                       "must name a trap kind 1 to 5 (TypeTrap) when hasTrap is true: 0 is no trap");
        // Together the next checks tie kind and position both ways: position 1 takes only the high
        // wall, position 4 only the enemies, and neither kind may stand elsewhere. Length and rise
        // are looked up by position and not by kind, so a kind in the wrong place would get the
        // wrong spacing.
        if (position == kHighWallPosition && s.idTrap != static_cast<int>(TypeTrap::HighWall))
            errors.Add(kSegments, path + "idTrap", Num(s.idTrap),
                       "must be 2 (HighWall): the track builder lifts the track after list position 1");
        if (position == kEnemyPosition && s.idTrap != static_cast<int>(TypeTrap::Enermy))
            errors.Add(kSegments, path + "idTrap", Num(s.idTrap),
                       "must be 5 (Enermy): the track builder gives list position 4 the enemy segment length");
        if (position != kHighWallPosition && position != kEnemyPosition &&
            (s.idTrap == static_cast<int>(TypeTrap::HighWall) || s.idTrap == static_cast<int>(TypeTrap::Enermy)))
            errors.Add(kSegments, path + "idTrap", Num(s.idTrap),
                       "must not be 2 (HighWall) or 5 (Enermy) outside list positions 1 and 4: only those get their spacing");
    }

    // A template's own slots count if it has any, otherwise the track-wide list for its number of
    // runners. The same choice is repeated for the count and the range faults below, so a fault in
    // a shared list is filed under track and not under the template.
    const bool slotsRefused = !s.slots.empty() ? refused("slots")
                              : errors.Refused(kSegments, numberPlayer == 2 ? "track.slotsTwoRunner" : "track.slotsOneRunner");
    if (s.hasTrap && !slotsRefused && !errors.Refused(kTuning, "LootAmount") && !errors.Refused(kSegments, "track.halfWidth")) {
        const std::vector<float>& slots = SlotsOf(s, catalog.track, numberPlayer);
        // Two runners need one slot more: LootAmount 3 asks for 3 slots in a one-runner template
        // and 4 in a two-runner one.
        const int want = numberPlayer == 2 ? d.LootAmount + 1 : d.LootAmount;
        if (static_cast<int>(slots.size()) != want) {
            const std::string field =
                !s.slots.empty() ? path + "slots" : (numberPlayer == 2 ? "track.slotsTwoRunner" : "track.slotsOneRunner");
            errors.Add(kSegments, field, std::to_string(slots.size()) + " slots",
                       std::string("must hold ") + (numberPlayer == 2 ? "LootAmount + 1 = " : "LootAmount = ") +
                           std::to_string(want) + " slots, one per slot index");
        }
        // Slots are measured to both sides of the track's middle and the edge itself is allowed:
        // with halfWidth 3, both -3 and 3 pass and 3.1 is reported.
        for (std::size_t i = 0; i < slots.size(); ++i)
            if (std::abs(slots[i]) > catalog.track.halfWidth)
                errors.Add(kSegments, !s.slots.empty() ? Index(path + "slots", i) : Index(numberPlayer == 2 ? "track.slotsTwoRunner" : "track.slotsOneRunner", i),
                           Num(slots[i]), "must lie on the track (within halfWidth " + Num(catalog.track.halfWidth) + ")");
    }
    if (s.coinGroups.empty() && !refused("coinGroups")) errors.Add(kSegments, path + "coinGroups", "[]", "must hold at least one coin group");

    const std::string runnerOrder = "a runner must meet them in this order";
    // These run with or without a trap, so a template without one still needs its trap positions
    // in order. They form the chain setMapZ, lootZ, trapZoneZ, enter.z, with both exit points
    // beyond enter.z; the checkpoint only has to come before trapZoneZ and may lie on either side
    // of the loot.
    CheckOrder(s.setMapZ, s.lootZ, path, "setMapZ", "lootZ", "the bot picks its target at the SetMap marker", errors);
    CheckOrder(s.checkpointZ, s.trapZoneZ, path, "checkpointZ", "trapZoneZ", "a revival must restart before the trap", errors);
    CheckOrder(s.lootZ, s.trapZoneZ, path, "lootZ", "trapZoneZ", "the hero is picked before the trap", errors);
    CheckOrder(s.trapZoneZ, s.enterZ, path, "trapZoneZ", "enter.z", "the entry uses the kind the trap zone recorded", errors);
    CheckOrder(s.enterZ, s.exitCenter.z, path, "enter.z", "exit.center.z", runnerOrder, errors);
    CheckOrder(s.enterZ, s.exitLanding.z, path, "enter.z", "exit.landing.z", "the landing point lies past the trap", errors);
    CheckOrder(s.trapFrom, s.trapTo, path, "trapFrom", "trapTo", "the trap has a length", errors);
    // The length rests on a different tuning field at the enemy position than elsewhere. If that
    // field was refused there is no length to measure against, and the range checks are skipped.
    const bool lengthRefused = errors.Refused(kTuning, position == kEnemyPosition ? "SpaceEnermy" : "SpaceBetween2Map");
    auto inside = [&](float z, const std::string& field) {
        if (refused(field) || lengthRefused) return;
        // Both ends belong to the segment, so 0 and the full length pass.
        if (z < 0 || z > length)
            errors.Add(kSegments, path + field, Num(z),
                       "must lie within the segment (0 to " + Num(length) + ")");
    };
    // A runner that crosses water, a high wall or an abyss is set down at the landing point and runs on
    // from there: it must stand on the track past the trap, which the high wall lifts by SpaceHighWall.
    const bool landsAtExit = s.idTrap == static_cast<int>(TypeTrap::Water) ||
                             s.idTrap == static_cast<int>(TypeTrap::HighWall) || s.idTrap == static_cast<int>(TypeTrap::Abyss);
    // The expected height depends on SpaceHighWall only at the high wall's position, so a refusal
    // of that field stops the check there and nowhere else.
    if (s.hasTrap && landsAtExit && !refused("idTrap") && !refused("exit.landing") &&
        !(position == kHighWallPosition && errors.Refused(kTuning, "SpaceHighWall"))) {
        const float rise = SegmentRiseAt(d, position);
        // The tolerance absorbs float rounding: against a rise of 2, a landing at 2.005 passes and
        // one at 2.02 is reported.
        if (std::abs(s.exitLanding.y - rise) > 0.01f)
            errors.Add(kSegments, path + "exit.landing.y", Num(s.exitLanding.y),
                       position == kHighWallPosition
                           ? "must be the height of the track past the wall (SpaceHighWall " + Num(rise) + "): the runner lands there"
                           : std::string("must be 0, the height of the track past the trap: the runner lands there"));
    }
    // A few points are enough here because of the order checked above: with setMapZ at 0 or more
    // and the landing within the length, lootZ, trapZoneZ and enter.z lie inside as well.
    inside(s.checkpointZ, "checkpointZ");
    inside(s.setMapZ, "setMapZ");
    inside(s.trapTo, "trapTo");
    inside(s.exitLanding.z, "exit.landing.z");
    // The hazard flag picks both the set of accepted kinds and the wording, and the two sets share
    // no kind: a Coin among the hazards is reported, and so is a Banana among the pickups.
    auto items = [&](const std::vector<SegmentItem>& list, const char* key, bool hazard) {
        for (std::size_t i = 0; i < list.size(); ++i) {
            const std::string p = Index(path + key, i);
            if (!errors.Refused(kSegments, p + ".kind") && (hazard ? !IsHazard(list[i].kind) : !IsPickup(list[i].kind)))
                errors.Add(kSegments, p + ".kind", list[i].kind,
                           hazard ? "must be Banana, Puddle or Wind" : "must be SpeedUp, SpeedDown, Sword or Coin");
            // inside puts path in front itself, so it gets the bare field name; p already holds
            // path and would repeat it.
            inside(list[i].z, std::string(key) + "[" + std::to_string(i) + "].z");
        }
    };
    items(s.hazards, "hazards", true);
    items(s.pickups, "pickups", false);
    CheckRoomAfterLanding(s, d, path, errors);
    for (std::size_t i = 0; i < s.bonus.size(); ++i) {
        const SegmentBonus& b = s.bonus[i];
        const std::string p = Index(path + "bonus", i) + ".";
        // A spot refused as a whole has no values worth comparing, so its other checks are skipped
        // too.
        if (errors.Refused(kSegments, Index(path + "bonus", i))) continue;
        // Equal limits are allowed; they pin the spot to a single x or z.
        if (b.minX > b.maxX) errors.Add(kSegments, p + "maxX", Num(b.maxX), "must not be below minX (" + Num(b.minX) + ")");
        if (b.minZ > b.maxZ) errors.Add(kSegments, p + "maxZ", Num(b.maxZ), "must not be below minZ (" + Num(b.minZ) + ")");
        for (std::size_t k = 0; k < b.items.size(); ++k)
            if (!IsPickup(b.items[k]))
                errors.Add(kSegments, Index(p + "items", k), b.items[k], "must be SpeedUp, SpeedDown, Sword or Coin");
    }
    // Wall and enemy counts are bounded by the reader (at least one piece, one enemy, 1 to 3 looks).
}

void CheckList(const std::vector<SegmentPlan>& list, const char* key, int numberPlayer, const SegmentCatalog& catalog,
               const DataGame& d, ContentErrors& errors) {
    // The highest fixed position is 4, so five templates are the least that cover it. A shorter
    // list is reported once here, and the templates it does have are still checked below.
    if (list.size() <= static_cast<std::size_t>(kEnemyPosition))
        errors.Add(kSegments, key, std::to_string(list.size()) + " templates",
                   "must hold at least 5 templates (list positions 1 and 4 are the high wall and the enemies)");
    for (std::size_t i = 0; i < list.size(); ++i)
        CheckSegment(list[i], catalog, d, numberPlayer, static_cast<int>(i), Index(key, i) + ".", errors);
}

}  // namespace

// A SpeedUp below 1 counts as 1, because a runner may land without any pad and still be at
// MaxBaseSpeed. If the reaction time were 0.25 s, a MaxBaseSpeed of 20 and a SpeedUp of 1.4 would
// give 20 x 1.4 x 0.25 = 7.
float ReactionDistance(const DataGame& d) { return d.MaxBaseSpeed * std::max(1.0f, d.SpeedUp) * kReactionSeconds; }

// The tag checks run first and do not depend on the trap lists. The second half needs both
// ListTrap and HumanAmount, and the search through the draws comes last because it reads the whole
// table.
void ValidateTuning(const DataGame& d, ContentErrors& errors) {
    // Ranges are the reader's (each stated in its message); what is checked here is how fields fit
    // together, and only between fields that were taken.
    const int forms = static_cast<int>(EnumCount<TypeHuman>());
    auto refused = [&](const char* field) { return errors.Refused(kTuning, field); };
    // Tags: one per form / trap kind, by value, distinct, and none shadowing a fixed tag.
    if (!refused("TagHuman") && static_cast<int>(d.TagHuman.size()) != forms)
        errors.Add(kTuning, "TagHuman", std::to_string(d.TagHuman.size()) + " tags",
                   "must list one tag per hero form (" + Num(forms) + ", ordered by form value 0 to " + Num(forms - 1) + ")");
    if (!refused("TagTrap") && static_cast<int>(d.TagTrap.size()) != kTrapKinds)
        errors.Add(kTuning, "TagTrap", std::to_string(d.TagTrap.size()) + " tags",
                   "must list one tag per trap kind (6, ordered by trap value 0 to 5)");
    // Shared by both checkTags calls below, which is how a tag used in TagHuman and again in
    // TagTrap is caught.
    std::set<std::string> seen;
    auto checkTags = [&](const std::vector<std::string>& tags, const char* field, auto nameOf, std::size_t count) {
        for (std::size_t i = 0; i < tags.size(); ++i) {
            const std::string& tag = tags[i];
            if (tag.empty()) {
                errors.Add(kTuning, Index(field, i), "\"\"", "must not be empty");
                continue;
            }
            // Entries past count have no enum value to be named after, so the ending is not
            // checked for them and nameOf is never asked about them; the wrong list length is a
            // fault of its own.
            if (i < count && !EndsWith(tag, nameOf(static_cast<int>(i))))
                errors.Add(kTuning, Index(field, i), tag,
                           "must end with " + nameOf(static_cast<int>(i)) + ": the tag at index " + std::to_string(i) +
                               " marks value " + std::to_string(i));
            // A fixed tag is not put into seen, so each use of it is reported as fixed and not as
            // a repeat.
            if (FixedTags().count(tag))
                errors.Add(kTuning, Index(field, i), tag, "must not be one of the fixed tags");
            else if (!seen.insert(tag).second)
                errors.Add(kTuning, Index(field, i), tag, "must be used once across TagHuman and TagTrap");
        }
    };
    checkTags(d.TagHuman, "TagHuman", FormName, static_cast<std::size_t>(forms));
    checkTags(d.TagTrap, "TagTrap", TrapName, static_cast<std::size_t>(kTrapKinds));
    // Compared only when TagHuman has its full length; with a shorter or longer list that length
    // is the fault to mend first.
    if (!refused("HumanAmount") && d.HumanAmount > static_cast<int>(d.TagHuman.size()) &&
        d.TagHuman.size() == static_cast<std::size_t>(forms))
        errors.Add(kTuning, "HumanAmount", Num(d.HumanAmount), "must not exceed the TagHuman tags");

    // Which forms pass which trap: a list or a hero count already refused is not checked further.
    if (refused("ListTrap") || refused("HumanAmount")) return;
    if (static_cast<int>(d.ListTrap.size()) != kTrapKinds)
        errors.Add(kTuning, "ListTrap", std::to_string(d.ListTrap.size()) + " lists",
                   "must hold one list per trap kind (6, by trap value; entry 0 is never used)");
    for (int kind = 1; kind < std::min<int>(kTrapKinds, static_cast<int>(d.ListTrap.size())); ++kind) {
        const std::vector<int>& passing = d.ListTrap[static_cast<std::size_t>(kind)];
        const std::string field = Index("ListTrap", static_cast<std::size_t>(kind));
        // An empty list gets this one fault; CheckLayoutDraws passes over it for that reason.
        if (passing.empty()) {
            errors.Add(kTuning, field, "[]", "must list at least one form that passes " + TrapName(kind));
            continue;
        }
        for (std::size_t i = 0; i < passing.size(); ++i) {
            const int form = passing[i];
            // Form 0 is never offered, and HumanAmount is the first value past the end: with
            // HumanAmount 6, forms 1 to 5 pass while 0 and 6 are reported. WayPast is asked only
            // about forms inside that range, so an entry gets one fault at most.
            if (form < 1 || form >= d.HumanAmount)
                errors.Add(kTuning, Index(field, i), Num(form),
                           "must be a hero form offered on the track (1 to HumanAmount - 1 = " + Num(d.HumanAmount - 1) + ")");
            else if (!WayPast(static_cast<TypeTrap>(kind), static_cast<TypeHuman>(form)))
                errors.Add(kTuning, Index(field, i), Num(form),
                           FormName(form) + " has no way past " + TrapName(kind) + ": list only forms that cross it");
        }
    }
    // Form 1 is the first candidate, so with HumanAmount below 2 there would be nobody to draw and
    // every trap kind with a list would be reported as a dead end.
    if (d.ListTrap.size() == static_cast<std::size_t>(kTrapKinds) && d.HumanAmount >= 2) CheckLayoutDraws(d, errors);
}

void ValidateSegments(const SegmentCatalog& catalog, const DataGame& d, ContentErrors& errors) {
    // Written as a negated comparison so that NaN is reported too; a test for 0 or less would let
    // it through.
    if (!(catalog.track.halfWidth > 0))
        errors.Add(kSegments, "track.halfWidth", Num(catalog.track.halfWidth), "must be above 0");
    // Extra colours are accepted; only a list too short for the offered forms is a fault.
    if (static_cast<int>(catalog.heroColors.size()) < d.HumanAmount)
        errors.Add(kSegments, "heroColors", std::to_string(catalog.heroColors.size()) + " colours",
                   "must give every hero form a colour (HumanAmount = " + Num(d.HumanAmount) + ")");
    // The 1 and 2 are numbers of runners; they decide which shared slot list applies and how many
    // slots are wanted.
    CheckList(catalog.ListMapTrap1, "ListMapTrap1", 1, catalog, d, errors);
    CheckList(catalog.ListMapTrap2, "ListMapTrap2", 2, catalog, d, errors);
}

void ValidateLevelTracks(const LevelList& levels, const SegmentCatalog& catalog, ContentErrors& errors) {
    auto group = [&](const std::vector<LevelSceneData>& list, const char* key) {
        for (std::size_t i = 0; i < list.size(); ++i) {
            const LevelSceneData& level = list[i];
            // Any number of runners other than 2 is measured against the one-runner list.
            const bool duel = level.numberPlayer == 2;
            const std::size_t available = duel ? catalog.ListMapTrap2.size() : catalog.ListMapTrap1.size();
            // Since no template repeats within a level, 8 templates allow a numberTrap of 8 but
            // not 9.
            if (level.numberTrap > static_cast<int>(available))
                errors.Add(kLevels, Index(key, i) + ".numberTrap", Num(level.numberTrap),
                           "must not exceed the " + std::to_string(available) + " templates of " +
                               (duel ? "ListMapTrap2" : "ListMapTrap1") + " (each is used once a level)");
        }
    };
    group(levels.bonus, "bonus");
    group(levels.tutorial, "tutorial");
    group(levels.normal, "normal");
}

ContentErrors ValidateDataFolder(const std::string& dir) {
    ContentErrors errors;
    // The content itself is not kept; the caller gets only the faults, and an empty result means
    // the load recorded none.
    LoadGameContent(dir, errors);
    return errors;
}

}  // namespace vexaroo
