/*
 * Obtains the list of promoted games and deals them at random to the panel's slots. Start uses the
 * list that an earlier panel left in Shared, or else asks the server; when that is not possible or
 * the answer is bad, FallBack tries the stored answer and then the default text. Parse publishes a
 * readable list in Shared and calls FillSlots. Update deals again from the same list at a fixed
 * interval, without another request.
 */
#include "services/promo/more_game_panel.hpp"

#include <algorithm>

#include "engine/core/log.hpp"
#include "engine/core/object.hpp"
#include "engine/core/world.hpp"
#include "engine/net/network.hpp"
#include "engine/prefs/pref_store.hpp"
#include "game/trace.hpp"
#include "services/promo/app_info_item.hpp"
#include "services/promo/promo_fetch.hpp"
#include "services/promo/promo_settings.hpp"

namespace vexaroo {
namespace {
// One list for all panels, created at first use. It stays until ResetRun empties it, after which
// the next panel to start fetches anew.
std::optional<AppPromotion>& Shared() {
    static std::optional<AppPromotion> data;
    return data;
}
}  // namespace

const std::optional<AppPromotion>& MoreGamePanel::data() { return Shared(); }
void MoreGamePanel::ResetRun() { Shared().reset(); }

std::string MoreGamePanel::RequestAddress() const {
    const std::string server = settings ? settings->serverAddress : std::string();
    return ResolvePromoAddress(server, "/api/cross_promotion?PackageName=" + std::string(AppInfoItem::package_name) +
                                           "&Platform=0");
}

bool MoreGamePanel::IntenetAvaiable() const {
    // The cast is there only to reach world() from a const method; nothing is changed through it.
    return const_cast<MoreGamePanel*>(this)->world().network().reachability() != engine::Reachability::NotReachable;
}

std::string MoreGamePanel::BrivoPromoJsonCache() const {
    const std::string fallback = settings ? settings->PromoteDefault : std::string();
    return const_cast<MoreGamePanel*>(this)->world().prefs().GetString(BrivoPromoJsonCacheKey, fallback);
}

void MoreGamePanel::SetBrivoPromoJsonCache(const std::string& text) {
    world().prefs().SetString(BrivoPromoJsonCacheKey, text);
    world().prefs().Save();
}

float MoreGamePanel::timeToLoadPromo() const {
    const float t = settings ? settings->timeToLoadPromo : kDefaultTimeToLoadPromo;
    // Zero or a negative interval would make the deadline already due in every frame, and Update
    // would reshuffle without pause.
    return t > 0 ? t : kDefaultTimeToLoadPromo;
}

void MoreGamePanel::Start() {
    type = TypeMoreGamePanel::EndGame_SceneLevel;
    // Slots stay hidden until FillSlots gives them a game, so with two games and three slots the
    // third never shows an empty frame.
    for (auto& slot : listGames)
        if (AppInfoItem* s = slot.Get()) s->gameObject().SetActive(false);
    if (settings && settings->timeToLoadPromo <= 0)
        engine::Log::Error("promo: timeToLoadPromo must be above 0; reshuffling every " +
                           std::to_string(kDefaultTimeToLoadPromo) + " s");
    // Set ahead of the early returns below, so that reshuffling works wherever the list comes
    // from.
    nextShuffle_ = world().time().unscaledTime() + timeToLoadPromo();

    if (Shared()) {
        FillSlots();
        return;
    }
    const bool hasServer = settings && !settings->serverAddress.empty();
    if (!IntenetAvaiable() || !hasServer) {
        // A missing server is the reason reported even when the device is offline too.
        FallBack(hasServer ? "offline" : "no_server");
        return;
    }
    const std::string address = RequestAddress();
    Trace::Event("promo", {{"step", "request"}, {"address", address}});
    FetchPromo(world(), address, [self = handleAs<MoreGamePanel>()](engine::HttpResponse r) {
        MoreGamePanel* panel = self.Get();
        if (!panel || Shared()) return;  // gone, or another panel got the list meanwhile
        if (!r.ok()) {
            panel->FallBack(r.error.empty() ? "status " + std::to_string(r.status) : r.error);
            return;
        }
        // This first parse only judges the answer. Parse reads the same text again to log its
        // problems and publish the list.
        const PromotionParse parse = ParsePromotion(r.body);
        if (!parse.promotion || !parse.promotion->hasApp) {
            // Never let a broken answer replace a good cache.
            panel->FallBack("bad_answer");
            return;
        }
        panel->SetBrivoPromoJsonCache(r.body);
        panel->Parse(r.body, "server");
    });
}

void MoreGamePanel::FallBack(std::string_view why) {
    Trace::Event("promo", {{"step", "fallback"}, {"why", why}});
    // Read with an empty default, unlike BrivoPromoJsonCache, so that the designer's text is not
    // traced as coming from the cache. If neither text can be parsed, Shared stays empty and no
    // slot is filled.
    const std::string cached = world().prefs().GetString(BrivoPromoJsonCacheKey, "");
    if (!cached.empty() && Parse(cached, "cache")) return;
    if (settings && !settings->PromoteDefault.empty()) Parse(settings->PromoteDefault, "default");
}

bool MoreGamePanel::Parse(const std::string& text, std::string_view source) {
    if (text.empty()) return false;
    PromotionParse parse = ParsePromotion(text);
    // Problems alone do not fail the parse: they are logged and counted as dropped, and the list
    // is still used. Shared is left untouched when there is no promotion at all.
    for (const std::string& problem : parse.problems) engine::Log::Error("promo: " + problem);
    if (!parse.promotion) return false;
    Shared() = std::move(parse.promotion);
    Trace::Event("promo", {{"step", "parsed"},
                           {"source", source},
                           {"games", Shared()->App.size()},
                           {"dropped", parse.problems.size()}});
    FillSlots();
    return true;
}

void MoreGamePanel::FillSlots() {
    if (!Shared() || Shared()->App.empty()) return;
    // A copy, because dealing removes games from it and the shared list must stay whole for the
    // next shuffle.
    std::vector<PromotionConfig> games = Shared()->App;
    // Runs from the back so that erasing does not shift entries still to be checked. With three
    // games i takes 2, 1 and 0, and the test before the decrement stops it without wrapping below
    // zero.
    for (std::size_t i = games.size(); i-- > 0;) {
        const auto& installed = settings ? settings->installedPackages : std::vector<std::string>{};
        if (std::find(installed.begin(), installed.end(), games[i].PackageName) != installed.end())
            games.erase(games.begin() + static_cast<std::ptrdiff_t>(i));
    }
    nlohmann::json filled = nlohmann::json::array();
    for (auto& handle : listGames) {
        if (games.empty()) break;
        AppInfoItem* slot = handle.Get();
        if (!slot) continue;
        // The break above keeps size() - 1 from wrapping. Five games and three slots draw from 0
        // to 4, then 0 to 3, then 0 to 2, so no list entry is dealt twice in one fill.
        std::uniform_int_distribution<std::size_t> pick(0, games.size() - 1);
        const std::size_t index = pick(draws_);
        const PromotionConfig game = games[index];
        games.erase(games.begin() + static_cast<std::ptrdiff_t>(index));
        // Activated first, because the load inside LoadInfo does nothing for an inactive slot.
        // Should enabling start a load of the slot's previous game, LoadInfo makes it stale.
        slot->gameObject().SetActive(true);
        slot->LoadInfo(game, type);
        filled.push_back(game.PackageName);
    }
    Trace::Event("promo", {{"step", "fill"}, {"panel", gameObject().name()}, {"games", filled}});
}

void MoreGamePanel::Update() {
    const double now = world().time().unscaledTime();
    if (now < nextShuffle_) return;
    // Counted from now and not from the missed deadline, so a long pause causes one reshuffle
    // instead of a burst: due at 30 but noticed at 47, an interval of 30 gives 77. An inactive
    // panel moves its deadline without dealing.
    nextShuffle_ = now + timeToLoadPromo();
    if (gameObject().activeInHierarchy()) FillSlots();
}

}  // namespace vexaroo
