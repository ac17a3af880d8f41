/*
 * Mirrors the advert network's current full-screen advert onto the cover each frame. LateUpdate
 * polls the network, Cover switches the input block and the time hold when that state changes, and
 * the texts are rewritten only when the advert or the whole second differs. The close button
 * merely asks the network to close; the cover goes at a later poll.
 */
#include "services/ads/advert_screen.hpp"

#include <cmath>
#include <string>

#include "engine/core/object.hpp"
#include "engine/core/world.hpp"
#include "engine/input/input.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/text.hpp"
#include "foundation/time_scale_askers.hpp"
#include "services/ads/sim_ad_network.hpp"

namespace vexaroo {

SimAdNetwork* AdvertScreen::Network() {
    if (SimAdNetwork* n = network.Get()) return n;
    return SimAdNetwork::Instance();
}

void AdvertScreen::Awake() {
    if (engine::Button* close = btnClose.Get())
        close->onClick.AddListener([self = handleAs<AdvertScreen>()] {
            if (AdvertScreen* screen = self.Get())
                if (SimAdNetwork* net = screen->Network()) net->Close();
        });
}

void AdvertScreen::Cover(bool on) {
    // Acts only on a change, so each request for the time scale is matched by one release.
    if (on == covering_) return;
    covering_ = on;
    world().input().SetCovered(on);
    // A hold of its own: a pause, a slow-down or a lost network asking meanwhile stay as they are.
    if (on)
        world().time().RequestTimeScale(time_scale::kAdvert, 0);
    else
        world().time().ReleaseTimeScale(time_scale::kAdvert);
}

void AdvertScreen::OnDisable() { Cover(false); }

void AdvertScreen::LateUpdate() {
    SimAdNetwork* net = Network();
    const SimShowingAd* ad = net ? net->showing() : nullptr;
    // Comes before the panel check, so input and time are held even when no panel is set.
    Cover(ad != nullptr);
    engine::GameObject* cover = panel.Get();
    if (!cover) return;
    if (!ad) {
        if (cover->activeSelf()) cover->SetActive(false);
        shownAd_ = 0;
        return;
    }
    if (!cover->activeSelf()) cover->SetActive(true);
    if (ad->id != shownAd_) {
        shownAd_ = ad->id;
        // No countdown shows -1, so the new advert's time is written even if it equals the last
        // one's.
        shownSeconds_ = -1;
        if (engine::Text* title = txtTitle.Get())
            title->text = "AD: " + std::string(SimAdKindName(ad->kind)) +
                          (ad->placement.empty() ? std::string() : " (" + ad->placement + ")");
    }
    // Rounding up shows 3 while 2.1 seconds remain.
    const int seconds = static_cast<int>(std::ceil(ad->timeLeft()));
    if (seconds != shownSeconds_) {
        shownSeconds_ = seconds;
        if (engine::Text* left = txtTimeLeft.Get()) left->text = std::to_string(seconds);
    }
}

}  // namespace vexaroo
