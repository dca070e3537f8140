/*
 * Drives the canvas controls with simulated fingers, keys and wheel turns, and checks their
 * values, signals and scroll positions. The controls are built from kit templates named by tag, so
 * the content is mounted before a test shows anything. Record and Count attach listeners to
 * signals, and Loop::Step or Loop::Advance lets layout, springs and gliding run between an action
 * and its check.
 */
#include "engine/assets/assets.h"
#include "engine/canvas/canvas_fixture.h"
#include "engine/canvas/controls/button.h"
#include "engine/canvas/controls/input_field.h"
#include "engine/canvas/controls/scroll_view.h"
#include "engine/canvas/controls/slider.h"
#include "engine/canvas/controls/toggle.h"
#include "engine/core/loop.h"
#include "engine/host/host.h"
#include "engine/host/window_events.h"
#include "engine/input/input.h"
#include "support/player.h"
#include "support/test_assets.h"

namespace Engine {
namespace {

using namespace Testing;
using testing::ElementsAre;

class ControlsTest : public CanvasFixture {
protected:
    void SetUp() override { MountContent(); }

    template <class T>
    static void Record(Signal<T>& signal, std::vector<T>& values) {
        // The listener holds a reference, so values must outlive whatever the signal still sends.
        signal.Add(Unowned([&values](T value) { values.push_back(value); }));
    }

    static void Count(Signal<>& signal, int& count) {
        signal.Add(Unowned([&count] { ++count; }));
    }

    /// Ten rows of 100 in a view of 200.
    void ShowList() {
        // With no gaps the rows add up to 1000, which leaves 800 to scroll; the numbers in the
        // list tests follow from that.
        Show("<List name='list' barId='bar' gap='0'><Button repeat='10' name='row{index}' height='100'/></List>");
        Loop::Step();
    }

    float Scrolled() const { return Get<ScrollView>("list").Content().AnchoredPosition().y; }

