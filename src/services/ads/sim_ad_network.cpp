/*
 * Each advert kind has a slot in units_ holding its load under way, when that load is due and the
 * id of its filled advert. Update() polls the slots, and a due load goes through FinishLoad(),
 * which draws the fill and raises the answer. Showing moves the ready id out of the slot into
 * showing_, which Update() then ages until Finish() clears it. Every outcome leaves through
 * Raise(), which posts to the world, so callers must read return values or state now and expect
 * events later. Ids for adverts, load requests and banner views share one counter starting at 1,
 * which leaves 0 free to mean none.
 */
#include "services/ads/sim_ad_network.hpp"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/core/world.hpp"
#include "engine/net/network.hpp"

namespace vexaroo {

// There is no default case, so a compiler can warn when a new enumerator is left out; a value
// outside the enum reaches the throw.
std::string_view SimAdEventTypeName(SimAdEventType type) {
    switch (type) {
        case SimAdEventType::InitCompleted: return "init_completed";
        case SimAdEventType::Loaded: return "loaded";
        case SimAdEventType::LoadFailed: return "load_failed";
        case SimAdEventType::AvailabilityChanged: return "availability_changed";
        case SimAdEventType::Opened: return "opened";
        case SimAdEventType::Rewarded: return "rewarded";
        case SimAdEventType::Ended: return "ended";
        case SimAdEventType::Closed: return "closed";
        case SimAdEventType::ShowFailed: return "show_failed";
        case SimAdEventType::Impression: return "impression";
        case SimAdEventType::Paid: return "paid";
    }
    throw std::out_of_range("argument-out-of-range");
}

namespace {
// Enough app-open requests to read a launch's story; older ones are dropped.
constexpr std::size_t kKeptAppOpenRequests = 16;
}  // namespace

// The seed is read here once, so a seed set later has no effect until Reseed() is called.
void SimAdNetwork::OnAwake() { Reseed(); }

// Puts every stream back to its start, so the draws after it repeat from the first one. Kind 0
// uses the seed as it is; the others add a multiple that may wrap, which is well defined for
// unsigned values.
void SimAdNetwork::Reseed() {
    // Kinds get streams of their own, so one kind's requests never shift another's draws.
    for (std::size_t i = 0; i < kSimAdKindCount; ++i)
        draws_[i].seed(settings.seed + static_cast<std::uint32_t>(i) * 0x9E3779B9u);
}

// Unscaled time is the clock for all due times here; mixing in scaled time would break the
// comparisons in Update().
double SimAdNetwork::Now() const { return world().time().unscaledTime(); }

// ---- Listeners ---------------------------------------------------------------------------------------

int SimAdNetwork::Subscribe(Listener listener) {
    const int token = nextToken_++;
    // During a dispatch the list is being walked: newcomers wait until it is done.
    (dispatching_ > 0 ? joining_ : listeners_).push_back({token, std::move(listener), true});
    return token;
}

// Entries are only marked inactive at first, because erasing during a dispatch would shift the
// indexes Dispatch() is walking. A listener removed mid-event is therefore skipped from that
// moment, and Dispatch() erases it at the end. An unknown token changes nothing.
void SimAdNetwork::Unsubscribe(int token) {
    for (auto* list : {&listeners_, &joining_})
        for (auto& entry : *list)
            if (entry.token == token) entry.active = false;
    if (dispatching_ == 0)
        std::erase_if(listeners_, [](const ListenerEntry& e) { return !e.active; });
}

// The posted task holds a handle rather than this pointer, so an event still queued when the
// network is gone is dropped. The event is owned by the task, so the caller's copy need not
// outlive the call.
void SimAdNetwork::Raise(SimAdEvent event) {
    world().Post([self = handleAs<SimAdNetwork>(), event = std::move(event)] {
        if (SimAdNetwork* network = self.Get()) network->Dispatch(event);
    });
}

void SimAdNetwork::Raise(SimAdKind kind, SimAdEventType type, std::uint64_t id, std::string_view placement,
                         std::string error) {
    SimAdEvent event;
    event.kind = kind;
    event.type = type;
    event.adId = id;
    event.placement = placement;
    event.error = std::move(error);
    Raise(std::move(event));
}

void SimAdNetwork::Dispatch(const SimAdEvent& event) {
    ++dispatching_;
    // listeners_ neither grows nor shrinks while dispatching_ is above 0, so the count holds and
    // the std::function being run is never moved under its own call.
    const std::size_t count = listeners_.size();
    for (std::size_t i = 0; i < count; ++i)
        if (listeners_[i].active) listeners_[i].listener(event);
    // Only the outermost dispatch tidies up; an inner one would otherwise change the list its
    // caller is still walking.
    if (--dispatching_ > 0) return;
    std::erase_if(listeners_, [](const ListenerEntry& e) { return !e.active; });
    // A listener that joined and left within the same dispatch is already inactive here and is
    // never added.
    for (auto& entry : joining_)
        if (entry.active) listeners_.push_back(std::move(entry));
    joining_.clear();
}

// ---- Loading -----------------------------------------------------------------------------------------

void SimAdNetwork::StartLoad(SimAdKind kind, bool supersede) {
    UnitState& unit = units_[Index(kind)];
    ++unit.loadRequests;
    // A joined request keeps the first due time: with a 0.5 s load asked for at 10.0 and again at
    // 10.3, the single answer is still due at 10.5. With supersede, the new id and due time
    // overwrite the old ones, and the replaced request is never answered.
    if (unit.loading && !supersede) return;  // the load under way answers this request too
    unit.loading = true;
    unit.request = NextId();
    unit.due = Now() + std::max(0.0f, settings.unit(kind).loadSeconds);
}

bool SimAdNetwork::DrawFill(SimAdKind kind) {
    UnitState& unit = units_[Index(kind)];
    ++unit.draws;
    // 24 bits of the generator: a value in [0, 1), so fill 1 always fills and fill 0 never does.
    const double draw = static_cast<double>(draws_[Index(kind)]() >> 8) * (1.0 / 16777216.0);
    // The comparison is strict. A raw value of 0x40000000 shifts down to 4194304, which gives a
    // draw of 0.25: that fills at a fill of 0.3 but not at 0.25.
    return draw < settings.unit(kind).fill;
}

void SimAdNetwork::FinishLoad(SimAdKind kind) {
    UnitState& unit = units_[Index(kind)];
    // This must be cleared before the retry below, since StartLoad() without supersede returns
    // early while loading is set. The id is copied for the same reason: a retry replaces
    // unit.request.
    unit.loading = false;
    const std::uint64_t id = unit.request;
    // The draw is made whatever the network, so going offline does not shift later fills.
    const bool filled = DrawFill(kind);
    const bool online = world().network().reachability() != engine::Reachability::NotReachable;

    // For this kind the request id is the view's id, so a mismatch means the answer belongs to a
    // view no longer held. The check also guards the use of view_ further down.
    if (kind == SimAdKind::CollapsibleBanner && (!view_ || view_->id != id)) return;  // view destroyed

    // Being offline takes precedence in the reason, whatever the draw said. A failure leaves
    // unit.ready alone, so an app-open advert held from an earlier load stays showable.
    if (!online || !filled) {
        Raise(kind, SimAdEventType::LoadFailed, id, {}, online ? "no fill" : "no network");
        // The mediation retries rewarded videos on its own.
        if (kind == SimAdKind::RewardedVideo) StartLoad(kind, false);
        return;
    }
    // Set before the events are posted, so a listener told of the fill can normally show the
    // advert straight away.
    unit.ready = id;
    switch (kind) {
        case SimAdKind::RewardedVideo: {
            SimAdEvent event;
            event.kind = kind;
            event.type = SimAdEventType::AvailabilityChanged;
            event.adId = id;
            event.available = true;
            Raise(std::move(event));
            break;
        }
        case SimAdKind::Banner: {
            Raise(kind, SimAdEventType::Loaded, id);
            SimAdEvent event;
            event.kind = kind;
            event.type = SimAdEventType::Impression;
            event.adId = id;
            event.impression = MakeImpression(kind, "", id);
            Raise(std::move(event));
            break;
        }
        case SimAdKind::CollapsibleBanner: {
            view_->loaded = true;
            Raise(kind, SimAdEventType::Loaded, id);
            SimAdEvent paid;
            paid.kind = kind;
            paid.type = SimAdEventType::Paid;
            paid.adId = id;
            // Rounding rather than truncating keeps floating-point error from losing a micro-unit:
            // 0.0005 dollars becomes 500. Unset revenue is reported as 0.
            paid.valueMicros = std::llround(settings.unit(kind).revenue.value_or(0.0) * 1e6);
            paid.currency = "USD";
            Raise(std::move(paid));
            break;
        }
        default: Raise(kind, SimAdEventType::Loaded, id); break;
    }
}

// The started event has no advert behind it, so its id is 0. The first rewarded video load begins
// here; later ones follow from a failed load or from a show.
void SimAdNetwork::InitMediation(std::string_view appKey, std::vector<std::string> adUnits) {
    setup_.appKey = appKey;
    setup_.adUnits = std::move(adUnits);
    setup_.started = true;
    Raise(SimAdKind::RewardedVideo, SimAdEventType::InitCompleted, 0);
    StartLoad(SimAdKind::RewardedVideo, false);
}

void SimAdNetwork::InitBannerNetwork() {
    bannerNetworkStarted_ = true;
    Raise(SimAdKind::AppOpen, SimAdEventType::InitCompleted, 0);
}

void SimAdNetwork::LoadInterstitial() {
    // An advert already held answers the request, so it is counted but no load starts and no event
    // is raised.
    if (IsInterstitialReady()) {
        ++units_[Index(SimAdKind::Interstitial)].loadRequests;
        return;
    }
    StartLoad(SimAdKind::Interstitial, false);
}

void SimAdNetwork::LoadBanner() {
    bannerDisplayed_ = true;
    // Dropping the old banner makes bannerLoaded() false until the new load fills, and a failed
    // load leaves it false.
    units_[Index(SimAdKind::Banner)].ready = 0;
    StartLoad(SimAdKind::Banner, false);
}

std::uint64_t SimAdNetwork::CreateBannerView(std::string_view adUnitId) {
    // The previous view goes first so that its pending load is cancelled along with it. Later
    // calls carrying the old id then match nothing and are ignored.
    if (view_) DestroyBannerView(view_->id);
    view_ = SimBannerView{NextId(), std::string(adUnitId), {}, false, true};
    return view_->id;
}

void SimAdNetwork::LoadBannerView(std::uint64_t view, std::vector<std::pair<std::string, std::string>> extras) {
    if (!view_ || view_->id != view) return;
    view_->extras = std::move(extras);
    view_->loaded = false;
    // This sets the slot directly instead of using StartLoad(), which would give the request an id
    // of its own, while FinishLoad() needs the view's id. Loading the same view again restarts the
    // wait: calls at 5.0 and 5.3 with a 0.5 s load give one answer, due at 5.8.
    UnitState& unit = units_[Index(SimAdKind::CollapsibleBanner)];
    unit.loading = true;
    unit.request = view;
    unit.ready = 0;
    unit.due = Now() + std::max(0.0f, settings.collapsibleBanner.loadSeconds);
    ++unit.loadRequests;
}

// Cancelling a load this way makes no fill draw and raises no event. Events posted earlier for the
// view can still arrive after it is gone.
void SimAdNetwork::DestroyBannerView(std::uint64_t view) {
    if (!view_ || view_->id != view) return;
    view_.reset();
    UnitState& unit = units_[Index(SimAdKind::CollapsibleBanner)];
    unit.loading = false;
    unit.ready = 0;
}

void SimAdNetwork::ShowBannerView(std::uint64_t view) {
    if (view_ && view_->id == view) view_->visible = true;
}

void SimAdNetwork::HideBannerView(std::uint64_t view) {
    if (view_ && view_->id == view) view_->visible = false;
}

std::uint64_t SimAdNetwork::LoadAppOpen(std::string_view adUnitId) {
    appOpenUnits_.emplace_back(adUnitId);
    if (appOpenUnits_.size() > kKeptAppOpenRequests) appOpenUnits_.erase(appOpenUnits_.begin());
    // Superseding ensures the id returned below belongs to this call and not to an earlier load.
    // An advert already held stays ready until the new load fills and replaces it.
    StartLoad(SimAdKind::AppOpen, true);
    return units_[Index(SimAdKind::AppOpen)].request;
}

std::uint64_t SimAdNetwork::ShowAppOpen(std::uint64_t ad) {
    // The zero test is needed because an empty slot also holds 0, so asking for advert 0 would
    // otherwise match it.
    if (ad == 0 || ready(SimAdKind::AppOpen) != ad) {
        Raise(SimAdKind::AppOpen, SimAdEventType::ShowFailed, ad, {}, "the advert is not loaded");
        return 0;
    }
    return ShowFullScreen(SimAdKind::AppOpen, {});
}

// Affects only an advert that is loaded and waiting. One on screen has already left the slot, and
// a load under way carries on.
void SimAdNetwork::DestroyAppOpen(std::uint64_t ad) {
    UnitState& unit = units_[Index(SimAdKind::AppOpen)];
    if (ad != 0 && unit.ready == ad) unit.ready = 0;
}

void SimAdNetwork::InitInGame(std::string_view /*cameraName*/) {
    // A repeated call must not push the next impression back, so the timer is set only once, one
    // full interval ahead.
    if (inGameStarted_) return;
    inGameStarted_ = true;
    nextInGameImpression_ = Now() + settings.inGameImpressionSeconds;
}

// ---- Showing -----------------------------------------------------------------------------------------

std::uint64_t SimAdNetwork::ShowRewardedVideo(std::string_view placement) {
    return ShowFullScreen(SimAdKind::RewardedVideo, placement);
}

std::uint64_t SimAdNetwork::ShowInterstitial(std::string_view placement) {
    return ShowFullScreen(SimAdKind::Interstitial, placement);
}

ImpressionData SimAdNetwork::MakeImpression(SimAdKind kind, std::string_view placement, std::uint64_t id) const {
    const SimAdUnitSettings& unit = settings.unit(kind);
    ImpressionData data;
    data.adNetwork = unit.adNetwork;
    data.adUnit = SimAdKindName(kind);
    data.instanceName = unit.instanceName;
    data.placement = placement;
    data.country = settings.country;
    data.revenue = unit.revenue;
    // The id makes the value distinct for each advert: advert 7 gives "sim-cpm-7".
    data.encryptedCPM = "sim-cpm-" + std::to_string(id);
    return data;
}

// The shared path for all full-screen kinds. A refusal leaves the slot untouched, so an advert
// turned away because another is showing can still be shown later.
std::uint64_t SimAdNetwork::ShowFullScreen(SimAdKind kind, std::string_view placement) {
    UnitState& unit = units_[Index(kind)];
    if (showing_ || unit.ready == 0) {
        Raise(kind, SimAdEventType::ShowFailed, 0, placement,
              showing_ ? "another advert is showing" : "no advert is loaded");
        return 0;
    }
    // Taking the id empties the slot, so one load allows one showing.
    const std::uint64_t id = std::exchange(unit.ready, 0);
    const SimAdUnitSettings& s = settings.unit(kind);
    SimShowingAd ad;
    ad.id = id;
    ad.kind = kind;
    ad.placement = placement;
    ad.showSeconds = std::max(0.0f, s.showSeconds);
    // The cap at the show time keeps the reward reachable when the advert closes by itself. With a
    // 3 s video, a setting of -1 gives 3, 2 gives 2, and 10 is cut to 3.
    ad.earnAt = settings.rewardEarnedAfter < 0 ? ad.showSeconds : std::min(settings.rewardEarnedAfter, ad.showSeconds);
    showing_ = std::move(ad);

    Raise(kind, SimAdEventType::Opened, id, placement);
    SimAdEvent impression;
    impression.kind = kind;
    impression.type = SimAdEventType::Impression;
    impression.adId = id;
    impression.placement = placement;
    impression.impression = MakeImpression(kind, placement, id);
    Raise(std::move(impression));
    if (kind == SimAdKind::AppOpen) {
        SimAdEvent paid;
        paid.kind = kind;
        paid.type = SimAdEventType::Paid;
        paid.adId = id;
        paid.valueMicros = std::llround(s.revenue.value_or(0.0) * 1e6);
        paid.currency = "USD";
        Raise(std::move(paid));
    }
    if (kind == SimAdKind::RewardedVideo) {
        SimAdEvent gone;
        gone.kind = kind;
        gone.type = SimAdEventType::AvailabilityChanged;
        gone.adId = id;
        gone.available = false;
        Raise(std::move(gone));
        // The slot was emptied above, so the next video starts loading while this one plays.
        StartLoad(kind, false);
    }
    return id;
}

// Called every frame, so the earned flag is what limits the reports to a single occasion.
// AfterClose and Never raise nothing here, but the flag is still set, and Finish() reads it.
void SimAdNetwork::Earn(SimShowingAd& ad) {
    if (ad.kind != SimAdKind::RewardedVideo || ad.earned || ad.elapsed < ad.earnAt) return;
    ad.earned = true;
    const int reports = settings.rewardReport == SimRewardReport::WhenEarned ? 1
                        : settings.rewardReport == SimRewardReport::Twice    ? 2
                                                                             : 0;
    for (int i = 0; i < reports; ++i) Raise(ad.kind, SimAdEventType::Rewarded, ad.id, ad.placement);
}

bool SimAdNetwork::Close() {
    if (!showing_) return false;
    // elapsed moves only in Update(), so this matters for an advert closed before its first
    // Update() with earnAt at 0. A video closed at 1.5 s of a required 3 earns nothing.
    Earn(*showing_);
    Finish();
    return true;
}

// Needs showing_ to be set; both callers check it. The advert is moved out and the slot cleared
// first, so the events describe a screen that is already free.
void SimAdNetwork::Finish() {
    const SimShowingAd ad = std::move(*showing_);
    showing_.reset();
    if (ad.kind == SimAdKind::RewardedVideo) Raise(ad.kind, SimAdEventType::Ended, ad.id, ad.placement);
    Raise(ad.kind, SimAdEventType::Closed, ad.id, ad.placement);
    if (ad.earned && settings.rewardReport == SimRewardReport::AfterClose)
        Raise(ad.kind, SimAdEventType::Rewarded, ad.id, ad.placement);
}

void SimAdNetwork::Update() {
    const double now = Now();
    // Each kind finishes at most one load per call, so even a rewarded retry with no load time
    // waits for the next Update().
    for (std::size_t i = 0; i < kSimAdKindCount; ++i)
        if (units_[i].loading && now >= units_[i].due) FinishLoad(static_cast<SimAdKind>(i));

    if (showing_) {
        showing_->elapsed += world().time().unscaledDeltaTime();
        // Earning comes before finishing, so a video that reaches its full length in this frame is
        // rewarded before it is closed.
        Earn(*showing_);
        if (settings.closeByItself && showing_->elapsed >= showing_->showSeconds) Finish();
    }

    if (inGameStarted_ && settings.inGameImpressionSeconds > 0 && now >= nextInGameImpression_) {
        // Counted from now and not from the missed due time, so a long stall yields one impression
        // instead of a burst.
        nextInGameImpression_ = now + settings.inGameImpressionSeconds;
        SimAdEvent event;
        event.kind = SimAdKind::InGame;
        event.type = SimAdEventType::Impression;
        event.adId = NextId();
        event.placement = "in_game_billboard";
        event.impression = MakeImpression(SimAdKind::InGame, event.placement, event.adId);
        Raise(std::move(event));
    }
}

}  // namespace vexaroo
