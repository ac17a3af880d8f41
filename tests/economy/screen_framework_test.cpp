// The screen base: show and hide rules, callbacks, front ordering, traces, routines of hidden screens,
// and the popup backdrop.
#include <memory>
#include <string>
#include <vector>

#include "economy/ui/ui_canvas.hpp"
#include "economy/ui/ui_canvas_popup.hpp"
#include "engine/core/object.hpp"
#include "engine/core/routine.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/ui_model.hpp"
#include "screen_test_support.hpp"

namespace {

using engine::GameObject;
using vexaroo::UICanvas;

// A plain screen that adds nothing but two routines for the tests to start on it. Its class name
// is what appears in the trace, whatever the object is called.
class ProbeScreen : public UICanvas {
public:
    // Counts to *ticks every frame for as long as it runs.
    static engine::Routine CountFrames(int* ticks) {
        // The loop has no end of its own, so the count stops only when the routine itself is
        // stopped. The first tick comes one frame after the start.
        for (;;) {
            co_await engine::NextFrame{};
            ++*ticks;
        }
    }
    // Hides its own screen half way through; what follows in that step must still run.
    static engine::Routine HideHalfWay(ProbeScreen* screen, int* steps) {
        co_await engine::WaitForSeconds(0.1f);
        // The hide comes from inside the routine that it stops. The running step must still
        // finish, which makes steps 1, but the wait after it must never resume, so steps does not
        // reach 2.
        screen->Show(false, false);
        ++*steps;
        co_await engine::NextFrame{};
        ++*steps;
    }
};

class ScreenFrameworkTest : public screentest::ScreenWorld {
protected:
    GameObject& canvas = engine::ui::CreateCanvas(world, "Canvas");