    static void Wheel(float notches) {
        WindowEvents::Post({.kind = WindowEvent::Kind::Wheel, .position = {200, 100}, .delta = {0, notches}});
        Loop::Step();
    }
};

TEST_F(ControlsTest, EveryTemplateOfTheKitStandsWithoutAttributes) {
    // The file name without its extension is the tag, so a new kit template is covered without a
    // change here.
    for (const auto& file : std::filesystem::directory_iterator(ContentDir() / "ui/kit")) {
        Show("<" + file.path().stem().string() + "/>");
        Loop::Step();
    }
}

TEST_F(ControlsTest, AButtonClicksUnlessItIsDisabledOrTheLongPressIsWanted) {
    Show("<Widget name='group' alpha='1'><Button name='button'/></Widget>");
    Button& button = Get<Button>("button");
    int clicks = 0;
    int longPresses = 0;
    Count(button.onClick, clicks);
    // Held this long with nobody listening for long presses, the tap still counts as a click. Once
    // a listener is added below, the same press fires that one instead.
    Tap("button", 1);
    EXPECT_EQ(clicks, 1);

    Count(button.onLongPress, longPresses);
    Tap("button", 1);
    EXPECT_EQ(longPresses, 1);
    button.interactable = false;
    Tap("button");
    button.interactable = true;
    // A group that is not interactable disables the button inside it, although the button's own
    // flag is on again.
    Get<FadeGroup>("group").interactable = false;
    Tap("button");
    EXPECT_EQ(clicks, 1);
}

TEST_F(ControlsTest, AButtonLooksPressedOnlyWhileTheFingerIsOverIt) {
    Show("<Button name='button' anchor='center' width='100'/>");
    const auto alpha = [this] {
        // A fresh context each time, so that dimming from an earlier call does not add up.
        CanvasContext context;
        Get<Button>("button").Influence(context);
        return context.paint.alpha;
    };
    FingerDown({200, 100});
    EXPECT_LT(alpha(), 1);
    // The button covers x from 150 to 250, so 10 is outside it; sliding back in while still held
    // makes it look pressed again.
    FingerMove({10, 100});
    EXPECT_EQ(alpha(), 1);
    FingerMove({200, 100});
    EXPECT_LT(alpha(), 1);
    FingerUp({200, 100});
    EXPECT_EQ(alpha(), 1);
}

TEST_F(ControlsTest, AGroupKeepsOneToggleOn) {
    Show("<TabBar name='bar'><Tab name='a' isOn='true'/><Tab name='b'/></TabBar>");
    std::vector<bool> changes;
    Record(Get<Toggle>("a").onValueChanged, changes);
    Record(Get<Toggle>("b").onValueChanged, changes);

    Tap("b");
    Tap("b");
    // The old toggle reports off before the new one reports on, and the second tap on b changes
    // nothing, since one toggle has to stay on.
    EXPECT_THAT(changes, ElementsAre(false, true));
    EXPECT_TRUE(IsVisible("b/Selected"));
    EXPECT_FALSE(IsVisible("a/Selected"));

    Get<ToggleGroup>("bar").allowSwitchOff = true;
    Tap("b");
    EXPECT_FALSE(Get<Toggle>("b").IsOn());
}

TEST_F(ControlsTest, ASliderFollowsTheFingerWithinItsRange) {
    Show("<Slider name='slider' minValue='1' maxValue='9' value='1' wholeNumbers='true'/>");
    Slider& slider = Get<Slider>("slider");
    std::vector<float> values;
    Record(slider.onValueChanged, values);

    TapAt({210, 100});
    // The tap near the middle is rounded to the whole number 5, and (5 - 1) / (9 - 1) fills
    // exactly half the track.
    EXPECT_FLOAT_EQ(RectOf("fillRect").size.x, RectOf("Track").size.x / 2);
    FingerDown({210, 100});
    // The release far outside counts as the end of the range, 9. Lowering the maximum then pulls
    // the value to 4, and NaN falls back to the minimum of 1. Pressing at 5 again reported
    // nothing, as the value was the same.
    FingerUp({1000, 0});
    slider.SetMaxValue(4);
    slider.SetValue(std::numeric_limits<float>::quiet_NaN());
    EXPECT_THAT(values, ElementsAre(5, 9, 4, 1));
}

TEST_F(ControlsTest, AListIsDraggedByItsRowsWithoutClickingThemAndSpringsBack) {
    ShowList();
    int clicks = 0;
    Count(Get<Button>("row1").onClick, clicks);
    Drag("row1", {0, 120});
    Loop::Advance(1);
    EXPECT_NEAR(Scrolled(), 120, 0.1f);
    // The bar runs from 1 at the top to 0 at the bottom, so 120 of 800 gives 0.85.
    EXPECT_NEAR(Get<ScrollBar>("bar").GetValue(), 1 - 120.0f / 800, 0.001f);
    EXPECT_EQ(clicks, 0);

    Drag("list", {0, -220});
    // Pulling 220 down from 120 would reach -100, but past the edge the content follows the finger
    // only in part.
    EXPECT_THAT(Scrolled(), testing::AllOf(testing::Lt(-10), testing::Gt(-100)));
    Loop::Advance(1);
    EXPECT_NEAR(Scrolled(), 0, 0.01f);
    EXPECT_EQ(Get<ScrollBar>("bar").GetValue(), 1);
}

TEST_F(ControlsTest, AFlungListGlidesUntilItIsTouched) {
    ShowList();
    FingerDown({200, 20});
    for (float y = 30; y <= 120; y += 10)
        FingerMove({200, y});
    FingerUp({200, 120});
    Loop::Advance(0.3f);
    // The finger travelled 100, so anything beyond that comes from gliding after the release.
    EXPECT_GT(Scrolled(), 160);

    FingerDown({200, 100});
    const float caught = Scrolled();
    Loop::Advance(0.3f);
    EXPECT_EQ(Scrolled(), caught);
}

TEST_F(ControlsTest, TheBarAndTheWheelMoveTheListAndTheBarReportsEachChangeOnce) {
    ShowList();
    ScrollBar& bar = Get<ScrollBar>("bar");
    std::vector<float> values;
    Record(bar.onValueChanged, values);

    bar.SetValue(-3);
    // The value is limited to 0, the bottom of the list, which is a scroll of 800.
    EXPECT_FLOAT_EQ(Scrolled(), 800);
    Loop::Step();
    Wheel(1);
    Wheel(50);
    Tap("bar");
    // One notch moves 160 of 800, hence 0.2; fifty notches stop at the top, and a tap on the
    // middle of the bar gives 0.5.
    EXPECT_THAT(values, ElementsAre(0, testing::FloatEq(0.2f), 1, testing::FloatEq(0.5f)));
    EXPECT_NEAR(Scrolled(), 400, 0.01f);

    // Once everything fits, the content returns to the top and the bar goes away.
    for (int row = 1; row < 10; ++row)
        Named(fmt::format("row{}", row)).Destroy();
    Loop::Advance(1);
    EXPECT_NEAR(Scrolled(), 0, 0.01f);
    EXPECT_EQ(bar.GetValue(), 1);
    EXPECT_FALSE(IsVisible("bar"));
}

TEST_F(ControlsTest, RevealingARowScrollsTheLeastThatShowsItWhole) {
    ShowList();
    ScrollView& list = Get<ScrollView>("list");
    struct Case {
        float from;
        const char* row;
        float to;
    };
    // Row 2 spans 200 to 300, so from 50 the view of 200 must move to 100 to show its end. Row 1
    // is above a view that starts at 500, so its top is aligned at 100; from 0 it is already whole
    // and nothing moves.
    for (const Case& given : {Case{0, "row1", 0}, Case{50, "row2", 100}, Case{0, "row4", 300}, Case{500, "row1", 100},
                              Case{0, "row9", 800}}) {
        list.Content().SetAnchoredPosition({0, given.from});
        Loop::Step();
        list.Reveal(UIRect::Of(Named(given.row)));
        EXPECT_NEAR(Scrolled(), given.to, 0.01f) << given.row << " from " << given.from;
    }

    Show("<List name='list' gap='0'><Button name='tall' height='500'/></List>");
    Loop::Step();
    Get<ScrollView>("list").Content().SetAnchoredPosition({0, 200});
    Get<ScrollView>("list").Reveal(UIRect::Of(Named("tall")));
    EXPECT_NEAR(Scrolled(), 0, 0.01f) << "a row longer than the view shows its top";
}

TEST_F(ControlsTest, AStripInsideAListTakesOnlySidewaysDrags) {
    Show("<List name='list'><Strip name='strip' height='180'><Image width='900'/></Strip><Image height='900'/></List>");
    Drag("strip", {-60, 5});
    Drag("strip", {-5, 60});
    // Exactly -60 and not -65: the drag that went mostly up gave the strip none of its sideways
    // part, and the list likewise ignored the 5 of the first drag.
    EXPECT_NEAR(Get<ScrollView>("strip").Content().AnchoredPosition().x, -60, 0.1f);
    EXPECT_NEAR(Scrolled(), 60, 0.1f);
}

TEST_F(ControlsTest, AFieldEditsByCharactersAndKeepsTheKeysToItself) {
    Show("<InputField name='field' characterLimit='4'/>");
    InputField& field = Get<InputField>("field");
    std::vector<std::string> ends;
    Record(field.onEndEdit, ends);

    Tap("field");
    TypeText("a玛\nжbcd");
    // The limit counts characters, not bytes; the newline is dropped and does not use up one of
    // the four.
    EXPECT_EQ(field.GetText(), "a玛жb");
    // Left puts the caret before b, Backspace removes the letter ahead of it, and Home with Delete
    // removes the a, so the bracket typed next lands at the front.
    for (const char* key : {"Left", "Backspace", "Home", "Delete"})
        PressKey(key);
    TypeText("<");
    KeyDown("Escape");
    // Escape ends the edit, and the field uses it up, so the game does not see a back press.
    EXPECT_FALSE(Input::WasBackPressed());
    EXPECT_THAT(ends, ElementsAre("<玛b"));

    Tap("field");
    TapAt({5, 5});
    Tap("field");
    Named("field").SetActive(false);
    // Tapping elsewhere and hiding the field each end an edit, which adds two to the one ended by
    // Escape.
    EXPECT_EQ(ends.size(), 3u);
    EXPECT_FALSE(WindowEvents::IsTextInput());
}

TEST_F(ControlsTest, AFieldFiltersWhatIsPastedAndItsListenerMayRewriteIt) {
    // Integer keeps digits and a leading minus; decimal also keeps the first point. Password keeps
    // the text but shows a dot for each of its eight characters.
    const std::pair<std::string, std::string> cases[] = {
        {"any", "-1x.5-.2"}, {"integer", "-152"}, {"decimal", "-1.52"}, {"password", "••••••••"}};
    Host::SetClipboard("-1x.5-.2");
    for (const auto& [content, shown] : cases) {
        Show("<InputField name='field' content='" + content + "'/>");
        Tap("field");
        WindowEvents::Post({.kind = WindowEvent::Kind::KeyDown, .key = "V", .control = true});
        Loop::Step();
        EXPECT_THAT(TextsOf("field"), ElementsAre(shown));
    }

    // This is the password field of the last round, still focused and holding the pasted text.
    InputField& field = Get<InputField>("field");
    field.onValueChanged.Add(Bind(&field, [&field](std::string text) {
        // Rewriting the text from inside its own signal must not disturb typing: the caret has to
        // end up after the star, so that k follows it. The star is short enough not to trigger
        // another rewrite.
        if (text.size() > 2) field.SetText("*");
    }));
    TypeText("bad");
    TypeText("k");
    EXPECT_EQ(field.GetText(), "*k");
}

}  // namespace
}  // namespace Engine
