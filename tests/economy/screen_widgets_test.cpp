// The small widgets: fill bars, the countdown label, page dots, spinners, world-space bars and the
// duel's bars and tap button.
#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "economy/ui/cooldown_sprite.hpp"
#include "economy/ui/element_tab_bottom.hpp"
#include "economy/ui/force_bar.hpp"
#include "economy/ui/heart_controll.hpp"
#include "economy/ui/spinner.hpp"
#include "economy/ui/tap_controll.hpp"
#include "economy/ui/ui_image_fill.hpp"
#include "economy/ui/ui_remain_time_to_play.hpp"
#include "engine/core/object.hpp"
#include "engine/render/camera.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/ui_model.hpp"
#include "screen_test_support.hpp"

namespace {

using engine::GameObject;
using engine::Image;

// Gives each widget test a canvas to build on. Widgets are put together by hand here, so a test
// shows exactly which references its widget needs.
class ScreenWidgetsTest : public screentest::ScreenWorld {
protected:
    GameObject& canvas = engine::ui::CreateCanvas(world, "Canvas");

    // How far the object's scale strays from 1 over the next frames.
    float LargestSwing(engine::Transform& t, int frames) {
        float swing = 0;
        for (int i = 0; i < frames; ++i) {
            world.Step(0.007f);  // off the beat of the swings, so the samples catch them
            swing = std::max(swing, glm::length(t.localScale() - engine::Vector3{1, 1, 1}));
        }
        return swing;
    }
    // Makes a filled bar at the given amount. The image has to be there for the fill component to
    // find, so it is added first.
    vexaroo::UIImageFill& MakeFill(float start) {
        GameObject& obj = engine::ui::CreateElement(canvas, "Bar");
        auto& image = obj.AddComponent<Image>();
        image.type = engine::ImageType::Filled;
        image.setFillAmount(start);
        return obj.AddComponent<vexaroo::UIImageFill>();  // finds its own image
    }
};

TEST_F(ScreenWidgetsTest, ImmediateFillValuesAreClampedAndSetAtOnce) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        float percent, expected;
    } cases[] = {{1.5f, 1}, {-0.5f, 0}, {0.3f, 0.3f}, {nan, 0}};
    vexaroo::UIImageFill& fill = MakeFill(0.5f);
    for (const Case& k : cases) {
        fill.SetValue(k.percent, 0);
        EXPECT_FLOAT_EQ(fill.value(), k.expected) << "percent " << k.percent;
    }
}

TEST_F(ScreenWidgetsTest, TimedFillEasesThereAndANewValueReplacesTheGlide) {
    vexaroo::UIImageFill& fill = MakeFill(1);
    // The second argument is the duration in seconds. The value must not jump at the call, must
    // lie strictly between the ends after 0.24 s, and must have arrived after 32 frames, which are
    // 0.64 s.
    fill.SetValue(0.2f, 0.5f);
    EXPECT_FLOAT_EQ(fill.value(), 1) << "not at once";
    Frames(12);  // 0.24 s: in between
    EXPECT_GT(fill.value(), 0.2f);
    EXPECT_LT(fill.value(), 1.0f);
    Frames(20);
    EXPECT_FLOAT_EQ(fill.value(), 0.2f);

    fill.SetValue(1, 1);
    Frames(10);
    // Interrupts the one-second glide after 0.2 s. The 60 frames that follow last 1.2 s, longer
    // than the whole glide, so a glide still running would have dragged the bar to 1 by then.
    fill.SetValue(0.9f, 0);
    Frames(60);
    EXPECT_FLOAT_EQ(fill.value(), 0.9f) << "the earlier glide no longer pulls the bar";
}

// A countdown with its label on a child object. The world owns both components and the pointers
// are only borrowed.
class RemainTimeTest : public ScreenWidgetsTest {
protected:
    RemainTimeTest() {
        GameObject& obj = engine::ui::CreateElement(canvas, "Timer");
        label = &engine::ui::CreateElement(obj, "Text").AddComponent<engine::Text>();
        timer = &obj.AddComponent<vexaroo::UiRemainTimeToPlay>();
        timer->txtTime = label->handleAs<engine::Text>();
    }
    bool Red() const { return label->color == engine::Color{1, 0, 0, 1}; }
    // Paints the label white by hand, so that the next red can only come from a new warning.
    void Calm() { label->color = {1, 1, 1, 1}; }
    engine::Text* label;
    vexaroo::UiRemainTimeToPlay* timer;
};

TEST_F(RemainTimeTest, TextShowsRoundedMinutesAndSeconds) {
    struct Case {
        float time;
        const char* text;
        float remain;
    } cases[] = {{65.2f, "01:05", 65.2f}, {600, "10:00", 600}, {59.6f, "01:00", 59.6f}, {-3, "00:00", 0}};
    for (const Case& k : cases) {
        timer->SetLayout(k.time);
        EXPECT_EQ(label->text, k.text) << k.time;
        EXPECT_FLOAT_EQ(timer->timeRemain, k.remain);
    }
}

