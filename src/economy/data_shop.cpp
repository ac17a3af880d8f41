/*
 * Turns the shop and wheel JSON documents into shared economy tables, and answers item lookups and
 * wheel draws on them. Both documents are parsed before either is checked, so the faults of both
 * land in one list. ReadEconomyData then checks the shop first, because the wheel's prizes and the
 * reward track are looked up in the finished shop lists. The readers keep going after a fault so
 * that one load reports as many as it can. The tables are handed out only when the whole fault
 * list is empty; otherwise the caller gets the faults and their messages with null tables.
 */
#include "economy/data_shop.hpp"

#include <algorithm>
#include <filesystem>
#include <optional>
#include <set>

#include <nlohmann/json.hpp>

#include "economy/ui/data_reward_end_game.hpp"
#include "engine/core/random.hpp"
#include "foundation/enum_names.hpp"
#include "foundation/json_fields.hpp"

namespace vexaroo {

// A type outside the four kinds falls through the switch to the skins list, so callers get a valid
// reference for any value.
const std::vector<DataShop>& DataShopSkin::List(TypeEquipment type) const {
    switch (type) {
        case TypeEquipment::SKIN: return listDataShopSkins;
        case TypeEquipment::PET: return listDataShopPets;
        case TypeEquipment::HAT: return listDataShopHats;
        case TypeEquipment::SKILL: return listDataShopSkills;
    }
    return listDataShopSkins;
}

// A linear scan that compares ids, not positions, so the order of the file does not matter. The
// pointer aims into the list itself and goes stale if that vector is changed or destroyed. Null
// means that the kind has no such item, which is how the loader detects prizes that name nothing
// in the shop.
const DataShop* DataShopSkin::Find(TypeEquipment type, int id) const {
    for (const DataShop& item : List(type))
        if (item.idSkin == id) return &item;
    return nullptr;
}

// The bound is the length of the list itself. In a wheel that passed loading this equals kSlots,
// because ReadWheel refuses any other length.
int DataLuckyWheel::GetIdLuckyWheel() const {
    return engine::Random::Range(0, static_cast<int>(ListDataRewrds.size()));
}

namespace {

using nlohmann::json;
// Fits in a 32-bit int, whose maximum is 2,147,483,647, so the narrowing cast in Faults::Int loses
// nothing for limits up to this one.
constexpr long long kMaxAmount = 1'000'000'000;
// Also the first, coarse limit for the ids of every shop list; ValidItemId then narrows it by
// kind. Raising it means changing the text in IdRule too.
constexpr int kMaxSkillId = 63;
constexpr int kMaxVideos = 100;

// The faults of one file, in the shared reader's wording; the rules are the economy's own.
class Faults {
public:
    Faults(std::string_view file, DataFaults& out) : read_(std::string(file), out) {}

