/*
 * Drives simulated fingers, mouse and keys through the pointer system and checks which handlers
 * hear what, and in what order. Probe components on template objects append object:event to a
 * global list, and Heard empties it, so an expectation covers what happened since the previous
 * one. PointerTest covers presses, drags, focus and the secondary button; BindingTest covers
 * controls that turn keys and the captured mouse into touches.
 */
#include "engine/input/pointer.h"

#include "engine/base/text.h"
#include "engine/canvas/canvas_fixture.h"
#include "engine/core/loop.h"
#include "engine/core/reflection.h"
#include "engine/host/window_events.h"
#include "engine/input/input.h"
#include "support/expected_errors.h"
#include "support/player.h"
#include "support/resets.h"

namespace Engine {
namespace PointerTests {

using namespace Testing;
using Kind = WindowEvent::Kind;

std::vector<std::string> heard;
Vector2 lastDragPosition;
Vector2 draggedDistance;
const ResetAfterEachTest resetProbes([] {
    heard.clear();
    lastDragPosition = {};
    draggedDistance = {};
});

/// The events since the last call, as "object:event".
std::string Heard() {
    return Join(std::exchange(heard, {}), " ");
}

struct Probe : Component {
    void Note(const std::string& event) { heard.push_back(Owner().Name() + ":" + event); }
};

struct PressProbe : Probe, PressHandler {
    void OnPointerDown(PointerEvent& event) override { Note(fmt::format("down{}", event.pointerId)); }
    void OnPointerUp(PointerEvent& event) override { Note(fmt::format("up{}", event.pointerId)); }
    void OnPointerClick(PointerEvent&) override { Note("click"); }
    void OnLongPress(PointerEvent&) override { Note("long"); }
};

struct SecondaryProbe : Probe, SecondaryPressHandler {
    void OnSecondaryPress(Vector2) override { Note("secondary"); }
};

struct FocusProbe : Probe, PressHandler, HoverHandler {
    void OnDeselect(PointerEvent&) override { Note("deselect"); }
    void OnPointerEnter(PointerEvent&) override { Note("enter"); }
    void OnPointerExit(PointerEvent&) override { Note("exit"); }
};

struct DragProbe : Probe, DragHandler {
    void OnBeginDrag(PointerEvent&) override { Note("begin"); }
    void OnDrag(PointerEvent& event) override {
        lastDragPosition = event.position;
        draggedDistance += event.delta;
    }
    void OnEndDrag(PointerEvent&) override { Note("end"); }
};

/// Like a floating stick: it appears under the finger that presses its parent, and takes that finger over.
struct RingOpener : Component, PressHandler {
    // The press lands on the parent. Activating the child under the finger brings it an enter
    // event, on which RingClaimer captures the finger.
    void OnPointerDown(PointerEvent& event) override {
        Owner().Child(0).SetActive(true);
        Owner().Child(0).SetPosition(Vector3(event.position, 0));
    }
};

struct RingClaimer : Component, HoverHandler {
    void OnPointerEnter(PointerEvent& event) override { event.Capture(Owner()); }
};

struct SelfDestroyer : Component, PressHandler {
    void OnPointerDown(PointerEvent&) override {
        Owner().DestroyNow();
        throw std::runtime_error("gone");
    }
};

TORVEX_TYPE(PressProbe, Component);
TORVEX_TYPE(SecondaryProbe, Component);
TORVEX_TYPE(FocusProbe, Component);
TORVEX_TYPE(DragProbe, Component);
TORVEX_TYPE(RingOpener, Component);
TORVEX_TYPE(RingClaimer, Component);
TORVEX_TYPE(SelfDestroyer, Component);

const Vector2 kOnA(50, 100);
const Vector2 kOnB(350, 100);

class PointerTest : public CanvasFixture {
protected:
    void ShowPair(const std::string& script) {
        Show(
            fmt::format("<Widget name='a' script='{0}' anchor='left' width='100'><Image/></Widget>"
                        "<Image name='b' script='{0}' anchor='right' width='100'/>",
                        script));
    }
};

TEST_F(PointerTest, TheReleaseGoesToWhatWasPressedAndClicksOnlyOverIt) {
    ShowPair("PressProbe");
    TapAt(kOnA);
    EXPECT_EQ(Heard(), "a:down0 a:up0 a:click");

    FingerDown(kOnA);
    FingerUp(kOnB);
    EXPECT_EQ(Heard(), "a:down0 a:up0");

    // 0.4 s is too short for a long press and 2 s is long enough; a click follows in both cases.
    TapAt(kOnA, 0.4f);
    TapAt(kOnB, 2);
    EXPECT_EQ(Heard(), "a:down0 a:up0 a:click b:down0 b:long b:up0 b:click");
}

TEST_F(PointerTest, FingersKeepTheirIdsAndAFreeIdIsUsedAgain) {
    ShowPair("PressProbe");
    FingerDown(kOnA, 70);
    FingerDown(kOnB, 71);
    FingerUp(kOnA, 70);
    // Finger 70 has freed id 0, so finger 72 gets it while 71 still holds 1.
    FingerDown(kOnA, 72);
    FingerUp(kOnB, 71);
    EXPECT_EQ(Heard(), "a:down0 b:down1 a:up0 a:click a:down0 b:up1 b:click");
}

TEST_F(PointerTest, EntersLeavesAndDeselectsButNeverAControlThatIsHeld) {
    ShowPair("FocusProbe");
    FingerDown(kOnA);
    FingerUp(kOnB);
    EXPECT_EQ(Heard(), "a:enter a:exit b:enter b:exit");

    FingerDown(kOnB, 1);
    // Pressing b has deselected a, the control pressed before. This tap would deselect b in turn,
    // but b is still held and hears nothing.
    TapAt(kOnA);
    EXPECT_EQ(Heard(), "b:enter a:deselect a:enter a:exit");
}

TEST_F(PointerTest, ADragTakesThePointerFromAControlBelowButATrembleDoesNot) {
    Show("<Widget name='list' script='DragProbe'><Image name='row' script='PressProbe'/></Widget>");
    FingerDown(kOnA);
    // Moving by (1, 1) stays a tap; the 30 units below become a drag, which lifts the row without
    // a click before the list begins.
    FingerUp(kOnA + Vector2(1, 1));
    EXPECT_EQ(Heard(), "row:down0 row:up0 row:click");

    Drag("row", {30, 0});
    EXPECT_EQ(Heard(), "row:down0 row:up0 list:begin list:end");
    EXPECT_EQ(lastDragPosition, Vector2(230, 100));
}

TEST_F(PointerTest, SwitchingInputOffOrLosingTheFocusReleasesWithoutAClick) {
    ShowPair("PressProbe");
    FingerDown(kOnA);
    Pointers::SetEnabled(false);
    FingerUp(kOnA);
    TapAt(kOnB);
    EXPECT_EQ(Heard(), "a:down0 a:up0");

    Pointers::SetEnabled(true);
    FingerDown(kOnB);
    KeyDown("W");
    WindowEvents::Post({.kind = Kind::FocusLost});
    Loop::Step();
    EXPECT_EQ(Heard(), "b:down0 b:up0");
    EXPECT_FALSE(Input::IsKeyHeld("W"));
}

TEST_F(PointerTest, PressesShorterThanAFrameAreEachSeen) {
    ShowPair("PressProbe");
    // Ten events are queued before a single frame runs. Each press must still be seen, spread over
    // the frames below; the key repeats do not count, leaving two back presses.
    for (const Vector2& place : {kOnA, kOnB}) {
        WindowEvents::Post({.kind = Kind::MouseDown, .position = place});
        WindowEvents::Post({.kind = Kind::MouseUp, .position = place});
        WindowEvents::Post({.kind = Kind::KeyDown, .key = "Escape"});
        WindowEvents::Post({.kind = Kind::KeyDown, .key = "Escape", .repeat = true});
        WindowEvents::Post({.kind = Kind::KeyUp, .key = "Escape"});
    }
    int backPresses = 0;
    for (int frame = 0; frame < 10; ++frame) {
        Loop::Step();
        backPresses += Input::WasBackPressed();
    }
    EXPECT_EQ(Heard(), "a:down0 a:up0 a:click b:down0 b:up0 b:click");
    EXPECT_EQ(backPresses, 2);
}

TEST_F(PointerTest, TheSecondaryButtonPressesTheNearestOfItsHandlersAndNothingElse) {
    Show("<Widget name='row' script='SecondaryProbe'><Image name='cell' script='PressProbe'/></Widget>");
    WindowEvents::Post({.kind = Kind::MouseDown, .position = kOnA, .button = MouseButton::Right});
    WindowEvents::Post({.kind = Kind::MouseUp, .position = kOnA, .button = MouseButton::Right});
    Loop::Step();
    Loop::Step();
    EXPECT_EQ(Heard(), "row:secondary") << "a secondary press neither presses nor clicks";

    TapAt(kOnA);
    EXPECT_EQ(Heard(), "cell:down0 cell:up0 cell:click");

    Pointers::SetEnabled(false);
    WindowEvents::Post({.kind = Kind::MouseDown, .position = kOnA, .button = MouseButton::Right});
    WindowEvents::Post({.kind = Kind::MouseUp, .position = kOnA, .button = MouseButton::Right});
    Loop::Step();
    Loop::Step();
    EXPECT_EQ(Heard(), "");
    Pointers::SetEnabled(true);
}

TEST_F(PointerTest, AHandlerMayDestroyItsObjectAndThrow) {
    Show("<Image name='under' script='PressProbe'/><Image script='SelfDestroyer PressProbe DragProbe'/>");
    ExpectedErrors errors;
    // SelfDestroyer comes first on its object, so the probes beside it must hear nothing of this
    // press or its release. The check after the next tap proves it, as heard has not been emptied
    // since.
    FingerDown(kOnA);
    FingerUp(kOnB);
    EXPECT_EQ(errors.Take().size(), 1u);

    TapAt(kOnA);
    EXPECT_EQ(Heard(), "under:down0 under:up0 under:click");
}

class BindingTest : public CanvasFixture {
protected:
    void SetUp() override {
        // The stick area spans x 0 to 200 with its centre at (100, 100); the pad takes 200 to 400
        // with fire in its middle. Ring and menu start inactive.
        Show(R"(<HitArea name='stickArea' script='RingOpener StickBinding' reach='50' anchor='left' width='200'>
                  <Image name='ring' script='RingClaimer PressProbe DragProbe' anchor='center' size='20' active='false'/>
                </HitArea>
                <HitArea name='pad' script='PressProbe DragProbe LookBinding' sensitivity='2' anchor='right' width='200'>
                  <Image name='fire' script='PressProbe KeyBinding' keys='MouseLeft F' anchor='center' size='40'/>
                </HitArea>
                <Image name='menu' script='PressProbe' active='false'/>)");
        Loop::Step();
    }
};

TEST_F(BindingTest, KeysSteerAFloatingStick) {
    KeyDown("W");
    // From the centre (100, 100), W pushes up by the reach of 50. With D as well the push is
    // diagonal but no longer: 50 / sqrt(2) = 35.36 on each axis.
    EXPECT_EQ(lastDragPosition, Vector2(100, 150));
    KeyDown("D");
    EXPECT_NEAR(glm::distance(lastDragPosition, Vector2(135.36f, 135.36f)), 0, 0.01f);
    KeyUp("W");
    EXPECT_EQ(lastDragPosition, Vector2(150, 100));
    KeyUp("D");
    // There is no ring:down, because the press went to stickArea before the ring captured the
    // finger.
    EXPECT_EQ(Heard(), "ring:begin ring:up0 ring:end");
}

TEST_F(BindingTest, TheCapturedMouseDragsThePadAndStaysItsNewestFingerWhileFiring) {
    ASSERT_TRUE(WindowEvents::IsMouseCaptured());
    MoveMouse({1, 0});
    MoveMouse({4000, -3});
    // The moves are scaled by the sensitivity of 2: (1 + 4000) * 2 = 8002 and -3 * 2 = -6. The sum
    // goes far past the canvas without being cut off.
    EXPECT_EQ(draggedDistance, Vector2(8002, -6));
    EXPECT_EQ(Heard(), "pad:down0 pad:begin");

    KeyDown("MouseLeft");
    MoveMouse({1, 0});
    // Fire takes id 1 while the pad's finger still holds 0. At the next move the pad lifts its
    // finger and presses again as 2, so it is once more the newest.
    EXPECT_EQ(Heard(), "fire:down1 pad:up0 pad:end pad:down2 pad:begin");

    KeyUp("MouseLeft");
    Loop::Advance(0.3f);
    EXPECT_EQ(Heard(), "fire:up1 fire:click pad:up2 pad:end");
}

TEST_F(BindingTest, AMenuFreesTheMouseAndSilencesTheKeysUntilItCloses) {
    KeyDown("W");
    KeyDown("MouseLeft");
    Named("menu").SetActive(true);
    Loop::Advance(0.1f);
    EXPECT_FALSE(WindowEvents::IsMouseCaptured());
    EXPECT_EQ(Heard(), "ring:begin fire:down1 ring:up0 ring:end fire:up1");

    KeyUp("MouseLeft");
    // While the menu is open F reaches nothing, and the mouse is an ordinary pointer again, so its
    // button presses the menu and not fire.
    PressKey("F");
    MoveMouse({300, 100});
    PressKey("MouseLeft");
    EXPECT_EQ(Heard(), "menu:down0 menu:up0 menu:click");

    Named("menu").SetActive(false);
    // W has been held all along. Hiding the ring lets the stick open anew once the menu is gone,
    // so a fresh begin is heard.
    Named("ring").SetActive(false);
    Loop::Step();
    EXPECT_TRUE(WindowEvents::IsMouseCaptured());
    EXPECT_EQ(Heard(), "ring:begin");

    root->DestroyNow();
    Loop::Advance(0.1f);
    EXPECT_FALSE(WindowEvents::IsMouseCaptured());
    EXPECT_TRUE(Input::Touches().empty());
}

TEST_F(BindingTest, TheInputsResetForgetsTheTouchOfAKeyThatIsHeldAsItsControlGoes) {
    KeyDown("F");
    ASSERT_EQ(Input::Touches().size(), 1u);

    // The binding goes while F is down, so no later key release can end its touch; Input::Reset
    // has to drop it.
    root->DestroyNow();
    Input::Reset();
    Loop::Step();
    EXPECT_TRUE(Input::Touches().empty());
}

TEST_F(BindingTest, AMisspeltKeyIsRefused) {
    // The bad name has to fail as the template is read, not when a key is pressed.
    EXPECT_ANY_THROW(Template::FromText("<Image script='KeyBinding' keys='Spacebar'/>"));
}

}  // namespace PointerTests
}  // namespace Engine
