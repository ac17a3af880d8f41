#pragma once
// The race's heads-up display under the top bar: the display level and a bar of how far along the
// track the player's runner is, from where it stood at the start to the finish marker. Shown while the
// race runs (not in the lobby, not once the duel's health bars take that place).
//
// In a race against the bot it also tells the race: both runners as markers on the bar, who leads
// ("1ST" / "2ND"), the bot's name tag over its head (kept at the screen's edge when it is out of view)
// and a line when the bot slips or falls, so its stumbles are seen even when it runs off screen.
#include <string_view>

#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"
#include "foundation/vocabulary.hpp"

namespace engine {
class GameObject;
class Image;
class RectTransform;
class Text;
}  // namespace engine

namespace vexaroo {

class GameController;

class UiRaceHud : public engine::Component {
public:
    // ---- Designer-set -------------------------------------------------------------------------------
    engine::Handle<engine::GameObject> objHud;  // shown during the race only
    engine::Handle<engine::Text> txtLevel;      // "LEVEL 3"
    engine::Handle<engine::Image> imgProgress;  // filled along the track
    engine::Handle<engine::GameObject> objHidesHud;  // while this is up (the duel's health bars), no HUD
    // Two-runner races only.
    engine::Handle<engine::GameObject> objRace;            // the rank and the markers
    engine::Handle<engine::Text> txtRank;                  // kFirst or kSecond
    engine::Handle<engine::RectTransform> markerPlayer;    // on the bar, at the player's share of the way
    engine::Handle<engine::RectTransform> markerBot;       // on the bar, at the bot's
    engine::Handle<engine::RectTransform> botTag;          // the name tag, over the bot's head on screen
    engine::Handle<engine::Text> txtBotNews;               // kBotSlipped / kBotFell, for a while
    float barWidth = 640;      // canvas units the markers travel
    float newsSeconds = 1.6f;  // how long a line about the bot stays (scaled game time: a pause holds it)

    static constexpr std::string_view kFirst = "1ST";
    static constexpr std::string_view kSecond = "2ND";
    static constexpr std::string_view kBotName = "RIVAL";
    static constexpr std::string_view kBotSlipped = "RIVAL SLIPPED!";
    static constexpr std::string_view kBotFell = "RIVAL FELL!";

    // Share of the way from start to finish, 0 to 1.
    static float Progress(float startZ, float z, float finishZ);
    // The player leads on equal footing: the bot has to be ahead to be first.
    static std::string_view Rank(float playerZ, float botZ) { return botZ > playerZ ? kSecond : kFirst; }
    // The line a bot's state calls for, empty for none (a slip is the hazard stun, a fall its death).
    static std::string_view NewsOf(BotState state);

protected:
    void LateUpdate() override;  // after the runners moved and the camera followed

private:
    void ShowRace(const GameController& level, float playerZ, float finishZ);
    void HideRace();

    const GameController* level_ = nullptr;  // the level the start was taken in (compared, never used)
    float startZ_ = 0;  // the player's, at the start: both runners are measured from it
    int shownLevel_ = -1;
    BotState botState_ = BotState::Idle;
    float newsLeft_ = 0;
};

}  // namespace vexaroo
