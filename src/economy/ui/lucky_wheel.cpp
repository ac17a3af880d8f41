/*
 * Runs the prize wheel: a spin draws a slot, turns the disc to rest on it and then pays what the
 * slot holds. A click goes to StartRotateWheel, the end of the turn calls Pay, and Pay finishes in
 * Init, which redraws the cells, track, clock and buttons from the stored player data. The
 * spinning_ flag blocks a second spin from the draw until Pay. The drawn slot also sits in the
 * preferences during the turn, so Init can settle a leftover one when the screen is next shown.
 */
#include "economy/ui/lucky_wheel.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "audio/sound_manager.hpp"
#include "economy/data_shop.hpp"
#include "economy/player_data_manager.hpp"
#include "economy/profile.hpp"
#include "economy/ui/lucky_wheel_cells.hpp"
#include "economy/ui/screen_ads.hpp"
#include "economy/ui/ui_controller.hpp"
#include "economy/ui/ui_top.hpp"
#include "engine/core/object.hpp"
#include "engine/core/world.hpp"
#include "engine/prefs/pref_store.hpp"
#include "engine/tween/tweens.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"
#include "foundation/date_time.hpp"
#include "foundation/helper.hpp"
#include "game/game_manager.hpp"
#include "game/trace.hpp"
#include "services/notifications/notification_manager.hpp"

