#include "content/autopilot.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

#include "economy/profile.hpp"
#include "economy/ui/force_bar.hpp"
#include "economy/ui/item_chest.hpp"
#include "economy/ui/popup_chest_key.hpp"
#include "economy/ui/ui_controller.hpp"
#include "economy/ui/popup_rate_game.hpp"
#include "economy/ui/tap_controll.hpp"
#include "economy/ui/popup_reward_end_game.hpp"
#include "economy/ui/ui_lose.hpp"
#include "economy/ui/ui_main_lobby.hpp"
#include "economy/ui/ui_win.hpp"
#include "engine/core/object.hpp"
#include "engine/core/world.hpp"
#include "engine/input/input.hpp"
#include "engine/input/scripted_input.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/rect_transform.hpp"
#include "game/data_game.hpp"
#include "game/game_controller.hpp"
#include "game/game_fsm.hpp"
#include "game/game_manager.hpp"
#include "game/trace.hpp"
#include "runners/character_controll.hpp"
#include "runners/tags.hpp"
#include "services/ads/popup_dialog_canvas.hpp"
#include "services/ads/sim_ad_network.hpp"
#include "track/map_controll.hpp"

namespace vexaroo {
namespace {
// Where the steering finger rests, in screen pixels (lower middle of the screen, clear of buttons).
constexpr float kFingerX = 540.0f;
constexpr float kFingerY = 300.0f;
// How far the finger moves for one drag, in one frame: a quick swipe. It sets the drift speed (pixels
// x SpeedTouch per second): 8 units a second with the shipped tuning.
constexpr float kDragPixels = 40.0f;
// Farther than this from the chosen spot, a hand with a long swipe uses it.
constexpr float kFarSwipeFrom = 1.2f;
// Close enough to the chosen pickup: lift the finger.
constexpr float kArriveTolerance = 0.15f;
// A chosen spot never lies off the track, however far the hand is off.
constexpr float kAimLimit = 3.6f;
// Frames from a tap asked for to the button taking it (finger down, then up).
constexpr float kTapLatencyFrames = 2.0f;
// Hazards (and slow-down pads): how far ahead a player looks for one, how wide they lie (half, as their triggers are), the
// runner's half width, and how far beside a hazard's middle a dodge aims.
constexpr float kHazardLookAhead = 45.0f;
constexpr float kHazardHalfWidth = 0.8f;
constexpr float kWindHalfWidth = 1.5f;
constexpr float kRunnerHalfWidth = 0.5f;
constexpr float kDodgeClearance = 2.4f;
// A pad nearer than this cannot be reached by a swipe any more.
constexpr float kPadTooClose = 6.0f;
// Closer than this to its pickup's slot the runner is taking it (and hides it itself): no second look.
constexpr float kStillBeforePickup = 3.0f;
}  // namespace

AutopilotHand AutopilotHand::Typical() {
    AutopilotHand h;
    // A glance at the icons and a thumb that starts to move: about half a second, rarely under 0.25 s.
    h.reactionSeconds = 0.45f;
    h.reactionSpread = 0.12f;
    // A drag stops within about a third of a unit of where the thumb meant: well inside a pickup, but
    // two slots apart it sometimes clips the wrong one.
    h.aimNoise = 0.35f;
    // Thumb mashing on a phone: five to seven and a half taps a second, depending on the player.
    // A pickup two slots away gets a long swipe (twice and a half the short one's drift), then a short one.
    h.farSwipePixels = 100.0f;
    h.tapRateMin = 5.0f;
    h.tapRateMax = 7.5f;
    // The needle is watched for a moment, then the tap lands within a tenth of a second of the centre
    // most of the time.
    h.barLookSeconds = 0.35f;
    h.barSpread = 0.07f;
    // A banana, a puddle, the wind or a slow-down pad in the lane is seen and steered round most of the
    // time, but not always: a thumb busy with the next pickups, or a late look, runs into one now and then.
    h.dodgeChance = 0.7f;
    // A speed-up pad a lane or two away is worth a swipe half the time.
    h.padChance = 0.5f;
    return h;
}

void Autopilot::Start() { rng_.seed(seed); }

float Autopilot::Normal(float mean, float spread) {
    if (spread <= 0) return mean;
    return std::normal_distribution<float>(mean, spread)(rng_);
}

void Autopilot::NewRun() {
    if (hand.tapRateMax > 0)
        tapsPerSecond = std::uniform_real_distribution<float>(hand.tapRateMin, std::max(hand.tapRateMin, hand.tapRateMax))(rng_);
    barSeen_ = false;
    needleKnown_ = false;
}

void Autopilot::OnDisable() { ReleaseFinger(); }

bool Autopilot::TapButton(engine::Button& button) {
    auto* rect = button.gameObject().GetComponent<engine::RectTransform>();
    if (!rect || !input) return false;
    input->Tap(rect->ComputeRect().center());
    ++taps_;
    // A tap takes two frames (down, up); wait a little more before looking again.
    busyUntilFrame_ = world().time().frameCount() + 4;
    return true;
}

void Autopilot::Update() {
    clock_ += world().time().unscaledDeltaTime();
    if (!input || world().time().frameCount() < busyUntilFrame_) return;
    GameManager* gm = GameManager::Instance();
    GameController* level = gm ? gm->CurrentLevelManager() : nullptr;
    if (!gm || !gm->uiController || !level) return;

    const int state = gm->GameStateController().GetCurrentState();
    if (state != lastState_ && state == static_cast<int>(GameState::END_GAME)) ++results_;
    // A race the bot won ends without the end-of-level state: its lose screen opens during the race.
    const UiLose* lose = gm->uiController->uiLose.Get();
    const bool raceLost = state == static_cast<int>(GameState::IN_GAME) && lose && lose->IsShow();
    if (raceLost && !raceLostSeen_) ++results_;
    raceLostSeen_ = raceLost;
    if (state != lastState_ && state == static_cast<int>(GameState::IN_GAME)) NewRun();
    lastState_ = state;
    // A full-screen advert covers everything: a player waits for it with the thumb off the screen.
    if (!adNetwork_ && !adNetworkSought_) {
        adNetworkSought_ = true;
        if (SimAdNetwork* found = SimAdNetwork::Instance()) adNetwork_ = found->handleAs<SimAdNetwork>();
    }
    if (const SimAdNetwork* net = adNetwork_.Get(); net && net->showing()) {
        ReleaseFinger();
        return;
    }
    if (state == static_cast<int>(GameState::IN_GAME)) {
        lobbyTime_ = 0;
        if (Box()) return;
        // A two-runner race the bot won opens the lose screen while the game is still in the race.
        if (HandleScreens()) {
            ReleaseFinger();
            return;
        }
        Race(*level);
        return;
    }
    ReleaseFinger();
    chosenFor_ = nullptr;
    if (HandleScreens()) return;
    UiMainLobby* lobby = gm->uiController->uiMainLobby.Get();
    if (lobby && lobby->IsShow()) {
        lobbyTime_ += world().time().unscaledDeltaTime();
        engine::Button* play = lobby->PlayButton();
        if (lobbyTime_ >= lobbyWait && play && play->gameObject().activeInHierarchy()) {
            lobbyTime_ = 0;
            TapButton(*play);
        }
        return;
    }
    lobbyTime_ = 0;
}

// ---- The duel -------------------------------------------------------------------------------------

bool Autopilot::Box() {
    UiController& ui = *GameManager::Instance()->uiController;
    TapControll* tap = ui.tapControll.Get();
    engine::Button* button = tap ? tap->btnTap.Get() : nullptr;
    if (!button || !button->gameObject().activeInHierarchy()) {
        sinceTap_ = 0;
        return false;
    }
    ReleaseFinger();
    if (ForceBar* bar = ui.forceBar.Get(); bar && bar->isMove && bar->gameObject().activeInHierarchy()) {
        StopBar(*bar, *button);
        return true;
    }
    sinceTap_ += world().time().unscaledDeltaTime();
    if (sinceTap_ >= 1.0f / tapsPerSecond) {
        // Carry the remainder: frames do not divide a tap's interval, and dropping it would tap slower
        // than the rate asked for (every 9th frame is under 7 a second).
        sinceTap_ -= 1.0f / tapsPerSecond;
        if (auto* rect = button->gameObject().GetComponent<engine::RectTransform>()) {
            input->Tap(rect->ComputeRect().center());
            ++taps_;
        }
    }
    return true;
}

// The needle sweeps end to end; a player aims the tap at its pass through the centre. Its x relative to
// its speed says how many frames it is from the centre (negative before, positive after); the tap goes
// in when that reaches the hand's drawn error, less the frame the tap takes to land.
void Autopilot::StopBar(ForceBar& bar, engine::Button& button) {
    const float x = bar.GetPositonHand();
    if (!barSeen_) {
        barSeen_ = true;
        barSeenAt_ = clock_;
        barErrorFrames_ = Normal(0.0f, hand.barSpread) * 60.0f;
        needleKnown_ = false;
        needleComing_ = false;
    }
    const float dx = x - needleX_;
    const bool known = needleKnown_;
    needleX_ = x;
    needleKnown_ = true;
    if (!known || clock_ - barSeenAt_ < hand.barLookSeconds || dx == 0.0f) return;
    const float framesFromCentre = x / dx;
    // A needle moving away from the centre (the bar starts near an end, heading out) is not what the
    // player waits for: only a pass through the centre, once seen coming, is.
    if (framesFromCentre < 0)
        needleComing_ = true;
    else if (!needleComing_)
        return;
    // Far from the centre the estimate is poor and a player is still waiting.
    if (framesFromCentre < -30.0f) return;
    if (framesFromCentre + kTapLatencyFrames < barErrorFrames_) return;
    auto* rect = button.gameObject().GetComponent<engine::RectTransform>();
    if (!rect) return;
    input->Tap(rect->ComputeRect().center());
    ++taps_;
    ++finishes_;
    lastStopForce_ = 1.0f - std::fabs(x + dx * kTapLatencyFrames) / std::fabs(bar.MaxPosition);
    busyUntilFrame_ = world().time().frameCount() + 4;
    barSeen_ = false;
}

// ---- Around the race ------------------------------------------------------------------------------

bool Autopilot::HandleScreens() {
    GameManager* gm = GameManager::Instance();
    UiController& ui = *gm->uiController;
    auto tapIfShown = [this](engine::Button* button) {
        return button && button->gameObject().activeInHierarchy() && button->interactable && TapButton(*button);
    };
    // Popups first: they sit over the end screens. The message dialog ("No Video!") over everything.
    if (PopupDialogCanvas* dialog = PopupDialogCanvas::Instance(); dialog && dialog->IsShow())
        return tapIfShown(dialog->btnClose.Get());
    if (PopupRewardEndGame* reward = ui.popupRewardEndGame.Get(); reward && reward->IsShow())
        return tapIfShown(reward->btnClaim.Get()) || tapIfShown(reward->btnClose.Get());
    // The chests: every key is spent, one video tried for more (with bonus videos on), then done or close.
    if (PopupChestKey* chests = ui.popupChestKey.Get(); chests && chests->IsShow()) {
        if (gm->profile().GetKey() > 0)
            for (const auto& cell : chests->listChest)
                if (ItemChest* chest = cell.Get(); chest && tapIfShown(chest->btnChest.Get())) return true;
        if (bonusVideo && !chestVideoTried_ && tapIfShown(chests->btnVideo.Get())) {
            chestVideoTried_ = true;
            return true;
        }
        return tapIfShown(chests->btnDone.Get()) || tapIfShown(chests->btnClose.Get());
    }
    chestVideoTried_ = false;
    if (!ratePrompt_ && !ratePromptSought_) {
        ratePromptSought_ = true;
        if (PopupRateGame* found = PopupRateGame::Find(world())) ratePrompt_ = found->handleAs<PopupRateGame>();
    }
    if (PopupRateGame* rate = ratePrompt_.Get(); rate && rate->isShow) {
        if (!rate->listBtnStar.empty() && tapIfShown(rate->listBtnStar.back().Get())) return true;
        return tapIfShown(rate->btnConfirm.Get());
    }
    UiWin* win = ui.uiWin.Get();
    if (win && win->IsShow()) {
        // One try at the bonus video; when none comes, collect as a player would.
        if (bonusVideo && !bonusTried_ && tapIfShown(win->btnX3Coin.Get())) {
            bonusTried_ = true;
            return true;
        }
        return tapIfShown(win->btnCollectGold.Get());
    }
    bonusTried_ = false;
    if (UiLose* lose = ui.uiLose.Get(); lose && lose->IsShow())
        return (reviveWithVideo && tapIfShown(lose->btnSkipLevel.Get())) || tapIfShown(lose->btnRetry.Get());
    return false;
}

// ---- The race -------------------------------------------------------------------------------------

MapControll* Autopilot::NextSegmentWithPickups(GameController& level, float runnerZ) const {
    MapControll* best = nullptr;
    float bestZ = 1e30f;
    for (MapControll* m : level.map) {
        if (!m || !m->hasTrap || !m->LootParent || !m->gameObject().activeInHierarchy()) continue;
        const float z = m->LootParent->transform().position().z;
        if (z > runnerZ + 0.5f && z < bestZ) {
            best = m;
            bestZ = z;
        }
    }
    return best;
}

bool Autopilot::ShowsPickup(const engine::Transform& slot) {
    if (!slot.gameObject().activeInHierarchy()) return false;
    for (int k = 0; k < slot.childCount(); ++k)
        if (slot.GetChild(k).gameObject().activeSelf()) return true;
    return false;
}

// Looks at the slots as a player looks at the icons: which forms show, and which of them pass the trap.
float Autopilot::ChooseSlotX(MapControll& segment, float runnerX) {
    std::vector<std::pair<float, const engine::Transform*>> right, wrong;
    const DataGame* tuning = segment.dataGame;
    const std::vector<int>* passing = nullptr;
    if (tuning && segment.idTrap >= 0 && segment.idTrap < static_cast<int>(tuning->ListTrap.size()))
        passing = &tuning->ListTrap[static_cast<std::size_t>(segment.idTrap)];
    engine::Transform& slots = segment.LootParent->transform();
    for (int s = 0; s < slots.childCount(); ++s) {
        engine::Transform& slot = slots.GetChild(s);
        if (!slot.gameObject().activeInHierarchy()) continue;
        int shown = -1;
        for (int k = 0; k < slot.childCount(); ++k)
            if (slot.GetChild(k).gameObject().activeSelf()) shown = k + 1;
        if (shown < 0) continue;
        const bool passes = passing && std::find(passing->begin(), passing->end(), shown) != passing->end();
        (passes ? right : wrong).push_back({slot.position().x, &slot});
    }
    std::uniform_real_distribution<float> chance(0.0f, 1.0f);
    const bool wantRight = chance(rng_) < skill;
    auto& pool = (wantRight && !right.empty()) || wrong.empty() ? right : wrong;
    chosenSlot_ = nullptr;
    if (pool.empty()) return 0.0f;
    std::uniform_int_distribution<std::size_t> pick(0, pool.size() - 1);
    std::size_t at = pick(rng_);
    if (&pool == &right)
        for (std::size_t i = 0; i < pool.size(); ++i)
            if (std::fabs(pool[i].first - runnerX) < std::fabs(pool[at].first - runnerX)) at = i;
    ++picks_;
    const auto [x, slot] = pool[at];
    chosenSlot_ = slot;
    Trace::Event("autopilot_pick", {{"trap", segment.idTrap}, {"right", &pool == &right}, {"x", x}});
    return x;
}

void Autopilot::Race(GameController& level) {
    CharacterControll* runner = level.Player();
    // Past the finish there is nothing to steer; a finger put down now could land on the duel's button.
    if (!runner || level.isEndGame) {
        ReleaseFinger();
        return;
    }
    const engine::Vector3 at = runner->transform().position();
    // A key in the run-up comes first: a player goes for it before looking at the first pickups.
    if (engine::GameObject* key = level.keyPickup; key && key->activeInHierarchy()) {
        const engine::Vector3 k = key->transform().position();
        if (k.z > at.z) {
            SteerTowards(at.x, k.x);
            return;
        }
    }
    MapControll* next = NextSegmentWithPickups(level, at.z);
    // The pickup it steered for was taken (the bot got there first): a player looks again.
    if (next && next == chosenFor_ && chosenSlot_ && at.z < chosenSlot_->position().z - kStillBeforePickup &&
        !ShowsPickup(*chosenSlot_))
        chosenFor_ = nullptr;
    if (next != chosenFor_) {
        chosenFor_ = next;
        chosenX_ = next ? ChooseSlotX(*next, at.x) : 0.0f;
        if (next) {
            chosenX_ = std::clamp(chosenX_ + Normal(0.0f, hand.aimNoise), -kAimLimit, kAimLimit);
            steerFrom_ = clock_ + std::max(0.0f, Normal(hand.reactionSeconds, hand.reactionSpread));
        }
    }
    // A hazard ahead before the pickups: steered round, once the thumb reacts, if the hand sees it.
    if (hazardsOf_.Get() != &level) FindHazards(level);
    const float pickupsZ = next && next->LootParent ? next->LootParent->transform().position().z : 1e30f;
    if (const engine::Transform* hazard = HazardInTheWay(at, pickupsZ); hazard != hazardSeen_) {
        hazardSeen_ = hazard;
        dodging_ = false;
        if (hazard && std::uniform_real_distribution<float>(0.0f, 1.0f)(rng_) < hand.dodgeChance) {
            dodging_ = true;
            const float hx = hazard->position().x;
            // To the roomier side, past the hazard's width.
            const float side = hx > 0 ? -1.0f : hx < 0 ? 1.0f : (at.x >= 0 ? 1.0f : -1.0f);
            dodgeX_ = std::clamp(hx + side * kDodgeClearance, -kAimLimit, kAimLimit);
            dodgeFrom_ = clock_ + std::max(0.0f, Normal(hand.reactionSeconds, hand.reactionSpread));
        }
    }
    if (dodging_ && hazardSeen_ && clock_ >= dodgeFrom_) {
        SteerTowards(at.x, dodgeX_);
        return;
    }
    // A speed-up pad ahead, clear of hazards: worth the swipe when the hand sees it.
    const DataGame* tuning = level.dataGame;
    const float speedUp = tuning ? tuning->SpeedUp : 1.0f;
    const float drift = tuning ? kDragPixels * tuning->SpeedTouch : 0.0f;
    const float forward = runner->Speed * runner->speedup;
    if (const engine::Transform* pad = hazardSeen_ ? nullptr : SpeedPadAhead(at, pickupsZ, forward, speedUp, drift);
        pad != padSeen_) {
        padSeen_ = pad;
        goingForPad_ = pad && std::uniform_real_distribution<float>(0.0f, 1.0f)(rng_) < hand.padChance;
        dodgeFrom_ = clock_ + std::max(0.0f, Normal(hand.reactionSeconds, hand.reactionSpread));
    }
    if (goingForPad_ && padSeen_ && clock_ >= dodgeFrom_) {
        SteerTowards(at.x, padSeen_->position().x);
        return;
    }
    // Until the thumb reacts, the runner keeps whatever drift it had.
    if (clock_ < steerFrom_) return;
    SteerTowards(at.x, chosenX_);
}

void Autopilot::FindHazards(GameController& level) {
    hazardsOf_ = level.handleAs<GameController>();
    hazards_.clear();
    pads_.clear();
    hazardSeen_ = nullptr;
    padSeen_ = nullptr;
    dodging_ = false;
    goingForPad_ = false;
    // Segment, its extras, the hazard: a short walk, once a level.
    std::vector<const engine::Transform*> open;
    for (MapControll* m : level.map)
        if (m) open.push_back(&m->transform());
    while (!open.empty()) {
        const engine::Transform* t = open.back();
        open.pop_back();
        const engine::GameObject& o = t->gameObject();
        if (o.CompareTag(Tags::Banana) || o.CompareTag(Tags::Puddle) || o.CompareTag(Tags::Wind) ||
            o.CompareTag(Tags::SpeedDown)) {
            hazards_.push_back(t);
            continue;
        }
        if (o.CompareTag(Tags::SpeedUp)) {
            pads_.push_back(t);
            continue;
        }
        for (int k = 0; k < t->childCount(); ++k) open.push_back(&t->GetChild(k));
    }
}

const engine::Transform* Autopilot::SpeedPadAhead(const engine::Vector3& at, float pickupsZ, float forward,
                                                  float speedUp, float drift) const {
    const engine::Transform* nearest = nullptr;
    for (const engine::Transform* pad : pads_) {
        if (!pad->gameObject().activeInHierarchy()) continue;
        const engine::Vector3 p = pad->position();
        if (p.z <= at.z + kPadTooClose || p.z > at.z + kHazardLookAhead || p.z > pickupsZ) continue;
        // A pad that leaves too little road to swipe back to the chosen pickup costs the trap: a player
        // who can read the track lets it go.
        if (pickupsZ < 1e29f && drift > 0 && forward > 0 &&
            std::fabs(chosenX_ - p.x) / drift > (pickupsZ - p.z) / (forward * std::max(1.0f, speedUp)))
            continue;
        // Its lane must be clear of hazards up to the pad.
        if (HazardInTheWay({p.x, at.y, at.z}, p.z + kHazardHalfWidth)) continue;
        if (!nearest || p.z < nearest->position().z) nearest = pad;
    }
    return nearest;
}

const engine::Transform* Autopilot::HazardInTheWay(const engine::Vector3& at, float pickupsZ) const {
    const engine::Transform* nearest = nullptr;
    float nearestZ = 0;
    for (const engine::Transform* h : hazards_) {
        if (!h->gameObject().activeInHierarchy()) continue;
        const engine::Vector3 p = h->position();
        // Only what lies before the next pickups: the lane there is the pickup's.
        if (p.z <= at.z || p.z > at.z + kHazardLookAhead || p.z > pickupsZ) continue;
        const float reach = (h->gameObject().CompareTag(Tags::Wind) ? kWindHalfWidth : kHazardHalfWidth) + kRunnerHalfWidth;
        if (std::fabs(p.x - at.x) >= reach) continue;
        if (!nearest || p.z < nearestZ) {
            nearest = h;
            nearestZ = p.z;
        }
    }
    return nearest;
}

void Autopilot::SteerTowards(float runnerX, float targetX) {
    const float error = targetX - runnerX;
    const float side = error > 0 ? 1.0f : -1.0f;
    // A far pickup gets a long swipe (a fast drift), the last stretch a short one, as a thumb does.
    const bool far = hand.farSwipePixels > kDragPixels && std::fabs(error) > kFarSwipeFrom;
    const float want = std::fabs(error) <= kArriveTolerance ? 0.0f : side * (far ? 2.0f : 1.0f);
    if (want == driftDirection_) return;
    // Any change of drift starts from a lifted finger: put it down, then drag once in the new direction.
    ReleaseFinger();
    if (want == 0.0f) return;
    const float pixels = far ? hand.farSwipePixels : kDragPixels;
    input->Press({kFingerX, kFingerY}).DragTo({kFingerX + side * pixels, kFingerY}, 1);
    fingerDown_ = true;
    driftDirection_ = want;
}

void Autopilot::ReleaseFinger() {
    if (!fingerDown_ || !input) return;
    input->Release();
    fingerDown_ = false;
    driftDirection_ = 0;
}

}  // namespace vexaroo
