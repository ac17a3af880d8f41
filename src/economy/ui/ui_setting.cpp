/*
 * Flips the stored music and sound switches, shows their state and passes it on to the sound
 * manager. The player data store holds the truth: a toggle reads it, inverts the value and writes
 * it back, so the captions are output only. Awake wires the buttons and draws the stored state.
 * When no store is found, the toggles do nothing and not even the click is heard.
 */
#include "economy/ui/ui_setting.hpp"

#include <string>

#include "audio/sound_manager.hpp"
#include "economy/player_data_manager.hpp"
#include "economy/ui/ui_pause.hpp"
#include "economy/ui/ui_top.hpp"
#include "engine/core/world.hpp"
#include "engine/net/network.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "game/open_address.hpp"
#include "engine/ui/text.hpp"
#include "game/game_manager.hpp"
#include "services/brivo_config.hpp"

namespace vexaroo {
namespace {

// The caption's parent is taken to be the switch. A label without a parent, or whose parent has no
// Image, still gets its text.
void Write(const engine::Handle<engine::Text>& label, bool on) {
    engine::Text* text = label.Get();
    if (!text) return;
    text->text = std::string(on ? UISetting::kOn : UISetting::kOff);
    // The switch around the caption looks its state too (green on, grey off), not only says it.
    if (engine::Transform* button = text->transform().parent())
        if (auto* image = button->gameObject().GetComponent<engine::Image>())
            image->sprite = on ? "ui_btn_toggle_on" : "ui_btn_toggle_off";
}

void ButtonSound() {
    Sound().PlaySoundButton();
}

}  // namespace

void UISetting::Awake() {
    UICanvas::Awake();
    if (engine::Button* b = btnMusic.Get()) b->onClick.AddListener([this] { ToggleMusic(); });
    if (engine::Button* b = btnSound.Get()) b->onClick.AddListener([this] { ToggleSound(); });
    if (engine::Button* b = btnRateUs.Get()) b->onClick.AddListener([this] { Rate(); });
    RestoreSettings();
}

// Redraws both captions from the store without telling the sound manager anything. Without a store
// they keep the text they had.
void UISetting::RestoreSettings() {
    PlayerDataManager* data = FindPlayerData(world());
    if (!data) return;
    Write(txtMusic, data->GetMusicSetting());
    Write(txtSound, data->GetSoundSetting());
}

void UISetting::ToggleMusic() {
    PlayerDataManager* data = FindPlayerData(world());
    if (!data) return;
    const bool on = !data->GetMusicSetting();
    Write(txtMusic, on);
    data->SetMusicSetting(on);
    ButtonSound();
    Sound().SettingMusic(on);
}

void UISetting::ToggleSound() {
    PlayerDataManager* data = FindPlayerData(world());
    if (!data) return;
    const bool on = !data->GetSoundSetting();
    Write(txtSound, on);
    data->SetSoundSetting(on);
    // The click is requested before the sound manager is told of the new effects setting.
    ButtonSound();
    Sound().SettingFxSound(on);
}

void UISetting::Rate() { OpenAddress(world(), std::string(BrivoConfig::OPEN_LINK_RATE)); }

void UISetting::Open() {
    Show(true, false);
    if (GameManager* gm = GameManager::Instance()) gm->Pause();
    ButtonSound();
}

void UISetting::Close() {
    Show(false, false);
    // Opened over the pause screen, the settings leave the game paused under it.
    const UiPause* pause = world().FindObjectOfType<UiPause>();
    if (GameManager* gm = GameManager::Instance(); gm && !(pause && pause->IsShow())) gm->Resume();
    ButtonSound();
}

void UISetting::OnBackPressed() { Close(); }

}  // namespace vexaroo