    // Makes an inactive screen whose callbacks write to the shared log. The object is switched off
    // before the callbacks are attached, so the log holds only what the test itself causes.
    ProbeScreen& MakeScreen(const std::string& name) {
        GameObject& obj = engine::ui::CreateElement(canvas, name);
        auto& screen = obj.AddComponent<ProbeScreen>();
        obj.SetActive(false);
        screen.ActionOpen = [this, &screen] { log.push_back("open " + screen.gameObject().name()); };
        screen.ActionClose = [this, &screen] {
            // Noting whether the object is still active pins down the order: the close callback
            // has to run before the object is deactivated.
            log.push_back("close " + screen.gameObject().name() +
                          (screen.gameObject().activeSelf() ? " (still active)" : " (already inactive)"));
        };
        return screen;
    }
    std::vector<std::string> log;
};

TEST_F(ScreenFrameworkTest, ShowOpensOnceAndHideClosesBeforeDeactivating) {
    ProbeScreen& win = MakeScreen("Win");
    win.Show(true, false);
    EXPECT_TRUE(win.IsShow());
    EXPECT_TRUE(win.gameObject().activeSelf());
    // From here on, one repeated show, one repeated hide and a back press on a hidden screen must
    // add nothing to the log or the trace.
    win.Show(true, false);
    win.Show(false, false);
    EXPECT_FALSE(win.IsShow());
    EXPECT_FALSE(win.gameObject().activeSelf());
    win.Show(false, false);
    win.OnBackPressed();
    EXPECT_EQ(log, (std::vector<std::string>{"open Win", "close Win (still active)"}))
        << "a second show and hiding a hidden screen call nothing";
    EXPECT_EQ(ScreenEvents(), (std::vector<std::string>{"ProbeScreen:shown", "ProbeScreen:hidden"}));
}

TEST_F(ScreenFrameworkTest, ShowingAShownScreenOnlyBringsItToTheFront) {
    ProbeScreen& lobby = MakeScreen("Lobby");
    ProbeScreen& shop = MakeScreen("Shop");
    lobby.Show(true, false);
    shop.Show(true, false);
    // Screens start in the order they were made, lobby at 0 and shop at 1. Both lists are then
    // cleared so that only the second show of the lobby is observed.
    ASSERT_EQ(shop.transform().GetSiblingIndex(), 1);
    log.clear();
    events.clear();
    lobby.Show(true, false);
    EXPECT_EQ(lobby.transform().GetSiblingIndex(), 1) << "moved in front of the shop";
    EXPECT_TRUE(log.empty());
    EXPECT_TRUE(ScreenEvents().empty());

    lobby.Show(false, false);
    // The lobby is now at 1 and the shop at 0. With the switch off on both, showing either again
    // must leave those places alone.
    shop.isAutoSetSortingLayer = false;
    lobby.isAutoSetSortingLayer = false;
    lobby.Show(true, false);
    EXPECT_EQ(lobby.transform().GetSiblingIndex(), 1) << "stays where it is";
    shop.Show(true, false);
    EXPECT_EQ(shop.transform().GetSiblingIndex(), 0) << "without auto sorting a show keeps the order";
}

TEST_F(ScreenFrameworkTest, WhatHidingDoesToTheObject) {
    struct Case {
        bool disable, destroy;
        // The first row is the one to remember: when both flags are set, disabling wins and the
        // object survives. With neither set, hiding still deactivates it.
        bool destroyed;
    } cases[] = {{true, true, false}, {true, false, false}, {false, true, true}, {false, false, false}};
    for (const Case& k : cases) {
        ProbeScreen& s = MakeScreen("S");
        s.isDisableWhenClosed = k.disable;
        s.isDestroyWhenClosed = k.destroy;
        // The handle turns empty when its object is destroyed, so it can be asked after the hide,
        // when a plain reference might no longer be valid.
        engine::Handle<GameObject> obj = s.gameObject().handle();
        s.Show(true, false);
        s.Show(false, false);
        Frames(1);
        SCOPED_TRACE(testing::Message() << "disable " << k.disable << " destroy " << k.destroy);
        ASSERT_EQ(!obj, k.destroyed);
        if (obj) {
            EXPECT_FALSE(obj->activeSelf());
            world.Destroy(*obj);
        }
        // Lets the destruction take effect before the next case makes another object with the same
        // name.
        Frames(1);
    }
}

TEST_F(ScreenFrameworkTest, RoutinesOfAScreenStopWhenItHides) {
    ProbeScreen& wheel = MakeScreen("Wheel");
    wheel.Show(true, false);
    int ticks = 0;
    wheel.StartCoroutine(ProbeScreen::CountFrames(&ticks));
    Frames(3);
    EXPECT_EQ(ticks, 3);
    wheel.Show(false, false);
    // Three more frames would bring the count to 6 if the routine had only lost its screen and not
    // been stopped.
    Frames(3);
    EXPECT_EQ(ticks, 3) << "a hidden screen's routine never resumes";
    wheel.Show(true, false);
    Frames(2);
    EXPECT_EQ(ticks, 3) << "showing again does not revive it either";
}

TEST_F(ScreenFrameworkTest, AStepThatHidesItsScreenRunsToItsEnd) {
    ProbeScreen& win = MakeScreen("Win");
    win.Show(true, false);
    int steps = 0;
    win.StartCoroutine(ProbeScreen::HideHalfWay(&win, &steps));
    // Ten frames are 0.2 s, twice the wait in the routine, so there is ample time for the second
    // increment to show up if the routine were still alive.
    Frames(10);
    EXPECT_FALSE(win.IsShow());
    EXPECT_EQ(steps, 1);
}

TEST_F(ScreenFrameworkTest, RectIsTheScreensOwn) {
    ProbeScreen& s = MakeScreen("S");
    EXPECT_EQ(s.rect(), s.gameObject().GetComponent<engine::RectTransform>());
    EXPECT_EQ(s.rect(), s.rect());
}

TEST_F(ScreenFrameworkTest, TappingAPopupsBackdropHidesIt) {
    auto scope = std::make_unique<engine::World::ConstructionScope>(world);  // as a scene builder does
    GameObject& obj = engine::ui::CreateElement(canvas, "Popup");
    obj.GetComponent<engine::RectTransform>()->Stretch();
    GameObject& bg = engine::ui::CreateElement(obj, "BG");
    bg.GetComponent<engine::RectTransform>()->Stretch();
    bg.AddComponent<engine::Image>();
    auto& popup = obj.AddComponent<vexaroo::UICanvasPopup>();
    // The popup is added before its button is assigned. Keeping the scope open until after this
    // line means the popup is fully wired when construction ends.
    popup.btnBG = bg.AddComponent<engine::Button>().handleAs<engine::Button>();
    scope.reset();

    popup.Show(true, false);
    ASSERT_TRUE(engine::ui::ClickAt(world, {540, 960}));
    EXPECT_FALSE(popup.IsShow());
    EXPECT_FALSE(obj.activeSelf());
    popup.Show(true, false);
    // The backdrop is stretched over the popup and the popup over the canvas, so a tap near the
    // corner must close it just as one in the middle did.
    ASSERT_TRUE(engine::ui::ClickAt(world, {100, 100}));
    EXPECT_FALSE(popup.IsShow()) << "bound once, works every time";
}

}  // namespace
