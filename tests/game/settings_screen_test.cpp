// The settings screen played through taps: every switch says and shows its state, the desktop rows
// store their settings and tell the window, and the panel's own words are dark on its light panel.
#include "game_host_fixture.hpp"

#include "economy/ui/ui_desktop_settings.hpp"
#include "economy/ui/ui_setting.hpp"
#include "engine/core/world.hpp"
#include "engine/prefs/pref_store.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "game/desktop_settings.hpp"

namespace vexaroo {
namespace {

// Opens the settings screen the way a player does and compares what it shows with what it stores
// and reports. SetUp waits for the lobby, finds the screen and its desktop rows, puts a recorder
// in place of the rows' change callback, and only then taps the screen open. The tests press
// buttons found under the panel, then read captions and sprites, the stored settings, and the list
// of reported changes.
class SettingsScreenTest : public testing_support::GameHostTest {
public:
    void SetUp() override {
        Start();
        ASSERT_TRUE(FramesUntil([&] { return InLobby(); }));
        settings = host->world().FindObjectOfType<UISetting>(true);
        rows = host->world().FindObjectOfType<UiDesktopSettings>(true);
        // A fatal failure in SetUp keeps the test body from running, so the tests use both
        // pointers without checking them again.
        ASSERT_TRUE(settings && rows);
        rows->onChanged = [this](const DesktopSettings& s) { told.push_back(s); };
        TapButton(*gm().uiController->uiMainLobby->btnSetting);
        ASSERT_TRUE(settings->IsShow());
    }
    engine::Button& Named(const std::string& name) {
        engine::Transform* t = settings->transform().Find("Panel")->Find(name);
        // ASSERT cannot be used in a function that returns a value, so the missing name is
        // reported with EXPECT.
        EXPECT_NE(t, nullptr) << name;
        return *t->gameObject().GetComponent<engine::Button>();
    }
    static std::string Caption(engine::Button& b) {
        return b.transform().Find("Text")->gameObject().GetComponent<engine::Text>()->text;
    }
    static std::string Look(engine::Button& b) { return b.gameObject().GetComponent<engine::Image>()->sprite; }
    // Loads from the preferences on each call, so a check sees what was written and not a copy the
    // screen holds.
    DesktopSettings Stored() { return DesktopSettings::Load(host->world().prefs()); }

    UISetting* settings = nullptr;
    UiDesktopSettings* rows = nullptr;
    std::vector<DesktopSettings> told;
};

TEST_F(SettingsScreenTest, EverySwitchSaysAndShowsItsState) {
    struct Case {
        const char* button;
        std::function<bool(SettingsScreenTest&)> stored;
    };
    // Music and sound take their state from the screen's own label, so the sprite is what gets
    // compared with it; the two desktop switches are read from the store.
    const Case cases[] = {
        {"BtnMusic", [](SettingsScreenTest& t) { return t.settings->txtMusic->text == "ON"; }},
        {"BtnSound", [](SettingsScreenTest& t) { return t.settings->txtSound->text == "ON"; }},
        {"BtnPauseOnFocusLoss", [](SettingsScreenTest& t) { return t.Stored().pauseOnFocusLoss; }},
        {"BtnFullscreen", [](SettingsScreenTest& t) { return t.Stored().fullscreen; }},
    };
    for (const Case& c : cases) {
        engine::Button& b = Named(c.button);
        // Two presses cover both states whichever one the switch starts in, and leave it as it was
        // found.
        for (int press = 0; press < 2; ++press) {
            const bool on = c.stored(*this);
            EXPECT_EQ(Caption(b), on ? "ON" : "OFF") << c.button;
            EXPECT_EQ(Look(b), on ? "ui_btn_toggle_on" : "ui_btn_toggle_off") << c.button;
            TapButton(b);
            EXPECT_NE(c.stored(*this), on) << c.button << " switched";
        }
    }
    // Two desktop switches pressed twice each make four reports; music and sound do not go through
    // this callback.
    EXPECT_EQ(told.size(), 4u) << "the window heard of each desktop change";
}

TEST_F(SettingsScreenTest, SteeringAndQualityRowsStepThroughTheirValues) {
    TapButton(Named("BtnSensitivityUp"));
    TapButton(Named("BtnSensitivityUp"));
    EXPECT_FLOAT_EQ(Stored().steeringSensitivity, 1.5f);
    EXPECT_EQ(rows->txtSensitivity->text, "1.50x");
    // From 1.50 to 0.25 is a drop of 1.25, so a step larger than 0.125 reaches the floor before
    // the tenth press, and the presses left over must not go below it.
    for (int i = 0; i < 10; ++i) TapButton(Named("BtnSensitivityDown"));
    EXPECT_FLOAT_EQ(Stored().steeringSensitivity, DesktopSettings::kMinSensitivity) << "stops at the lowest";
    EXPECT_EQ(rows->txtSensitivity->text, "0.25x");
    ASSERT_FALSE(told.empty());
    EXPECT_FLOAT_EQ(told.back().steeringSensitivity, DesktopSettings::kMinSensitivity);

    std::vector<std::string> qualities;
    for (int i = 0; i < 3; ++i) {
        TapButton(Named("BtnQuality"));
        qualities.push_back(Caption(Named("BtnQuality")));
    }
    // The second press wraps from the highest value to the lowest, and the third reaches MEDIUM,
    // which the store must then hold.
    EXPECT_EQ(qualities, (std::vector<std::string>{"HIGH", "LOW", "MEDIUM"}));
    EXPECT_EQ(Stored().quality, RenderQuality::Medium);
}

TEST_F(SettingsScreenTest, ThePanelsOwnWordsAreDarkOnItsLightPanel) {
    engine::Transform* panel = settings->transform().Find("Panel");
    int labels = 0;
    // Visits direct children only, so a caption nested inside a button is not measured.
    for (engine::Transform* child : panel->children()) {
        auto* text = child->gameObject().GetComponent<engine::Text>();
        if (!text) continue;  // buttons carry their own light captions on their colour
        ++labels;
        const engine::Color c = text->color;
        // The weights add up to 1, giving brightness from 0 for black to 1 for white: a grey of
        // 0.2 passes, while pure green at 0.59 fails.
        EXPECT_LT(0.3f * c.r + 0.59f * c.g + 0.11f * c.b, 0.35f) << child->gameObject().name();
    }
    // Without a minimum count the test would pass on a panel where the loop found no labels.
    EXPECT_GE(labels, 7) << "title, music, sound, steering, pause, full screen, quality";
}

}  // namespace
}  // namespace vexaroo
