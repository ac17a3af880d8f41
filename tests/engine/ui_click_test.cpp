// Taps reaching buttons: the router, hit testing order, blocked controls, listeners that change things.
#include <functional>
#include <memory>
#include <string>

#include "engine/ui/canvas_group.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/toggle.hpp"
#include "ui_test_support.hpp"

namespace {

using engine::Button;
using engine::CanvasGroup;
using engine::GameObject;
using engine::Vector2;
namespace ui = engine::ui;

class UiClickTest : public uitest::UiWorld {};

TEST_F(UiClickTest, TapThroughTheRouterClicksOnceWhenTheFingerLifts) {
    Button& play = MakeButton("Play");
    int clicks = 0;
    play.onClick.AddListener([&] { ++clicks; });
    script.Tap(CenterOf(play));
    // Plays only the press of the scripted tap; the release follows in a later frame.
    Frames(1);
    EXPECT_EQ(clicks, 0) << "a press alone is no click";
    Frames(4);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(router.clicksRouted(), 1);
}

TEST_F(UiClickTest, OnlyAPressThatEndsOnTheSameButtonClicks) {
    Button& play = MakeButton("Play");
    // off lies 400 units from the centre, clear of the button.
    const Vector2 c = CenterOf(play), off = c + Vector2{0, 400};
    struct Case {
        const char* what;
        Vector2 from, to;
        int clicks;
    } cases[] = {
        {"slides off the button", c, off, 0},
        {"slides onto the button", off, c, 0},
        {"wobbles within the button", c, c + Vector2{30, 10}, 1},
    };
    for (const Case& k : cases) {
        int clicks = 0;
        const auto id = play.onClick.AddListener([&] { ++clicks; });
        // The drag is spread over three frames, so the router sees the finger travel instead of
        // jump; eight frames are enough for the whole gesture.
        script.Press(k.from).DragTo(k.to, 3).Release();
        Frames(8);
        EXPECT_EQ(clicks, k.clicks) << k.what;
        // The button is shared by all cases, and this listener refers to a local of the loop body.
        // Left in place, it would write to a dead variable in the next case.
        play.onClick.RemoveListener(id);
    }
}

TEST_F(UiClickTest, MouseClicksGoThroughTheRouterToo) {
    Button& play = MakeButton("Play");
    int clicks = 0;
    play.onClick.AddListener([&] { ++clicks; });
    // Adds a second input source beside the scripted one, acting as a mouse. The world's input
    // holds it; the test only keeps a reference.
    auto& mouse = world.input().EmplaceSource<engine::ScriptedInput>(engine::ScriptedInput::Pointer::Mouse);
    mouse.Tap(CenterOf(play));
    Frames(4);
    EXPECT_EQ(clicks, 1);
}

TEST_F(UiClickTest, BlockedButtonsIgnoreClicksAndTaps) {
    struct Case {
        const char* what;
        // Switches off one thing, on the button or on the panel above it.
        std::function<void(Button&, GameObject& panel)> block;
    } cases[] = {
        {"not interactable", [](Button& b, GameObject&) { b.interactable = false; }},
        {"group above not interactable",
         [](Button&, GameObject& panel) { panel.AddComponent<CanvasGroup>().interactable = false; }},
        {"object inactive", [](Button& b, GameObject&) { b.gameObject().SetActive(false); }},
        {"component disabled", [](Button& b, GameObject&) { b.setEnabled(false); }},
    };
    for (const Case& k : cases) {
        GameObject& panel = ui::CreateElement(canvas, std::string("Panel ") + k.what);
        panel.GetComponent<engine::RectTransform>()->Stretch();
        Button& b = *Element(panel, "B", {0, 0}).GetComponent<Button>();
        int clicks = 0;
        b.onClick.AddListener([&] { ++clicks; });
        // Taken before the block is applied, so all cases aim at the spot where the button worked.
        const Vector2 at = CenterOf(b);
        k.block(b, panel);
        // Three ways in are tried: a direct Click, a click by position and a tap through the
        // router. Each has to respect the block by itself, since the first involves no hit test.
        EXPECT_FALSE(b.Click()) << k.what;
        EXPECT_FALSE(ui::ClickAt(world, at)) << k.what;
        script.Tap(at);
        Frames(4);
        EXPECT_EQ(clicks, 0) << k.what;
        panel.SetActive(false);  // out of the next case's way
    }
}

TEST_F(UiClickTest, ListenerThatRemovesItselfRunsOnceAndOthersStillRun) {
    Button& b = MakeButton("B");
    int self = 0, other = 0, late = 0;
    // The id is known only after AddListener returns, so the lambda captures this variable by
    // reference and reads it when the click comes.
    engine::ListenerId selfId = 0;
    selfId = b.onClick.AddListener([&] {
        ++self;
        // The lambda goes on using its captures after this line, so the event must keep a removed
        // listener alive until its call has returned.
        b.onClick.RemoveListener(selfId);
        b.onClick.AddListener([&] { ++late; });  // joins from the next click on
    });
    b.onClick.AddListener([&] { ++other; });
    EXPECT_TRUE(b.Click());
    // First click: self and other run, and late has only just been added. The second click runs
    // other and late, which leaves those two registered.
    EXPECT_EQ(late, 0);
    EXPECT_TRUE(b.Click());
    EXPECT_EQ(self, 1);
    EXPECT_EQ(other, 2);
    EXPECT_EQ(late, 1);
    EXPECT_EQ(b.onClick.listenerCount(), 2);
}

TEST_F(UiClickTest, ListenerThatDestroysTheButtonDuringATapIsSafe) {
    Button& b = MakeButton("B");
    // A handle turns false once the button is gone; the reference b must not be used after that.
    auto handle = b.handleAs<Button>();
    int after = 0;
    b.onClick.AddListener([&] {
        // Clearing the list stops the second listener even though the invoke is already under way.
        b.onClick.RemoveAllListeners();
        world.Destroy(b.gameObject());
    });
    b.onClick.AddListener([&] { ++after; });
    // The second tap lands where the button used to be and must find nothing to click.
    script.Tap(CenterOf(b)).Tap(CenterOf(b));
    Frames(6);
    EXPECT_FALSE(handle);
    EXPECT_EQ(after, 0) << "listeners removed during the click do not run";
}

TEST(UiEventTest, EventDestroyedByItsOwnListenerFinishesTheInvoke) {
    auto event = std::make_unique<engine::UiEvent<int>>();
    int sum = 0;
    event->AddListener([&](int v) {
        sum += v;
        // Destroys the event in the middle of its own Invoke. Unlike RemoveAllListeners, this does
        // not cut the call short: the second listener still gets its 5, which makes 10.
        event.reset();
    });
    event->AddListener([&](int v) { sum += v; });
    // Dangles as soon as the first listener has run, so it is not used again after Invoke.
    engine::UiEvent<int>* raw = event.get();
    raw->Invoke(5);
    EXPECT_EQ(sum, 10);
    EXPECT_EQ(event, nullptr);
}

TEST_F(UiClickTest, LaterSiblingIsOnTopUntilAnotherMovesToFront) {
    Button& first = MakeButton("First");
    Button& second = MakeButton("Second", {50, 0});
    // A point that both buttons cover, so only the sibling order decides.
    const Vector2 overlap = CenterOf(first) + Vector2{60, 0};
    EXPECT_EQ(ui::HitTest(world, overlap).button(), &second);
    first.transform().SetAsLastSibling();
    EXPECT_EQ(ui::HitTest(world, overlap).button(), &first);
    EXPECT_EQ(ui::HitTest(world, CenterOf(first) + Vector2{-90, 0}).button(), &first);
}

TEST_F(UiClickTest, HigherSortingOrderWinsWhateverTheCreationOrder) {
    Button& low = MakeButton("Low");
    // Raises the older canvas above the popup made next. With equal orders the test could not tell
    // sorting order from creation order.
    canvas.GetComponent<engine::Canvas>()->sortingOrder = 1;
    GameObject& popup = ui::CreateCanvas(world, "Popup", 0);
    Button& high = *Element(popup, "High", {0, 0}).GetComponent<Button>();
    EXPECT_EQ(ui::HitTest(world, CenterOf(low)).button(), &low) << "order 1 beats order 0 made later";
    // Takes effect on the next hit test, with no frame in between.
    popup.GetComponent<engine::Canvas>()->sortingOrder = 2;
    EXPECT_EQ(ui::HitTest(world, CenterOf(low)).button(), &high);
}

TEST_F(UiClickTest, BackdropSwallowsTapsUnlessItsGroupLetsThemThrough) {
    Button& b = MakeButton("B");
    GameObject& backdrop = Element(canvas, "Backdrop", {0, 0}, /*button=*/false);
    backdrop.GetComponent<engine::RectTransform>()->Stretch();
    backdrop.GetComponent<engine::Image>()->color.a = 0;  // invisible, still in the way
    const auto hit = ui::HitTest(world, CenterOf(b));
    EXPECT_EQ(hit.graphic, backdrop.GetComponent<engine::Image>());
    // The result names the graphic in the way but tests false, because the backdrop has no button
    // to click.
    EXPECT_FALSE(hit);
    EXPECT_FALSE(ui::ClickAt(world, CenterOf(b)));

    auto& group = backdrop.AddComponent<CanvasGroup>();
    // From here on three switches let taps through, one at a time: blocksRaycasts, the group's
    // alpha at 0, and the image's raycastTarget. The image's own alpha, 0 all along, is not one of
    // them.
    group.blocksRaycasts = false;
    EXPECT_EQ(ui::HitTest(world, CenterOf(b)).button(), &b);
    group.blocksRaycasts = true;
    group.alpha = 0;
    EXPECT_EQ(ui::HitTest(world, CenterOf(b)).button(), &b) << "a faded-out group takes no taps";
    backdrop.GetComponent<engine::Image>()->raycastTarget = false;
    // Back to 1, so that only raycastTarget can explain the click below.
    group.alpha = 1;
    EXPECT_TRUE(ui::ClickAt(world, CenterOf(b)));
}

TEST_F(UiClickTest, LabelInsideAButtonPressesTheButton) {
    Button& b = MakeButton("B");
    GameObject& label = ui::CreateElement(b.gameObject(), "Label");
    // The label covers the whole button, so the tap lands on it too and the click has to reach the
    // parent.
    label.GetComponent<engine::RectTransform>()->Stretch();
    label.AddComponent<engine::Text>().text = "PLAY";
    int clicks = 0;
    b.onClick.AddListener([&] { ++clicks; });
    script.Tap(CenterOf(b));
    Frames(3);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(ui::FindButton(world, "Canvas/B"), &b);
    // A lookup by path wants the button on the named object itself; it does not climb to the
    // parent as a tap does.
    EXPECT_EQ(ui::FindButton(world, "Canvas/B/Label"), nullptr);
    EXPECT_EQ(ui::FindButton(world, "Canvas/Missing"), nullptr);
}

TEST_F(UiClickTest, ToggleFlipsOnTapAndTellsOnlyRealChanges) {
    GameObject& obj = Element(canvas, "Sound", {0, 0}, /*button=*/false);
    auto& toggle = obj.AddComponent<engine::Toggle>();
    std::vector<bool> seen;
    toggle.onValueChanged.AddListener([&](bool on) { seen.push_back(on); });
    // The toggle is already off, so this tells nobody. The tap then turns it on (first true), the
    // next call turns it off silently, and the last turns it on again (second true).
    toggle.SetIsOn(false);
    script.Tap(CenterOf(toggle));
    Frames(3);
    toggle.SetIsOnWithoutNotify(false);
    toggle.SetIsOn(true);
    EXPECT_EQ(seen, (std::vector<bool>{true, true}));
}

TEST_F(UiClickTest, TwoRoutersDoNotClickTwice) {
    Button& b = MakeButton("B");
    GameObject& other = ui::CreateCanvas(world, "Other");
    // A second live router in the same world sees the same tap, yet only one of the two may act on
    // it.
    other.AddComponent<engine::UiInputRouter>();
    int clicks = 0;
    b.onClick.AddListener([&] { ++clicks; });
    script.Tap(CenterOf(b));
    Frames(3);
    EXPECT_EQ(clicks, 1);
    router.setEnabled(false);
    script.Tap(CenterOf(b));
    Frames(3);
    EXPECT_EQ(clicks, 2) << "the standing-by router takes over";
}

}  // namespace
