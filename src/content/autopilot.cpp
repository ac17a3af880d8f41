#include "content/autopilot.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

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
#include "track/map_controll.hpp"

namespace vexaroo {
namespace {
// Where the steering finger rests, in screen pixels (lower middle of the screen, clear of buttons).
constexpr float kFingerX = 540.0f;
constexpr float kFingerY = 300.0f;
// How far the finger moves for one drag, in one frame: a quick swipe. It sets the drift speed (pixels
// x SpeedTouch per second): 8 units a second with the shipped tuning.
constexpr float kDragPixels = 40.0f;
// Close enough to the chosen pickup: lift the finger.
constexpr float kArriveTolerance = 0.15f;
}  // namespace

void Autopilot::Start() { rng_.seed(seed); }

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
    if (!input || world().time().frameCount() < busyUntilFrame_) return;
    GameManager* gm = GameManager::Instance();
    GameController* level = gm ? gm->CurrentLevelManager() : nullptr;
    if (!gm || !gm->uiController || !level) return;

    const int state = gm->GameStateController().GetCurrentState();
    if (state != lastState_ && state == static_cast<int>(GameState::END_GAME)) ++results_;
    lastState_ = state;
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

// ---- Around the race ------------------------------------------------------------------------------

bool Autopilot::HandleScreens() {
    GameManager* gm = GameManager::Instance();
    UiController& ui = *gm->uiController;
    auto tapIfShown = [this](engine::Button* button) {
        return button && button->gameObject().activeInHierarchy() && button->interactable && TapButton(*button);
    };
    // Popups first: they sit over the end screens.
    if (PopupRewardEndGame* reward = ui.popupRewardEndGame.Get(); reward && reward->IsShow())
        return tapIfShown(reward->btnClaim.Get()) || tapIfShown(reward->btnClose.Get());
    if (!ratePrompt_ && !ratePromptSought_) {
        ratePromptSought_ = true;
        if (PopupRateGame* found = PopupRateGame::Find(world())) ratePrompt_ = found->handleAs<PopupRateGame>();
    }
    if (PopupRateGame* rate = ratePrompt_.Get(); rate && rate->isShow) {
        if (!rate->listBtnStar.empty() && tapIfShown(rate->listBtnStar.back().Get())) return true;
        return tapIfShown(rate->btnConfirm.Get());
    }
    if (UiWin* win = ui.uiWin.Get(); win && win->IsShow())
        return (bonusVideo && tapIfShown(win->btnX3Coin.Get())) || tapIfShown(win->btnCollectGold.Get());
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

// Looks at the slots as a player looks at the icons: which forms show, and which of them pass the trap.
float Autopilot::ChooseSlotX(MapControll& segment) {
    std::vector<float> right, wrong;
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
        (passes ? right : wrong).push_back(slot.position().x);
    }
    std::uniform_real_distribution<float> chance(0.0f, 1.0f);
    const bool wantRight = chance(rng_) < skill;
    std::vector<float>& pool = (wantRight && !right.empty()) || wrong.empty() ? right : wrong;
    if (pool.empty()) return 0.0f;
    std::uniform_int_distribution<std::size_t> pick(0, pool.size() - 1);
    ++picks_;
    const float x = pool[pick(rng_)];
    Trace::Event("autopilot_pick", {{"trap", segment.idTrap}, {"right", &pool == &right}, {"x", x}});
    return x;
}

void Autopilot::Race(GameController& level) {
    CharacterControll* runner = level.Player();
    if (!runner) return;
    const engine::Vector3 at = runner->transform().position();
    MapControll* next = NextSegmentWithPickups(level, at.z);
    if (next != chosenFor_) {
        chosenFor_ = next;
        chosenX_ = next ? ChooseSlotX(*next) : 0.0f;
    }
    SteerTowards(at.x, chosenX_);
}

void Autopilot::SteerTowards(float runnerX, float targetX) {
    const float error = targetX - runnerX;
    const float want = std::fabs(error) <= kArriveTolerance ? 0.0f : (error > 0 ? 1.0f : -1.0f);
    if (want == driftDirection_) return;
    // Any change of drift starts from a lifted finger: put it down, then drag once in the new direction.
    ReleaseFinger();
    if (want == 0.0f) return;
    input->Press({kFingerX, kFingerY}).DragTo({kFingerX + want * kDragPixels, kFingerY}, 1);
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
