// The real game in the real window (offscreen GL): a mouse tap on the lobby's play button and a drag
// arrive through SDL's events, and the drawn frames show the lobby, then the race.
#include "window_test_support.hpp"

#include <SDL2/SDL.h>

#include "content/game_host.hpp"
#include "economy/ui/ui_controller.hpp"
#include "economy/ui/ui_main_lobby.hpp"
#include "engine/input/input.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/rect_transform.hpp"
#include "game/game_controller.hpp"
#include "game/game_fsm.hpp"
#include "game/game_manager.hpp"
#include "platform/desktop_app.hpp"
#include "platform/screenshot.hpp"
#include "platform/ui_drawer.hpp"
#include "runners/character_controll.hpp"

namespace vexaroo {
namespace {

// The options below set no window size, so these must equal the default size that RunDesktop
// opens. They turn the button's place into window pixels and are compared with the width of both
// captures.
constexpr int kWidth = 540, kHeight = 960;

// SDL_Event is a union, so just the member that belongs to the type is filled in. The flag for a
// held button matters for motion alone; a press or release takes its state from the type.
void PushMouse(Uint32 type, int x, int y, bool held) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
        e.motion.x = x;
        e.motion.y = y;
        // Motion carries a mask of the buttons held down, unlike the pressed or released value of
        // a button event.
        e.motion.state = held ? SDL_BUTTON_LMASK : 0;
        e.motion.which = 0;
    } else {
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x;
        e.button.y = y;
        e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.button.which = 0;
    }
    SDL_PushEvent(&e);
}

// Share of pixels in a window-space rectangle (origin top-left) that satisfy a colour rule.
template <class Rule>
double Share(const platform::RgbaImage& img, int x0, int y0, int x1, int y1, Rule rule) {
    int hits = 0, total = 0;
    // The right and bottom bounds are exclusive and nothing is clamped, so the caller must keep
    // the rectangle inside the image.
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const std::uint8_t* p = img.At(x, y);
            hits += rule(p[0], p[1], p[2]) ? 1 : 0;
            ++total;
        }
    // An empty rectangle yields 0 instead of dividing by zero.
    return total ? static_cast<double>(hits) / total : 0.0;
}

TEST(WindowGameTest, TapPlayThenDragShowsTheRace) {
    testing_support::UseOffscreenDrivers();
    {
        // The probe has its own block so that it is gone before RunDesktop opens the window under
        // test.
        platform::DesktopWindow probe;
        std::string error;
        if (!probe.Open({}, error)) GTEST_SKIP() << "no OpenGL window here: " << error;
    }
    HostOptions hostOptions;
    hostOptions.memoryPrefs = true;
    hostOptions.seed = 3;
    std::string error;
    auto host = GameHost::Create(hostOptions, error);
    ASSERT_TRUE(host) << error;
    host->Boot();

    ::platform::UiDrawer ui;
    platform::DesktopOptions o;
    o.vsync = false;
    // One tick for each drawn frame, so the exact frame numbers compared in both callbacks are
    // each met once.
    o.fixedDelta = 1.0f / 60;
    // The run must outlast frame 200, where the race is captured.
    o.maxFrames = 220;
    o.uiInit = [&ui](SDL_Window* w, void* c) { ui.Init(w, static_cast<SDL_GLContext>(c)); };
    o.uiShutdown = [&ui] { ui.Shutdown(); };

    platform::RgbaImage lobby, race;
    int playX = 0, playY = 0;
    float runnerXAtDrag = 0;
    o.afterStep = [&](engine::World& world) {
        const auto frame = world.time().frameCount();
        GameManager* gm = host->gameManager();
        // One frame after the lobby capture at 59, so that picture shows the button before it is
        // pressed.
        if (frame == 60) {
            // Where the play button is drawn, in window pixels (the model's origin is bottom-left).
            engine::Button* play = gm->uiController->uiMainLobby->PlayButton();
            const engine::Rect r = play->gameObject().GetComponent<engine::RectTransform>()->ComputeRect();
            const engine::Vector2 screen = world.input().screenSize();
            playX = static_cast<int>(r.center().x * kWidth / screen.x);
            // The vertical axis is flipped here: on a 960 high screen a centre at 240 from the
            // bottom becomes 960 - 240 = 720 from the top.
            playY = kHeight - static_cast<int>(r.center().y * kHeight / screen.y);
            PushMouse(SDL_MOUSEBUTTONDOWN, playX, playY, true);
        }
        // Press and release are two frames apart, so the game gets steps in which the button is
        // down.
        if (frame == 62) PushMouse(SDL_MOUSEBUTTONUP, playX, playY, false);
        if (frame == 120) {
            // The position is noted before the drag begins, as the base for the steering check
            // after the run.
            runnerXAtDrag = gm->CurrentLevelManager()->Player()->transform().position().x;
            PushMouse(SDL_MOUSEBUTTONDOWN, 270, 700, true);
        }
        // The pointer goes 150 pixels right at the same height and stays down until frame 150.
        if (frame == 122) PushMouse(SDL_MOUSEMOTION, 420, 700, true);
        if (frame == 150) PushMouse(SDL_MOUSEBUTTONUP, 420, 700, false);
    };
    o.uiDraw = [&](engine::World& world, int w, int h) {
        // The interface is drawn first so that the captures below contain it.
        ui.Draw(world, w, h);
        const auto frame = world.time().frameCount();
        if (frame == 59) lobby = platform::ReadFramebuffer(w, h);
        if (frame == 200) race = platform::ReadFramebuffer(w, h);
    };
    ASSERT_EQ(platform::RunDesktop(*host, o), platform::kDesktopOk);

    GameManager* gm = host->gameManager();
    EXPECT_EQ(gm->GameStateController().GetCurrentState(), static_cast<int>(GameState::IN_GAME))
        << "the mouse tap reached the play button through SDL and the engine's input";
    EXPECT_GT(gm->CurrentLevelManager()->Player()->transform().position().x, runnerXAtDrag + 0.5f)
        << "the drag to the right steered the runner right";
    ASSERT_EQ(lobby.width, kWidth);
    ASSERT_EQ(race.width, kWidth);
    // Green must be bright and lead both other channels by more than 40: (60, 200, 80) passes,
    // while white (255, 255, 255) fails.
    auto green = [](int r, int g, int b) { return g > 150 && g > r + 40 && g > b + 40; };
    EXPECT_GT(Share(lobby, playX - 40, playY - 10, playX + 40, playY + 10, green), 0.6) << "the play button";
    EXPECT_LT(Share(race, playX - 40, playY - 10, playX + 40, playY + 10, green), 0.1) << "the lobby is gone";
    // The race: the track fills the lower middle of the picture and differs from the sky above it.
    auto differs = [&](const platform::RgbaImage& a, int y) {
        // The reference is taken from the same picture, so no sky colour is fixed here. The three
        // channel differences are added up: 10 + 10 + 10 is still sky, 31 is not.
        const std::uint8_t* sky = a.At(20, 150);
        return Share(a, 200, y, 340, y + 40, [&](int r, int g, int b) {
            return std::abs(r - sky[0]) + std::abs(g - sky[1]) + std::abs(b - sky[2]) > 30;
        });
    };
    EXPECT_GT(differs(race, 600), 0.5) << "the track and the runner are drawn";
}

}  // namespace
}  // namespace vexaroo