TEST_F(RemainTimeTest, LastSecondsWarnOncePerNewText) {
    timer->SetLayout(5.2f);
    EXPECT_FALSE(Red()) << "five seconds left is not yet the warning";
    // The warning goes by the rounded second. 5.2 rounds to 5 and stays calm, while 4.4 rounds to
    // 4 and turns the label red.
    timer->SetLayout(4.4f);
    EXPECT_EQ(label->text, "00:04");
    EXPECT_TRUE(Red());
    EXPECT_GT(LargestSwing(label->transform(), 35), 0.5f) << "the punch swells the text";
    EXPECT_FLOAT_EQ(label->transform().localScale().x, 1.0f) << "and returns it to its size";

    Calm();
    timer->SetLayout(4.2f);
    // Both 4.2 and 3.6 round to 4, so the text does not change and nothing may fire. 3.4 rounds to
    // 3, a new text, and warns again.
    timer->SetLayout(3.6f);
    EXPECT_EQ(label->text, "00:04");
    EXPECT_FALSE(Red()) << "the same text shown again does not warn again";
    timer->SetLayout(3.4f);
    EXPECT_EQ(label->text, "00:03");
    EXPECT_TRUE(Red());

    timer->ActiveUI(false);
    EXPECT_FALSE(timer->gameObject().activeSelf());
    EXPECT_FALSE(Red()) << "hiding paints the text white again";
}

TEST_F(RemainTimeTest, QuickWarningsNeverLeaveTheTextSwollen) {
    // A new warning comes every 0.04 s, before the last punch has had time to settle. If a punch
    // took the swollen scale for its resting size, the text would stay too big. The 20 frames
    // afterwards let the last one finish.
    for (float t : {4.0f, 3.0f, 2.0f, 1.0f}) {
        timer->SetLayout(t);
        Frames(2);
    }
    Frames(20);
    EXPECT_FLOAT_EQ(label->transform().localScale().x, 1.0f);
}

TEST_F(ScreenWidgetsTest, PageDotShowsTheLitOrDimSprite) {
    GameObject& obj = engine::ui::CreateElement(canvas, "Dot");
    auto& dot = obj.AddComponent<vexaroo::ElementTabBottom>();
    Image& image = obj.AddComponent<Image>();
    dot.imgIcon = image.handleAs<Image>();
    // The order matters: the first sprite is the lit one and the second the dim one.
    dot.listSprTab = {"on", "off"};
    dot.Setup(true);
    EXPECT_EQ(image.sprite, "on");
    dot.Setup(false);
    EXPECT_EQ(image.sprite, "off");
}

TEST_F(ScreenWidgetsTest, SpinnerTurnsAtItsSpeedFromWhereItStood) {
    GameObject& obj = world.CreateObject("Coin");
    // Starting at 30 degrees shows that the spin adds to the present angle: 30 + 0.5 x 120 = 90.
    // Starting from zero it would end at 60.
    obj.transform().setEulerAngles({0, 30, 0});
    obj.AddComponent<vexaroo::Spinner>();
    Frames(25);  // 0.5 s at 120 degrees a second
    EXPECT_NEAR(obj.transform().eulerAngles().y, 90, 0.5);
}

TEST_F(ScreenWidgetsTest, CooldownBarFacesTheMainCameraAndSizesItsBar) {
    GameObject& cam = world.CreateObject("Main Camera");
    // The bar is never handed a camera, so the tag is how it finds this one.
    cam.setTag("MainCamera");
    cam.transform().setPosition({0, 5, -10});
    cam.AddComponent<engine::Camera>();
    GameObject& obj = world.CreateObject("Cooldown");
    obj.transform().setPosition({3, 0, 0});
    GameObject& bar = world.CreateObject("Bar", &obj.transform());
    auto& sprite = obj.AddComponent<vexaroo::CooldownSprite>();
    sprite.cooldownBar = bar.handle();
    Frames(1);
    const engine::Vector3 toCamera = glm::normalize(engine::Vector3{0, 5, -10} - engine::Vector3{3, 0, 0});
    // Both vectors have length 1, so the dot product is the cosine of the angle between them.
    // Above 0.999 means the bar faces the camera to within about 2.6 degrees.
    EXPECT_GT(glm::dot(obj.transform().forward(), toCamera), 0.999f);

    // A value above 1 is clamped, so the bar is never longer than full. Only x carries the value,
    // while y and z stay at 1.
    sprite.SetValue(1.7f);
    EXPECT_EQ(bar.transform().localScale(), (engine::Vector3{1, 1, 1}));
    sprite.SetValue(0.25f);
    EXPECT_EQ(bar.transform().localScale(), (engine::Vector3{0.25f, 1, 1}));
}

