/*
 * Turns requests for adverts into calls on the mediation component and reports what came of them.
 * A reward request picks the kind of advert, wraps the caller's callback in a numbered ticket and
 * passes it through the listener slots to the show call, which checks loading first. The object
 * must have woken to be registered, and Init must have found the mediation before an advert can
 * show; until then requests are refused. The listener slots are shared by all requests, so each
 * registration replaces the last.
 */
#include "services/ads/ad_manager.hpp"

#include <exception>
#include <memory>
#include <stdexcept>
#include <utility>

#include "engine/core/log.hpp"
#include "engine/core/object.hpp"
#include "engine/core/world.hpp"
#include "engine/net/network.hpp"
#include "game/trace.hpp"
#include "services/ads/ad_trace.hpp"
#include "services/ads/reward_ticket.hpp"
#include "services/ads/sdk_manager.hpp"
#include "services/analytics.hpp"

namespace vexaroo {
namespace {
engine::Handle<AdManager>& Live() {
    static engine::Handle<AdManager> live;
    return live;
}
}  // namespace

AdManager* AdManager::Instance() { return Live().Get(); }

AdManager::~AdManager() { Unregister(); }

void AdManager::Awake() {
    if (AdManager* live = Instance(); live && live != this) {
        engine::Log::Info("ads: a second advertising object was created; it removes itself");
        // Leaves before registering, so registered_ stays false and the duplicate's teardown
        // touches neither the live handle nor the registry entry.
        world().Destroy(gameObject());
        return;
    }
    Live() = handleAs<AdManager>();
    SdkManager::Instance().RegisterService(ServiceType::ADVERTISEMENT, this);
    registered_ = true;
    world().DontDestroyOnLoad(gameObject());
}

void AdManager::OnDestroy() {
    // Only the live facade clears the handle; a duplicate being destroyed must not unseat it.
    if (Live().Get() == this) Live().Reset();
    Unregister();
}

// Reached from both OnDestroy and the destructor; the flag lets whichever runs first do the work
// and makes the second call do nothing.
void AdManager::Unregister() {
    if (!registered_) return;
    registered_ = false;
    SdkManager::Instance().UnregisterService(ServiceType::ADVERTISEMENT, this);
}

void AdManager::Init() {
    engine::Transform* child = transform().FindChild(0);
    Component* owner = nullptr;
    IMediationManager* found = nullptr;
    // The first component that implements IMediationManager wins, in component order; later ones
    // are ignored.
    if (child)
        for (const auto& c : child->gameObject().components())
            if (auto* m = dynamic_cast<IMediationManager*>(c.get())) {
                owner = c.get();
                found = m;
                break;
            }
    if (!found) {
        engine::Log::Error("ads: no mediation controller on the advertising object's first child");
        return;
    }
    // The interface pointer cannot tell whether its object still exists, so the owning component's
    // handle is kept beside it and Mediation() consults that before giving the pointer out.
    mediationOwner_ = owner->handle();
    mediation_ = found;
    mediation_->Init();
}

IMediationManager* AdManager::Mediation() const { return mediationOwner_ ? mediation_ : nullptr; }

// Counts rewarded videos only; a loaded interstitial does not make it true.
bool AdManager::IsReady() {
    IMediationManager* m = Mediation();
    return m && m->IsLoadRewardedAd();
}

RewardAdStatus AdManager::ShowAdsReward(AdRewardAction OnRewarded, std::string _placement, bool isAutoLog) {
    // Taken before any check, so a refused request uses up a number too and every traced answer
    // has its own.
    const std::uint64_t number = nextTicket_++;
    auto answer = [&](RewardAdStatus status) {
        Trace::Event("reward_ad",
                     {{"placement", _placement}, {"status", RewardAdStatusName(status)}, {"ticket", number}});
        return status;
    };

    // Checked before the mediation, so an offline request answers NoInternet even when an advert
    // is already loaded.
    if (world().network().reachability() == engine::Reachability::NotReachable) {
        if (isAutoLog) {
            Analytics::LogEventByName(Analytics::kMonetizeRewardNoInternet);
            Analytics::LogEventByName(Analytics::kMonetizeInterstitialNoInternet);
        }
        return answer(RewardAdStatus::NoInternet);
    }
    IMediationManager* mediation = Mediation();
    // Only logged: with no mediation IsReady() is false, and the branch below answers
    // NoVideoNoInterstitialReward.
    if (!mediation) engine::Log::Error("ads: a reward was asked for before the advertising stack started");

    RewardAdStatus status;
    int kind;
    bool watchVideo;
    if (IsReady()) {
        status = RewardAdStatus::ShowVideoReward;
        kind = AdEnums::VIDEO_REWARD;
        watchVideo = true;
    } else {
        if (isAutoLog) Analytics::LogEventByName(Analytics::kMonetizeNoReward);
        if (!mediation || !mediation->IsLoadInterstitial()) {
            if (isAutoLog) {
                Analytics::LogEventByName(Analytics::kMonetizeNoInterstitial);
                Analytics::LogEventByName(Analytics::kMonetizeNoRewardNoInterstitial);
            }
            return answer(RewardAdStatus::NoVideoNoInterstitialReward);
        }
        mediation->SetBackupInter();
        status = RewardAdStatus::ShowInterstitialReward;
        kind = AdEnums::INTERSTITIAL;
        watchVideo = false;
    }

    // The listener is a copyable function object, so the ticket is held by shared pointer: all
    // copies redeem the same ticket, and it lives as long as the last of them.
    auto ticket = std::make_shared<RewardTicket>(number, _placement, std::move(OnRewarded), watchVideo);
    AdRewardAction reward = [ticket](int amount) { ticket->Redeem(amount); };
    // Goes through the registered service when there is one and falls back to this facade
    // otherwise. The three empty listeners also clear whatever an earlier request left in those
    // slots.
    IAdsManager* service = SdkManager::Instance().AdsManager();
    (service ? service : this)->ShowInterstitial(_placement, kind, {}, {}, {}, std::move(reward));
    return answer(status);
}

void AdManager::RegisterInterstitialListener(AdAction onOpened, AdAction onClosed_, AdAction onLeavingApplication_,
                                             AdRewardAction onGetReward_) {
    onOpening = std::move(onOpened);
    onClosed = std::move(onClosed_);
    onLeavingApplication = std::move(onLeavingApplication_);
    onGetReward = std::move(onGetReward_);
}

bool AdManager::ShowInterstitial(std::string_view _placement, int id, AdAction onOpened, AdAction onClosed_,
                                 AdAction onLeavingApplication_, AdRewardAction onGetReward_) {
    IAdsManager* service = SdkManager::Instance().AdsManager();
    (service ? service : this)
        ->RegisterInterstitialListener(std::move(onOpened), std::move(onClosed_), std::move(onLeavingApplication_),
                                       std::move(onGetReward_));
    // The listeners must be in their slots before this call, and the reward slot may be emptied
    // only after it.
    const bool shown = ShowInterstitial(_placement, id);
    // The mediation bound the reward listener to the advert it just showed (if it showed one); no
    // other advert may pay it.
    if (AdManager* facade = dynamic_cast<AdManager*>(service ? service : this)) facade->onGetReward = nullptr;
    return shown;
}

// More than a query: NO_AD calls onClosed and counts as loaded, and a missing advert starts
// loading while the answer is still false, so a later request may find it ready. Without a
// mediation both advert kinds answer false and nothing is loaded.
bool AdManager::IsInterstitialLoaded(int id) {
    IMediationManager* m = Mediation();
    switch (id) {
        case AdEnums::NO_AD:
            if (onClosed) onClosed();
            return true;
        case AdEnums::INTERSTITIAL:
            if (!m) return false;
            if (m->IsLoadInterstitial()) return true;
            m->LoadInterstitial();
            return false;
        case AdEnums::VIDEO_REWARD:
            if (!m) return false;
            if (m->IsLoadRewardedAd()) return true;
            m->LoadRewardedAd();
            return false;
        default: return false;
    }
}

bool AdManager::ShowInterstitial(std::string_view _placement, int id) {
    if (!IsInterstitialLoaded(id)) {
        // Unknown ids are refused as well, but only the two real advert kinds leave a trace.
        if (id == AdEnums::INTERSTITIAL || id == AdEnums::VIDEO_REWARD)
            TraceAd(id == AdEnums::INTERSTITIAL ? "interstitial" : "rewarded_video", _placement, "failed",
                    "not_ready");
        return false;
    }
    // Mediation() needs no null test here: for both advert kinds the loaded check above returns
    // true only when there is one.
    switch (id) {
        case AdEnums::INTERSTITIAL: Mediation()->ShowInterstitial(_placement); break;
        case AdEnums::VIDEO_REWARD: Mediation()->ShowRewardedAd(_placement); break;
        default: break;  // NO_AD: nothing to show
    }
    return true;
}

bool AdManager::ShowBanner(int /*bannerId*/) {
    try {
        IMediationManager* m = Mediation();
        // Thrown to reach the handler below, so a missing stack and a standard exception from the
        // mediation's own banner call both end as a log line and false.
        if (!m) throw std::runtime_error("the advertising stack is not started");
        return m->ShowBanner();
    } catch (const std::exception& e) {
        engine::Log::Info(std::string("ads: banner show failed: ") + e.what());
        return false;
    }
}

// Answers true even with no mediation, as then there is no banner to hide.
bool AdManager::HideBanner(int /*bannerId*/) {
    if (IMediationManager* m = Mediation()) m->HideBanner();
    return true;
}

void AdManager::LoadInterstitial(int /*adsId*/, bool /*isRefresh*/) {
    throw std::logic_error("AdManager::LoadInterstitial: not implemented");
}

bool AdManager::OnBack() { throw std::logic_error("AdManager::OnBack: not implemented"); }

}  // namespace vexaroo