namespace vexaroo {
namespace {

TypeEquipment EquipmentOf(TypeGift gift) {
    // Whatever is neither HAT nor SKIN comes out as PET, so pass item gifts only; Pay calls this
    // from its three item cases.
    return gift == TypeGift::HAT ? TypeEquipment::HAT : gift == TypeGift::SKIN ? TypeEquipment::SKIN : TypeEquipment::PET;
}

}  // namespace

std::string LuckyWheel::ClockText(float secondsLeft) {
    // The cast drops fractions and a negative time counts as zero. For 25199 seconds, 25199 / 3600
    // gives 6 and 419 % 60 gives 59, hence "06H 59M"; the last 59 seconds read "00H 00M".
    const int whole = std::max(0, static_cast<int>(secondsLeft));
    char buf[24];
    std::snprintf(buf, sizeof buf, "%02dH %02dM", whole / 3600, (whole / 60) % 60);
    return buf;
}

// Looked up afresh on each call and possibly null, so callers check the result before using it.
PlayerDataManager* LuckyWheel::Data() const { return FindPlayerData(const_cast<LuckyWheel*>(this)->world()); }

void LuckyWheel::Awake() {
    UICanvas::Awake();
    if (engine::Button* b = btnFreeSpin.Get()) b->onClick.AddListener([this] { OnClickFreeSpin(); });
    if (engine::Button* b = btnVideoSpin.Get()) b->onClick.AddListener([this] { OnClickVideoSpin(); });
}

void LuckyWheel::Show(bool _isShown, bool isHideMain) {
    UICanvas::Show(_isShown, isHideMain);
    // isShow is tested after the base call, so the refresh runs only when the canvas counts as
    // shown.
    if (isShow) Init();
}

void LuckyWheel::OnBackPressed() {
    UICanvas::OnBackPressed();
    Sound().PlaySoundButton();
}

void LuckyWheel::SetUsable(const engine::Handle<engine::Button>& button, bool usable) {
    if (engine::Button* b = button.Get()) b->interactable = usable;
}

void LuckyWheel::Init() {
    PlayerDataManager* data = Data();
    if (!data || !data->dataLuckyWheel) return;
    const DataLuckyWheel& wheelData = *data->dataLuckyWheel;
    // A spin the game closed on before paying: its slot was stored before the wheel turned.
    if (!spinning_) {
        // The range is checked against the present slot table, because the number was stored in an
        // earlier run and indexes that table directly.
        const int pending = world().prefs().GetInt(kPendingSlotKey, -1);
        if (pending >= 0 && pending < static_cast<int>(wheelData.ListDataRewrds.size())) {
            Trace::Event("wheel_pending_paid", {{"slot", pending}});
            // Cleared before paying: Pay ends in Init, which would find the same slot still stored
            // and pay it over and over.
            world().prefs().SetInt(kPendingSlotKey, -1);
            Pay(pending);
            return;  // Pay runs Init again
        }
        // A stored number that fits no slot is forgotten without a payment.
        if (pending != -1) world().prefs().SetInt(kPendingSlotKey, -1);
    }
    isCoutdown = false;
    // Stops at the shorter of the two lists, so surplus cells are left untouched.
    for (std::size_t i = 0; i < listItemRewards.size() && i < wheelData.ListDataRewrds.size(); ++i)
        if (RewardLuckyWheel* cell = listItemRewards[i].Get()) cell->Init(wheelData.ListDataRewrds[i], *data);
    const bool free = data->GetFreeSpin();
    SetUsable(btnFreeSpin, free && !spinning_);
    BuildTrack(*data, wheelData);
    if (engine::GameObject* clock = objClockFreeSpin.Get()) clock->SetActive(false);
    if (!free) {
        // Time left of the cooldown, kept within 0 to 7 hours: a stamp that cannot be read, or that lies
        // ahead of now (the clock was set back), counts as long past rather than as a longer wait.
        const std::optional<LocalDateTime> stamp = data->GetTimestamp("TimeSpinFreeWheel");
        const std::int64_t now = ToSerialSeconds(Now());
        std::int64_t passed = stamp ? now - ToSerialSeconds(*stamp) : static_cast<std::int64_t>(kFreeSpinCooldownSeconds);
        if (passed < 0) passed = static_cast<std::int64_t>(kFreeSpinCooldownSeconds);
        // A spin taken 3600 seconds ago leaves 25200 - 3600 = 21600 seconds, shown as "06H 00M".
        totalTimeReset = std::clamp(kFreeSpinCooldownSeconds - static_cast<float>(passed), 0.0f, kFreeSpinCooldownSeconds);
        if (totalTimeReset <= 0) {
            totalTimeReset = 0;
            SetUsable(btnFreeSpin, !spinning_);
        } else {
            isCoutdown = true;
            if (engine::Text* t = txtClockFreeSpin.Get()) t->text = ClockText(totalTimeReset);
            if (engine::GameObject* clock = objClockFreeSpin.Get()) clock->SetActive(true);
        }
    }
    // The daily allowance of video spins, refilled on the first opening of a new day.
    if (Helper::CheckNewDay(data->GetTimeLoginSpinVideo())) {
        // The allowance is set, not added to, so video spins left from the day before do not carry
        // over.
        data->SetNumberWatchDailyVideo(wheelData.NumberSpinDaily);
        // Stamped together with the refill, so that another Init on the same day does not refill
        // again.
        data->SetTimeLoginSpinVideo(FormatDateTime(Now()));
    }
    // Read after the refill, so the label and the button go by the new day's count.
    const int daily = data->GetNumberWatchDailyVideo();
    if (engine::Text* t = txtNumberDaily.Get()) t->text = std::to_string(daily);
    SetUsable(btnVideoSpin, daily > 0 && !spinning_);
}

void LuckyWheel::BuildTrack(PlayerDataManager& data, const DataLuckyWheel& wheelData) {
    // Cells beyond the configured rewards are switched off. Filling a cell can also grant its
    // reward, which is how a track prize reached by a spin is given out once Pay runs Init.
    for (std::size_t i = 0; i < listItemFreeSpin.size(); ++i) {
        ItemFreeReward* cell = listItemFreeSpin[i].Get();
        if (!cell) continue;
        const bool used = i < wheelData.ListDataReceiveFrees.size();
        cell->gameObject().SetActive(used);
        if (used) cell->Init(wheelData.ListDataReceiveFrees[i], data);
    }
    const int spins = data.GetNumberWatchVideoSpin();
    if (engine::Text* t = txtNumberWatchVideo.Get()) t->text = std::to_string(spins);
    // The fraction is capped at 1, so the marker and bar stop at the end however many spins are
    // counted. At half of kTrackSpins the marker stands at 350 of the default 700.
    const float x = std::min(static_cast<float>(spins) / DataLuckyWheel::kTrackSpins, 1.0f);
    if (engine::RectTransform* marker = rectPointNumberWatchVideoSpin.Get()) marker->anchoredPosition = {x * WidthBar, 55};
    if (engine::Image* bar = imgBarProcessWatchVideo.Get()) bar->setFillAmount(x);
}

void LuckyWheel::Update() {
    if (!isCoutdown && !isShow) return;
    _time += world().time().unscaledDeltaTime();
    if (_time < 1.0f) return;
    // One second is taken off per tick; Init works the remaining time out again from the stored
    // stamp.
    totalTimeReset -= 1;
    if (totalTimeReset <= 0) {
        totalTimeReset = 0;
        isCoutdown = false;
        // Never during a spin: the prize of the spin in progress is not paid yet.
        SetUsable(btnFreeSpin, !spinning_);
        if (engine::GameObject* clock = objClockFreeSpin.Get()) clock->SetActive(false);
    }
    // Tested after the branch above, so the tick that ends the cooldown does not write to the
    // hidden clock.
    if (engine::Text* t = txtClockFreeSpin.Get(); t && isCoutdown) t->text = ClockText(totalTimeReset);
    _time = 0;
}

void LuckyWheel::OnClickFreeSpin() {
    Sound().PlaySoundButton();
    PlayerDataManager* data = Data();
    if (!data || spinning_ || !data->GetFreeSpin()) return;
    // The free spin is spent and stamped before the wheel starts. With no disc set,
    // StartRotateWheel pays and runs Init before it returns, and that Init must already see the
    // spin as used.
    data->SetFreeSpin(false);
    data->SetTimeLoginSpinFreeWheel(FormatDateTime(Now()));
    StartRotateWheel(true);
    // Shows the full wait, "07H 00M", from the moment of the click; the Init after the prize
    // replaces it with the time left by the stamp.
    isCoutdown = true;
    totalTimeReset = kFreeSpinCooldownSeconds;
    _time = 0;
    if (engine::Text* t = txtClockFreeSpin.Get()) t->text = ClockText(totalTimeReset);
    if (engine::GameObject* clock = objClockFreeSpin.Get()) clock->SetActive(true);
    if (NotificationManager* notes = NotificationManager::Instance()) notes->SendNotiLuckyWheel();
}

void LuckyWheel::OnClickVideoSpin() {
    Sound().PlaySoundButton();
    if (spinning_) return;
    // The callback holds a handle instead of a bare pointer, because the screen may be gone by the
    // time the video ends. The conditions are checked again there, as they can change while the
    // video plays.
    ScreenAds::RequestRewardVideoWaiting(
        *this,
        [self = handleAs<LuckyWheel>()](int) {
            LuckyWheel* wheel = self.Get();
            PlayerDataManager* data = wheel ? wheel->Data() : nullptr;
            // A second reward while a spin turns, or with the allowance spent, spins nothing.
            if (!wheel || wheel->spinning_ || !data || data->GetNumberWatchDailyVideo() <= 0) return;
            wheel->StartRotateWheel(false);
        },
        "video_reward_lucky_wheel");
}

void LuckyWheel::StartRotateWheel(bool isFree) {
    PlayerDataManager* data = Data();
    if (!data || !data->dataLuckyWheel || data->dataLuckyWheel->ListDataRewrds.empty()) return;
    Sound().PlaySoundSpin();
    spinning_ = true;
    SetUsable(btnFreeSpin, false);
    SetUsable(btnVideoSpin, false);
    // The result is settled here; the turn that follows only shows it.
    slotWheel = data->dataLuckyWheel->GetIdLuckyWheel();
    // Stored before the wheel turns: closing the game mid-spin does not lose the prize.
    world().prefs().SetInt(kPendingSlotKey, slotWheel);
    // Only a video spin uses up the daily allowance, while both kinds count toward the track.
    if (!isFree) data->SetNumberWatchDailyVideo(std::max(0, data->GetNumberWatchDailyVideo() - 1));
    data->SetNumberWatchVideoSpin(data->GetNumberWatchVideoSpin() + 1);
    Trace::Event("wheel_spin", {{"slot", slotWheel}, {"free", isFree}});

    // Five turns back and then the slot's angle: the wheel comes to rest with the slot under the pointer.
    const float target = 45.0f * static_cast<float>(slotWheel) - 360.0f * NUMBER_ROTATE_AROUND - 360.0f;
    // For slot 3 the target is 135 - 1800 - 360 = -2025 degrees. The whole turns cancel out, which
    // leaves the disc at 135, three steps of 45.
    angleTarget = {0, 0, target};
    auto pay = [self = handleAs<LuckyWheel>()] {
        LuckyWheel* wheel = self.Get();
        if (!wheel) return;
        // Cleared before Pay, which resets spinning_ and runs Init: a slot still stored at that
        // point would be paid a second time.
        wheel->world().prefs().SetInt(kPendingSlotKey, -1);
        wheel->Pay(wheel->slotWheel);
    };
    engine::GameObject* disc = wheel.Get();
    // With no disc to turn, the prize is paid at once within this call.
    if (!disc) return pay();
    // Drops whole turns from the starting angle, so earlier spins do not change how far the next
    // one travels: -2025 would become -225.
    disc->transform().setLocalEulerAngles({0, 0, std::fmod(disc->transform().localEulerAngles().z, 360.0f)});
    // FastBeyond360 lets the rotation run past a full circle, which a target several turns away
    // needs.
    spin_ = engine::tween::LocalRotate(disc->transform(), angleTarget, TIME_ROTATE, engine::RotateMode::FastBeyond360)
                .SetEase(engine::Ease::InOutCubic)
                .OnComplete(pay);
}

void LuckyWheel::Pay(int slot) {
    // Reset first, because the Init at the end leaves both spin buttons unusable while this is
    // set.
    spinning_ = false;
    PlayerDataManager* data = Data();
    GameManager* gm = GameManager::Instance();
    if (!data || !gm || !data->dataLuckyWheel) return;
    const auto& slots = data->dataLuckyWheel->ListDataRewrds;
    // An unknown slot pays nothing, but the screen is still refreshed so the buttons come back.
    if (slot < 0 || slot >= static_cast<int>(slots.size())) return Init();
    const DataRewardLuckyWheel& prize = slots[static_cast<std::size_t>(slot)];
    nlohmann::json traced{{"slot", slot}, {"kind", EnumName(prize.Type)}};
    switch (prize.Type) {
        case TypeGift::GOLD:
            gm->profile().AddGold(prize.Amount, "lucky_wheel");
            Sound().PlaySoundReward();
            traced["coins"] = prize.Amount;
            break;
        case TypeGift::HAT:
        case TypeGift::SKIN:
        case TypeGift::PET: {
            const TypeEquipment type = EquipmentOf(prize.Type);
            traced["id"] = prize.IdType;
            // An item the player already owns is paid as its replacement coins.
            if (data->GetUnlockSkin(type, prize.IdType)) {
                gm->profile().AddGold(prize.NumberCoinReplace, "lucky_wheel");
                Sound().PlaySoundReward();
                traced["coins"] = prize.NumberCoinReplace;
            } else {
                RewardEndGame reward;
                reward.Type = type;
                reward.Id = prize.IdType;
                if (gm->uiController) gm->uiController->OpenPopupReward(reward, TypeDialogReward::LUCKY_WHEEL);
                // Stored before Init runs, so the refreshed wheel cell already offers the
                // replacement coins for this item.
                data->SetUnlockSkin(type, prize.IdType);
                traced["item"] = true;
            }
            break;
        }
        // These two kinds pay nothing here; the spin is still traced and the screen refreshed.
        case TypeGift::MINI_CEW:
        case TypeGift::X5_GOLD: break;
    }
    Trace::Event("wheel_prize", std::move(traced));
    Init();
}

}  // namespace vexaroo