// The hearts widget with its three bars: both health bars start full and punch power starts empty.
// The bars are connected by hand, and the references not needed here are left unset.
class DuelWidgetsTest : public ScreenWidgetsTest {
protected:
    DuelWidgetsTest() {
        GameObject& obj = engine::ui::CreateElement(canvas, "Hearts");
        hearts = &obj.AddComponent<vexaroo::HeartControll>();
        player = &MakeFill(1);
        boss = &MakeFill(1);
        GameObject& frame = engine::ui::CreateElement(canvas, "PowerFrame");
        power = &MakeFill(0);
        // The jolt acts on the parent of the power bar. MakeFill puts bars directly under the
        // canvas, so without a frame of its own this bar would shake the canvas.
        power->transform().SetParent(&frame.transform());
        hearts->HeartFillPlayer = player->handleAs<vexaroo::UIImageFill>();
        hearts->HeartFillBoss = boss->handleAs<vexaroo::UIImageFill>();
        hearts->FillBar = power->handleAs<vexaroo::UIImageFill>();
    }
    vexaroo::HeartControll* hearts;
    vexaroo::UIImageFill* player;
    vexaroo::UIImageFill* boss;
    vexaroo::UIImageFill* power;
};

TEST_F(DuelWidgetsTest, HitsLowerTheRightBarByTheirShareAndStopAtEmpty) {
    hearts->TrumauBoss(50, 1000);
    EXPECT_FLOAT_EQ(boss->value(), 0.95f);
    EXPECT_FLOAT_EQ(player->value(), 1);
    hearts->TrumauPlayer(100, 1000);
    EXPECT_FLOAT_EQ(player->value(), 0.9f);
    // The boss has 0.95 left and each hit takes 0.05, so 19 hits empty the bar. The other eleven
    // must leave it at 0 and not below.
    for (int i = 0; i < 30; ++i) hearts->TrumauBoss(50, 1000);
    EXPECT_FLOAT_EQ(boss->value(), 0);
    hearts->Show(true);
    EXPECT_FLOAT_EQ(boss->value(), 1) << "a new duel starts at full health";
    EXPECT_FLOAT_EQ(player->value(), 1);
}

TEST_F(DuelWidgetsTest, PunchPowerAddsUpAndJoltsItsFrame) {
    // Each call adds to the bar instead of setting it: two times 0.3 gives 0.6.
    hearts->FillForce(0.3f);
    hearts->FillForce(0.3f);
    EXPECT_FLOAT_EQ(power->value(), 0.6f);
    EXPECT_GT(LargestSwing(*power->transform().parent(), 35), 0.1f);
    EXPECT_EQ(power->transform().parent()->localScale(), (engine::Vector3{1, 1, 1}));
}

TEST_F(ScreenWidgetsTest, ForceReadsWhereTheNeedleWasStopped) {
    GameObject& obj = engine::ui::CreateElement(canvas, "ForceBar");
    GameObject& hand = engine::ui::CreateElement(obj, "Hand");
    auto& bar = obj.AddComponent<vexaroo::ForceBar>();
    bar.MaxPosition = 300;
    bar.MinPosition = -300;
    auto* needle = hand.GetComponent<engine::RectTransform>();
    bar.hand = needle->handleAs<engine::RectTransform>();
    struct Case {
        float x, force;
    } cases[] = {{0, 1}, {300, 0}, {-300, 0}, {-60, 0.8f}, {120, 0.6f}};
    for (const Case& k : cases) {
        bar.StartMove();
        // The needle is placed by hand between start and stop. No frame runs in between, so the
        // motion cannot carry it away from the position under test.
        needle->anchoredPosition.x = k.x;
        bar.StopMove();
        EXPECT_FALSE(bar.isMove);
        EXPECT_NEAR(bar.GetForce(), k.force, 1e-6) << "stopped at " << k.x;
    }
    // The last case left the needle at 120. Switching the object off and on must send it back to
    // MinPosition without a call to StartMove.
    obj.SetActive(false);
    obj.SetActive(true);
    EXPECT_FLOAT_EQ(needle->anchoredPosition.x, -300) << "a bar coming into view starts at its left end";
}

TEST_F(ScreenWidgetsTest, TapButtonPunchesAndBounces) {
    GameObject& obj = engine::ui::CreateElement(canvas, "Tap");
    GameObject& btn = engine::ui::CreateElement(obj, "BtnTap");
    btn.AddComponent<Image>();
    auto& button = btn.AddComponent<engine::Button>();
    // The object stays inactive while the tap widget is added and given its button. Show then
    // activates it with everything in place.
    obj.SetActive(false);
    auto& tap = obj.AddComponent<vexaroo::TapControll>();
    tap.btnTap = button.handleAs<engine::Button>();
    int punches = 0;
    tap.onTap = [&] { ++punches; };

    tap.Show(true);
    ASSERT_TRUE(engine::ui::ClickAt(world, {540, 960}));
    EXPECT_EQ(punches, 1);
    EXPECT_GT(LargestSwing(btn.transform(), 20), 0.1f);
    EXPECT_EQ(btn.transform().localScale(), (engine::Vector3{1, 1, 1}));
    tap.EnableTap(false);
    // False here means the disabled button did not take the click. The object must remain visible,
    // so EnableTap may not simply deactivate it.
    EXPECT_FALSE(engine::ui::ClickAt(world, {540, 960}));
    EXPECT_TRUE(btn.activeInHierarchy()) << "disabled, not hidden";
    EXPECT_EQ(punches, 1);
}

}  // namespace