    // The single way into the fault list for the checks here. It returns void, which lets callers
    // write "return f.Add(...)" to report and leave in one statement.
    void Add(const std::string& field, std::string_view value, std::string_view rule) {
        read_.Fault(field, std::string(value), rule);
    }
    static std::string Shown(const json& v) { return ShownValue(v); }
    // A whole number in [min, max]; false (with a fault) otherwise.
    bool Int(const json& obj, const std::string& at, const char* key, long long min, long long max, int& out,
             std::string_view rule) {
        // The member is required: absence is a fault, so callers with an optional member test
        // contains() first. The target is written only on success, so a refused value leaves the
        // caller's default in place.
        auto it = obj.find(key);
        // A field of the document itself has no path in front of it.
        const std::string field = at.empty() ? std::string(key) : at + "." + key;
        if (it == obj.end()) return Add(field, "missing", rule), false;
        // A number written with a fraction, even 3.0, is a float to the JSON library and is
        // refused here rather than rounded.
        if (!it->is_number_integer()) return Add(field, Shown(*it), rule), false;
        // Compared as long long before narrowing, so 4294967297 is refused instead of wrapping to
        // 1. An unsigned value too large for long long turns negative, and the minimum of 0 or 1
        // that the callers pass refuses that as well.
        const auto v = it->get<long long>();
        if (v < min || v > max) return Add(field, Shown(*it), rule), false;
        out = static_cast<int>(v);
        return true;
    }
    // The root object, or null (with a fault) when the document is not one.
    const json* Root(const std::optional<json>& root) {
        if (!root) return nullptr;  // the reader has said why
        if (!root->is_object()) return Add("(file)", Shown(*root), "must be one JSON object"), nullptr;
        return &*root;
    }
    // Readers compare this before and after a pass to learn whether the pass added a fault.
    std::size_t count() { return read_.faults().size(); }

private:
    JsonFields read_;
};

// Checks only what the kind adds to the range test already made. The pet and skill cases have no
// lower bound of their own, so the id must already be known to be 0 or more, as it is after
// Faults::Int.
bool ValidItemId(TypeEquipment type, int id) {
    switch (type) {
        case TypeEquipment::SKIN: return IsDefined(static_cast<Skin>(id));
        case TypeEquipment::PET: return id < static_cast<int>(EnumCount<TypePet>());
        case TypeEquipment::HAT: return IsDefined(static_cast<TypeHat>(id));
        case TypeEquipment::SKILL: return id <= kMaxSkillId;
    }
    return false;
}

// Used for both the range fault and the ValidItemId fault, so a bad id reads the same whichever
// check refuses it. The ranges are plain text and must be kept in step with the enums and
// kMaxSkillId by hand.
const char* IdRule(TypeEquipment type) {
    switch (type) {
        case TypeEquipment::SKIN: return "must be a hero form's number (0 to 15)";
        case TypeEquipment::PET: return "must be a pet's number (0 to 5)";
        case TypeEquipment::HAT: return "must be a hat's number (0 to 17)";
        case TypeEquipment::SKILL: return "must be a skill's number (0 to 63)";
    }
    return "";
}

// Reads one kind's list. An absent or empty list is a fault; inside the list a bad item is
// reported and reading moves on to the next one.
void ReadShopList(const json& root, const char* key, TypeEquipment type, std::vector<DataShop>& out, Faults& f) {
    auto list = root.find(key);
    if (list == root.end()) return f.Add(key, "missing", "must list the shop's items of this kind");
    if (!list->is_array() || list->empty())
        return f.Add(key, Faults::Shown(*list), "must be a list of at least one item");
    // Ids seen so far in this list only: the same number may appear under another kind, where it
    // means another item.
    std::set<int> ids;
    for (std::size_t i = 0; i < list->size(); ++i) {
        const json& e = (*list)[i];
        const std::string at = std::string(key) + "[" + std::to_string(i) + "]";
        if (!e.is_object()) {
            f.Add(at, Faults::Shown(e), "an item is an object with idSkin, typeUnlock, prices and levelUnlock");
            continue;
        }
        DataShop item;
        // The two steps yield at most one fault per id. For a hat, 64 fails the range here, while
        // 40 passes it and is then refused by ValidItemId. Only a valid id enters the set, so a
        // bad id listed twice is reported as bad both times, not as a duplicate.
        if (f.Int(e, at, "idSkin", 0, kMaxSkillId, item.idSkin, IdRule(type))) {
            if (!ValidItemId(type, item.idSkin)) f.Add(at + ".idSkin", std::to_string(item.idSkin), IdRule(type));
            else if (!ids.insert(item.idSkin).second)
                f.Add(at + ".idSkin", std::to_string(item.idSkin), "is listed twice; each item once");
        }
        auto flags = e.find("typeUnlock");
        const std::string flagsAt = at + ".typeUnlock";
        if (flags == e.end() || !flags->is_array() || flags->empty()) {
            f.Add(flagsAt, flags == e.end() ? "missing" : Faults::Shown(*flags),
                  "must list one or more of SPIN, COIN, VIDEO (how the item is unlocked)");
        } else {
            for (const json& flag : *flags) {
                // A non-string entry must not reach get<std::string>(), which would throw; it
                // becomes an empty optional and is reported like an unknown name.
                auto value = flag.is_string() ? EnumFromName<TypeUnlockSkin>(flag.get<std::string>())
                                              : std::optional<TypeUnlockSkin>{};
                // NONE is a real member name, so it parses, but it would add no way to unlock the
                // item. The accepted flags are OR-ed together, so repeating one changes nothing.
                if (!value || *value == TypeUnlockSkin::NONE)
                    f.Add(flagsAt, Faults::Shown(flag), "each entry must be SPIN, COIN or VIDEO");
                else
                    item.typeUnlock |= *value;
            }
        }
        // A price or a video count only matters with its flag, but it must never be a zero that pays.
        const bool coin = item.Has(TypeUnlockSkin::COIN);
        const bool video = item.Has(TypeUnlockSkin::VIDEO);
        // Both counts must be present whatever the flags. An item with only SPIN may say 0 here,
        // while one with COIN needs at least 1. If typeUnlock was refused outright, no flag is set
        // and the minimum stays 0, which avoids a second, misleading fault.
        f.Int(e, at, "numberCoinUnlock", coin ? 1 : 0, kMaxAmount, item.numberCoinUnlock,
              coin ? "must be a price of 1 coin or more" : "must be a whole number of 0 or more");
        f.Int(e, at, "numberVideoUnlock", video ? 1 : 0, kMaxVideos, item.numberVideoUnlock,
              video ? "must be 1 to 100 videos" : "must be 0 to 100 videos");
        if (e.contains("levelUnlock"))
            f.Int(e, at, "levelUnlock", 0, kMaxAmount, item.levelUnlock, "must be a whole number of 0 or more");
        // Kept even when a member was refused. The fault already stops the shop from being handed
        // out, and the entry keeps the list from looking empty to the skill 0 check.
        out.push_back(item);
    }
}

// The table is optional: without it no colours are set and no fault is raised. Entries are checked
// one by one, so a bad name does not hide a bad colour further on.
void ReadColours(const json& root, DataTextureSkin& skins, Faults& f) {
    auto dict = root.find("dictColorSkin");
    if (dict == root.end()) return;
    if (!dict->is_object()) return f.Add("dictColorSkin", Faults::Shown(*dict), "must map skin names to [r, g, b]");
    for (auto it = dict->begin(); it != dict->end(); ++it) {
        const std::string at = "dictColorSkin." + it.key();
        auto skin = EnumFromName<Skin>(it.key());
        if (!skin) {
            f.Add(at, Faults::Shown(*it), "names no skin (a hero form such as Hulk or Bat_Man)");
            continue;
        }
        const json& c = *it;
        bool ok = c.is_array() && c.size() == 3;
        // Testing ok in the loop condition stops at the first bad component, and is_number() comes
        // before get<double>(), which would throw on a string. An array of the wrong length is
        // never indexed.
        for (std::size_t i = 0; ok && i < 3; ++i)
            ok = c[i].is_number() && c[i].get<double>() >= 0 && c[i].get<double>() <= 1;
        if (!ok) {
            f.Add(at, Faults::Shown(c), "must be [r, g, b], each from 0 to 1");
            continue;
        }
        // Alpha is fixed at 1, fully opaque; the file gives only the three colour parts.
        skins.dictColorSkin[*skin] = {c[0].get<float>(), c[1].get<float>(), c[2].get<float>(), 1.0f};
    }
}

// An item prize (track entry) must name a shop item: otherwise it would unlock something no screen shows.
void CheckPrize(const RewardEndGame& r, const std::string& at, const DataShopSkin& shop, Faults& f) {
    if (!shop.Find(r.Type, r.Id))
        f.Add(at + ".Id", std::to_string(r.Id),
              "names no item of the shop's " + std::string(EnumName(r.Type)) + " list");
}

// A null shop means its lists could not be relied on. The wheel's own shape and ranges are still
// checked, but item ids are not looked up.
void ReadWheel(const json& root, const DataShopSkin* shop, DataLuckyWheel& wheel, Faults& f) {
    f.Int(root, "", "NumberSpinDaily", 0, 100, wheel.NumberSpinDaily,
          "must be 0 to 100 video spins a day");
    auto slots = root.find("ListDataRewrds");
    // The count must match exactly because a slot's position in the list stands for its angle on
    // the wheel.
    if (slots == root.end() || !slots->is_array() || slots->size() != DataLuckyWheel::kSlots) {
        f.Add("ListDataRewrds", slots == root.end() ? "missing" : Faults::Shown(*slots),
              "must list exactly 8 slots, in the order of their angles");
    } else {
        for (std::size_t i = 0; i < slots->size(); ++i) {
            const json& e = (*slots)[i];
            const std::string at = "ListDataRewrds[" + std::to_string(i) + "]";
            if (!e.is_object()) {
                f.Add(at, Faults::Shown(e), "a slot is an object with Type, IdType, Amount, NumberCoinReplace");
                continue;
            }
            DataRewardLuckyWheel slot;
            auto type = e.find("Type");
            auto kind = type != e.end() && type->is_string() ? EnumFromName<TypeGift>(type->get<std::string>())
                                                             : std::optional<TypeGift>{};
            // TypeGift has further members, so a name that parses is not enough: only these four
            // are accepted as wheel prizes.
            if (!kind || (*kind != TypeGift::GOLD && *kind != TypeGift::HAT && *kind != TypeGift::SKIN &&
                          *kind != TypeGift::PET)) {
                f.Add(at + ".Type", type == e.end() ? "missing" : Faults::Shown(*type),
                      "must be GOLD, HAT, SKIN or PET (other kinds pay nothing)");
                wheel.ListDataRewrds.push_back(slot);
                continue;
            }
            slot.Type = *kind;
            // Gold needs an Amount; the item fields may be left out, but are range-checked if
            // given. The item branch is the reverse: the id and the replacement coins are required
            // and Amount is optional.
            if (slot.Type == TypeGift::GOLD) {
                f.Int(e, at, "Amount", 1, kMaxAmount, slot.Amount, "must pay 1 coin or more");
                if (e.contains("IdType")) f.Int(e, at, "IdType", 0, kMaxAmount, slot.IdType, "must be 0 or more");
                if (e.contains("NumberCoinReplace"))
                    f.Int(e, at, "NumberCoinReplace", 0, kMaxAmount, slot.NumberCoinReplace, "must be 0 or more");
            } else {
                const TypeEquipment equipment = slot.Type == TypeGift::HAT    ? TypeEquipment::HAT
                                                : slot.Type == TypeGift::SKIN ? TypeEquipment::SKIN
                                                                              : TypeEquipment::PET;
                // The order of the conditions matters: the lookup runs only after the id was read
                // and only with a shop to search, so a missing id does not also raise a "names no
                // item" fault for the default id 0.
                if (f.Int(e, at, "IdType", 0, kMaxAmount, slot.IdType, "must be an item id of 0 or more") && shop &&
                    !shop->Find(equipment, slot.IdType))
                    f.Add(at + ".IdType", std::to_string(slot.IdType),
                          "names no item of the shop's " + std::string(EnumName(equipment)) + " list");
                f.Int(e, at, "NumberCoinReplace", 1, kMaxAmount, slot.NumberCoinReplace,
                      "must pay 1 coin or more when the item is already owned");
                if (e.contains("Amount")) f.Int(e, at, "Amount", 0, kMaxAmount, slot.Amount, "must be 0 or more");
            }
            wheel.ListDataRewrds.push_back(slot);
        }
    }
    auto frees = root.find("ListDataReceiveFrees");
    // The free-reward track may be absent, which leaves the list empty.
    if (frees == root.end()) return;
    if (!frees->is_array()) return f.Add("ListDataReceiveFrees", Faults::Shown(*frees), "must be a list of prizes");
    for (std::size_t i = 0; i < frees->size(); ++i) {
        const json& e = (*frees)[i];
        const std::string at = "ListDataReceiveFrees[" + std::to_string(i) + "]";
        if (!e.is_object()) {
            f.Add(at, Faults::Shown(e), "a prize is an object with Type, Id, NumberWin, NumberCoinReplace");
            continue;
        }
        RewardEndGame r;
        auto type = e.find("Type");
        // These prizes use the equipment kinds, not the wheel's gift kinds: SKILL is allowed here
        // and GOLD is not.
        auto kind = type != e.end() && type->is_string() ? EnumFromName<TypeEquipment>(type->get<std::string>())
                                                         : std::optional<TypeEquipment>{};
        if (!kind) {
            f.Add(at + ".Type", type == e.end() ? "missing" : Faults::Shown(*type), "must be SKIN, PET, HAT or SKILL");
            continue;
        }
        r.Type = *kind;
        // The result is kept so that the remaining members are checked as well before the shop
        // lookup, which needs a good id.
        const bool id = f.Int(e, at, "Id", 0, kMaxAmount, r.Id, "must be an item id of 0 or more");
        f.Int(e, at, "NumberWin", 1, DataLuckyWheel::kTrackSpins, r.NumberWin,
              "must be a spin count from 1 to 20 (the track's length)");
        f.Int(e, at, "NumberCoinReplace", 0, kMaxAmount, r.NumberCoinReplace, "must be 0 or more");
        if (id && shop) CheckPrize(r, at, *shop, f);
        wheel.ListDataReceiveFrees.push_back(r);
    }
}

}  // namespace

namespace {

// Takes the result by value with any parse faults already in it, adds its own and returns it.
EconomyDataLoad ReadEconomyData(const std::optional<json>& shopRoot, std::string_view shopLabel,
                                const std::optional<json>& wheelRoot, std::string_view wheelLabel,
                                const DataRewardEndGame* track, EconomyDataLoad out) {
    auto shop = std::make_shared<DataShopSkin>();
    auto skins = std::make_shared<DataTextureSkin>();
    auto wheel = std::make_shared<DataLuckyWheel>();
    Faults shopFaults(shopLabel, out.faults);
    bool shopRead = false;
    if (const json* root = shopFaults.Root(shopRoot)) {
        // The list may already hold faults from a wheel document that failed to parse. If it held
        // 1 and still holds 1 after the shop is read, the shop is good and the reward track can be
        // checked against it.
        const std::size_t before = shopFaults.count();
        ReadShopList(*root, "listDataShopSkins", TypeEquipment::SKIN, shop->listDataShopSkins, shopFaults);
        ReadShopList(*root, "listDataShopPets", TypeEquipment::PET, shop->listDataShopPets, shopFaults);
        ReadShopList(*root, "listDataShopHats", TypeEquipment::HAT, shop->listDataShopHats, shopFaults);
        ReadShopList(*root, "listDataShopSkills", TypeEquipment::SKILL, shop->listDataShopSkills, shopFaults);
        // Skipped for an empty list, which ReadShopList has already reported, so one cause gives
        // one fault.
        if (!shop->listDataShopSkills.empty() && !shop->Find(TypeEquipment::SKILL, 0))
            shopFaults.Add("listDataShopSkills", "(no idSkin 0)", "must hold skill 0, which every player owns");
        ReadColours(*root, *skins, shopFaults);
        shopRead = shopFaults.count() == before;
    }
    Faults wheelFaults(wheelLabel, out.faults);
    // Passing null after a faulty shop keeps one broken shop item from causing a false "names no
    // item" fault for each prize that refers to it.
    if (const json* root = wheelFaults.Root(wheelRoot)) ReadWheel(*root, shopRead ? shop.get() : nullptr, *wheel, wheelFaults);
    // Track faults carry the track's own file name, since that is where the designer must look.
    if (track && shopRead) {
        Faults trackFaults(kRewardsEndGameFile, out.faults);
        for (std::size_t i = 0; i < track->Datas.size(); ++i)
            CheckPrize(track->Datas[i], "Datas[" + std::to_string(i) + "]", *shop, trackFaults);
    }
    // All or nothing: a single fault in any document withholds all three tables.
    if (out.faults.empty()) {  // a document the reader refused counts too
        out.shop = std::move(shop);
        out.skins = std::move(skins);
        out.wheel = std::move(wheel);
    }
    out.errors = out.faults.Messages();
    return out;
}

}  // namespace

// Works on texts already in memory; the labels only name the documents in faults.
EconomyDataLoad ParseEconomyData(std::string_view shopJson, std::string_view shopLabel, std::string_view wheelJson,
                                 std::string_view wheelLabel, const DataRewardEndGame* track) {
    EconomyDataLoad out;
    const std::optional<json> shop = ParseJsonDocument(shopJson, shopLabel, out.faults);
    const std::optional<json> wheel = ParseJsonDocument(wheelJson, wheelLabel, out.faults);
    return ReadEconomyData(shop, shopLabel, wheel, wheelLabel, track, std::move(out));
}

// The full path doubles as the label, so a fault shows which data directory was read.
EconomyDataLoad LoadEconomyData(const std::string& dataDir, const DataRewardEndGame* track) {
    const std::filesystem::path dir(dataDir);
    const std::string shopPath = (dir / kShopFile).string();
    const std::string wheelPath = (dir / kLuckyWheelFile).string();
    EconomyDataLoad out;
    const std::optional<json> shop = ReadJsonFile(shopPath, shopPath, out.faults);
    const std::optional<json> wheel = ReadJsonFile(wheelPath, wheelPath, out.faults);
    return ReadEconomyData(shop, shopPath, wheel, wheelPath, track, std::move(out));
}

}  // namespace vexaroo
