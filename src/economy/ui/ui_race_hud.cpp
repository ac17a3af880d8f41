#include "economy/ui/ui_race_hud.hpp"

#include <algorithm>
#include <string>

#include "economy/data_level.hpp"
#include "engine/core/object.hpp"
#include "engine/core/world.hpp"
#include "engine/render/camera.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"
#include "game/game_controller.hpp"
#include "game/game_fsm.hpp"
#include "game/game_manager.hpp"
#include "runners/bot_controll.hpp"
#include "runners/character_controll.hpp"

namespace vexaroo {
namespace {

// Texts are written on a change only: the frame allocates nothing.
void Write(engine::Text* t, std::string_view text) {
    if (t && t->text != text) t->text = std::string(text);
}

void Show(engine::GameObject* o, bool on) {
    if (o && o->activeSelf() != on) o->SetActive(on);
}

}  // namespace

float UiRaceHud::Progress(float startZ, float z, float finishZ) {
    if (finishZ <= startZ) return 0;
    return std::clamp((z - startZ) / (finishZ - startZ), 0.0f, 1.0f);
}

std::string_view UiRaceHud::NewsOf(BotState state) {
    switch (state) {
        case BotState::Trap: return kBotSlipped;
        case BotState::Die: return kBotFell;
        default: return {};
    }
}

void UiRaceHud::LateUpdate() {
    engine::GameObject* hud = objHud.Get();
    if (!hud) return;
    GameManager* gm = GameManager::Instance();
    GameController* level = gm ? gm->CurrentLevelManager() : nullptr;
    const int state = gm ? gm->GameStateController().GetCurrentState() : -1;
    const engine::GameObject* hides = objHidesHud.Get();
    const bool racing = level && level->Player() && level->PositionWin && level->isStartGame &&
                        (state == static_cast<int>(GameState::IN_GAME) || state == static_cast<int>(GameState::REVIVE)) &&
                        !(hides && hides->activeInHierarchy());
    if (hud->activeSelf() != racing) hud->SetActive(racing);
    if (!racing) {
        HideRace();
        return;
    }
    const float z = level->Player()->transform().position().z;
    if (level != level_) {  // a new level: the bar starts where the runner stands
        level_ = level;
        startZ_ = z;
        botState_ = BotState::Idle;
        newsLeft_ = 0;
    }
    const int display = gm->dataLevel().displayLevel;
    if (display != shownLevel_) {
        shownLevel_ = display;
        if (engine::Text* t = txtLevel.Get()) t->text = "LEVEL " + std::to_string(display);
    }
    const float finishZ = level->PositionWin->position().z;
    if (engine::Image* bar = imgProgress.Get()) bar->setFillAmount(Progress(startZ_, z, finishZ));
    if (level->numberPlayer >= 2 && level->bot)
        ShowRace(*level, z, finishZ);
    else
        HideRace();
}

void UiRaceHud::ShowRace(const GameController& level, float playerZ, float finishZ) {
    const BotControll& bot = *level.bot;
    const engine::Vector3 botAt = bot.Position();
    Show(objRace.Get(), true);
    // Once a runner is through the finish the order is the result, not where the bodies stand: the
    // winner jumps on to the finish point and the other is put at the second place, whatever its z.
    const LevelResult decided = level.isEndGame ? level.result : LevelResult::NotDecided;
    Write(txtRank.Get(), decided == LevelResult::Lose  ? kSecond
                         : decided == LevelResult::Win ? kFirst
                                                       : Rank(playerZ, botAt.z));
    const auto place = [&](engine::RectTransform* marker, float z, bool finished) {
        if (marker) marker->anchoredPosition.x = ((finished ? 1.0f : Progress(startZ_, z, finishZ)) - 0.5f) * barWidth;
    };
    place(markerPlayer.Get(), playerZ, decided == LevelResult::Win);
    place(markerBot.Get(), botAt.z, decided == LevelResult::Lose);

    // A slip or a fall is news when the bot enters it; the line stays a while, whatever follows.
    const BotState now = bot.currentState();
    if (now != botState_) {
        const std::string_view news = NewsOf(now);
        if (!news.empty()) {
            Write(txtBotNews.Get(), news);
            newsLeft_ = newsSeconds;
        }
        botState_ = now;
    }
    newsLeft_ = std::max(0.0f, newsLeft_ - world().time().deltaTime());
    if (engine::Text* news = txtBotNews.Get()) Show(&news->gameObject(), newsLeft_ > 0);

    // The name tag over the head, pinned by viewport point; held inside the screen's edges when the bot
    // is out of view, and turned the right way up when it is behind the camera.
    engine::RectTransform* tag = botTag.Get();
    const engine::Camera* camera = engine::Camera::main(world());
    if (!tag || !camera) return;
    engine::Vector3 v = camera->WorldToViewportPoint(botAt + engine::Vector3{0, 2.9f, 0});
    if (v.z < 0) {  // behind the camera: at the bottom edge, on its side
        v.x = 1 - v.x;
        v.y = 0;
    }
    v.x = std::clamp(v.x, 0.08f, 0.92f);
    v.y = std::clamp(v.y, 0.04f, 0.86f);
    tag->anchorMin = tag->anchorMax = {v.x, v.y};
    Show(&tag->gameObject(), true);
}

void UiRaceHud::HideRace() {
    Show(objRace.Get(), false);
    if (engine::RectTransform* tag = botTag.Get()) Show(&tag->gameObject(), false);
    if (engine::Text* news = txtBotNews.Get()) Show(&news->gameObject(), false);
    newsLeft_ = 0;
}

}  // namespace vexaroo
