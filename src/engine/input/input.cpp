/*
 * Turns the window's events into the state that the game reads for one frame: keys, keystrokes,
 * mouse movement and touches. ReadInput clears what lasted for a frame, applies events in order
 * until one has to wait, then lets the bindings add their touches and at last dispatches the
 * pointers. Held keys and the finger map outlive the frame, and the functions in `Input` mostly
 * just read this state.
 */
#include "engine/input/input.h"

#include <algorithm>
#include <deque>
#include <map>
#include <set>

#include "engine/core/loop.h"
#include "engine/host/window.h"
#include "engine/host/window_events.h"
#include "engine/input/bindings.h"
#include "engine/input/pointer.h"
#include "engine/input/touch_list.h"

namespace Engine {
namespace {

using Kind = WindowEvent::Kind;
using KeySet = std::set<std::string, std::less<>>;

// Lets a left press go through the same map and functions as a finger. No real finger may carry
// this number.
constexpr int kMouseFinger = std::numeric_limits<int>::min();

/// What lasts for one frame.
struct FrameInput {
    KeySet pressedKeys;
    KeySet releasedKeys;
    std::vector<Keystroke> keystrokes;
    Vector2 mouseDelta;
    Vector2 wheelDelta;
    bool wasBackPressed = false;
};

FrameInput frame;
// Outlives the frame: an event that has to wait stays at the front, and later ones queue behind
// it.
std::deque<WindowEvent> waitingEvents;
KeySet heldKeys;
// From the window's finger number to the touch's id, from PutFinger until LiftFinger.
std::map<int, int> touchOfFinger;
Vector2 mousePosition;

std::string KeyOf(const WindowEvent& event) {
    if (event.kind != Kind::MouseDown && event.kind != Kind::MouseUp) return event.key;
    if (event.button == MouseButton::Left) return std::string(Input::kMouseLeft);
    return std::string(event.button == MouseButton::Right ? Input::kMouseRight : Input::kMouseMiddle);
}

// Only a key that was not held yet counts as pressed, so a second down without an up changes
// nothing.
void PressKey(const std::string& key) {
    if (heldKeys.insert(key).second) frame.pressedKeys.insert(key);
}

void ReleaseKey(const std::string& key) {
    if (heldKeys.erase(key)) frame.releasedKeys.insert(key);
}

void PutFinger(int finger, Vector2 position) {
    if (!touchOfFinger.contains(finger)) touchOfFinger[finger] = TouchList::Shared().Begin(position, false);
}

// Ignores a finger with no touch, such as one that stays on the glass after the focus was lost.
void MoveFinger(int finger, Vector2 position) {
    if (touchOfFinger.contains(finger)) TouchList::Shared().MoveTo(touchOfFinger[finger], position);
}

void LiftFinger(int finger, TouchPhase ending) {
    if (const auto lifted = touchOfFinger.extract(finger)) TouchList::Shared().End(lifted.mapped(), ending);
}

/// The window will not hear of the releases.
void LetGoOfEverything() {
    frame.releasedKeys.merge(std::exchange(heldKeys, {}));
    while (!touchOfFinger.empty())
        LiftFinger(touchOfFinger.begin()->first, TouchPhase::Cancelled);
}

void MoveMouse(Vector2 position) {
    // A captured mouse leaves the position where it was; Apply has already added the movement to
    // mouseDelta.
    if (WindowEvents::IsMouseCaptured()) return;
    mousePosition = position;
    MoveFinger(kMouseFinger, position);
}

void ApplyKeyDown(const WindowEvent& event) {
    // While typing, a key becomes a keystroke, repeats included, and is neither pressed nor held.
    // Escape then does not count as Back either.
    if (WindowEvents::IsTextInput()) {
        frame.keystrokes.push_back({.key = event.key, .control = event.control});
    } else if (!event.repeat) {
        PressKey(event.key);
        frame.wasBackPressed |= event.key == "Escape";
    }
}

void Apply(const WindowEvent& event) {
    // With the mouse captured, the left button is only a key and begins no touch.
    const bool isMouseFinger = event.button == MouseButton::Left && !WindowEvents::IsMouseCaptured();
    switch (event.kind) {
        case Kind::MouseMove:
            frame.mouseDelta += event.delta;
            return MoveMouse(event.position);
        case Kind::MouseDown:
            MoveMouse(event.position);
            if (isMouseFinger) PutFinger(kMouseFinger, event.position);
            return PressKey(KeyOf(event));
        case Kind::MouseUp:
            MoveMouse(event.position);
            if (isMouseFinger) LiftFinger(kMouseFinger, TouchPhase::Ended);
            return ReleaseKey(KeyOf(event));
        case Kind::Wheel:
            frame.wheelDelta += event.delta;
            return MoveMouse(event.position);
        case Kind::KeyDown:
            return ApplyKeyDown(event);
        case Kind::KeyUp:
            // Needs no check for typing: a key held since before is let go, and one that was never
            // held is ignored by ReleaseKey.
            return ReleaseKey(event.key);
        case Kind::Text:
            if (WindowEvents::IsTextInput()) frame.keystrokes.push_back({.text = event.text});
            return;
        case Kind::TouchDown:
            return PutFinger(event.finger, event.position);
        case Kind::TouchMove:
            return MoveFinger(event.finger, event.position);
        case Kind::TouchUp:
            // The touch has to reach its last place before it ends, since LiftFinger forgets the
            // finger.
            MoveFinger(event.finger, event.position);
            return LiftFinger(event.finger, TouchPhase::Ended);
        case Kind::FocusLost:
            return LetGoOfEverything();
        case Kind::FocusGained:
        case Kind::Close:
            return;
    }
}

/// However short a press or the pause between two presses is, the game sees it for a frame.
bool WouldUndoThisFrame(const WindowEvent& event) {
    switch (event.kind) {
        case Kind::KeyDown:
        case Kind::MouseDown:
            return frame.releasedKeys.contains(KeyOf(event));
        case Kind::KeyUp:
        case Kind::MouseUp:
            return frame.pressedKeys.contains(KeyOf(event));
        case Kind::TouchUp:
        case Kind::FocusLost:
            // Asks about all touches, so a finger that lifts also waits a frame when another one
            // has just landed.
            return Input::HasTouchBegun();
        default:
            return false;
    }
}

void ReadInput() {
    frame = {};
    TouchList::Shared().BeginFrame();
    // The bindings may have captured the mouse after the last frame's events. From then on Apply
    // no longer lifts the mouse's touch on release, so it has to be cancelled here.
    if (WindowEvents::IsMouseCaptured()) LiftFinger(kMouseFinger, TouchPhase::Cancelled);

    std::ranges::move(WindowEvents::Take(), std::back_inserter(waitingEvents));
    while (!waitingEvents.empty() && !WouldUndoThisFrame(waitingEvents.front())) {
        Apply(waitingEvents.front());
        waitingEvents.pop_front();
    }
    // Bindings need the keys and mouse movement gathered above, and their touches must exist
    // before the pointers are dispatched.
    TouchBinding::UpdateAll();
    Pointers::Dispatch();
}

const FrameTask kReadInput(FramePhase::Input, ReadInput);

}  // namespace

namespace Input {

std::span<const Touch> Touches() {
    return TouchList::Shared().All();
}

bool HasTouchBegun() {
    return std::ranges::count(Touches(), TouchPhase::Began, &Touch::phase) > 0;
}

// Sends no events and lifts no touch. Ids are used again from 0, so the finger map, the bindings
// and the pointers must all forget theirs along with the list.
void Reset() {
    frame = {};
    waitingEvents.clear();
    heldKeys.clear();
    touchOfFinger.clear();
    mousePosition = {};
    TouchBinding::ForgetAll();
    TouchList::Shared() = {};
    Pointers::Reset();
    WindowEvents::Reset();
}

bool IsKeyName(std::string_view name) {
    return name == kMouseLeft || name == kMouseRight || name == kMouseMiddle || IsKeyboardKey(name);
}

// KeySet compares with std::less<>, so the name is looked up without making a string of it.
bool IsKeyHeld(std::string_view key) {
    return heldKeys.contains(key);
}

bool WasKeyPressed(std::string_view key) {
    return frame.pressedKeys.contains(key);
}

bool WasKeyReleased(std::string_view key) {
    return frame.releasedKeys.contains(key);
}

bool WasBackPressed() {
    return frame.wasBackPressed;
}

// The span points into `frame`, so it holds only until the next ReadInput.
std::span<const Keystroke> Keystrokes() {
    return frame.keystrokes;
}

Vector2 MousePosition() {
    return mousePosition;
}

Vector2 MouseDelta() {
    return frame.mouseDelta;
}

Vector2 WheelDelta() {
    return frame.wheelDelta;
}

}  // namespace Input
}  // namespace Engine
