/*
 * Plays the game's UI as a user would, finding widgets by name and posting window events to the
 * engine's loop. A name is resolved against the scene and the visible graphics, a hit test at the
 * widget's centre decides whether a touch would land on it, and the input then goes out one event
 * per loop step. Nothing is cached between calls, so each call sees the scene as the last step
 * left it. What cannot be done is reported by throwing PlayError.
 */
#include "support/player.h"

#include <fmt/core.h>

#include <algorithm>
#include <chrono>
#include <thread>
#include <unordered_set>

#include "engine/base/text.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/controls/toggle.h"
#include "engine/canvas/text.h"
#include "engine/core/loop.h"
#include "engine/host/window_events.h"
#include "engine/input/input.h"
#include "engine/render/graphics.h"

namespace Testing {
namespace {

using namespace Engine;
using Kind = WindowEvent::Kind;
using WidgetSet = std::unordered_set<const SceneObject*>;

constexpr int kDragFrames = 12;
constexpr float kDragRestSeconds = 0.5f;

/// The objects with a visible graphic on or below them.
WidgetSet VisibleWidgets() {
    WidgetSet widgets;
    for (const Ref<Graphic>& graphic : Canvas::VisibleGraphics()) {
        const SceneObject* object = &graphic->Owner();
        // An object already in the set brought its ancestors in with it, so the climb can stop
        // there.
        while (object && widgets.insert(object).second)
            object = object->Parent().Get();
    }
    return widgets;
}

// The last name must be the object's own, and the others must occur above it in order, with gaps
// allowed: Shop/Buy matches a Buy under Shop/Panel, but not one whose ancestors lack a Shop.
// Taking the nearest match for each name while climbing is enough to find a fit if there is one.
bool Matches(const SceneObject& object, const std::vector<std::string>& names) {
    if (object.Name() != names.back()) return false;

    auto wanted = names.rbegin() + 1;
    for (Ref<SceneObject> above = object.Parent(); above && wanted != names.rend(); above = above->Parent()) {
        if (above->Name() == *wanted) ++wanted;
    }
    return wanted == names.rend();
}

std::vector<Ref<SceneObject>> Named(std::string_view name, Search search) {
    const std::vector<std::string> names = Split(name, '/');
    std::vector<Ref<SceneObject>> objects = SceneObject::World().Subtree(search);
    std::erase_if(objects, [&](const Ref<SceneObject>& object) { return !Matches(*object, names); });
    return objects;
}

std::vector<Ref<SceneObject>> VisibleNamed(std::string_view name) {
    std::vector<Ref<SceneObject>> objects = Named(name, Search::ActiveOnly);
    if (objects.empty()) return objects;

    const WidgetSet visible = VisibleWidgets();
    // Objects without a UIRect are not judged by graphics; being active is enough for them.
    std::erase_if(objects, [&](const Ref<SceneObject>& object) {
        return object->GetComponent<UIRect>() && !visible.contains(object.Get());
    });
    return objects;
}

Vector2 CenterOf(SceneObject& widget) {
    const Ref<UIRect> rect = widget.GetComponent<UIRect>();
    if (!rect) throw PlayError(fmt::format("{} is no widget", widget.Path()));
    return rect->ScreenRect().Center();
}

/// The label of a button is reached through the button.
bool IsReachable(const Ref<SceneObject>& widget) {
    if (!widget->GetComponent<UIRect>()) return false;

    const Ref<Graphic> hit = Canvas::HitTest(CenterOf(*widget));
    if (!hit) return false;
    // A hit counts on the widget's own subtree, or on a control that the widget lies within. A
    // plain graphic above the widget in the tree does not count.
    return hit->Owner().IsWithin(*widget) || (widget->IsWithin(hit->Owner()) && hit->Owner().GetComponent<Control>());
}

std::string PlainTextOf(Text& label) {
    std::string text = Replace(label.GetText(), "</color>", "");
    // Each pass erases one opening tag up to its '>', so "<color=red>Hi</color>" gives "Hi". A tag
    // that is never closed ends the loop and stays in the text.
    for (size_t start; (start = text.find("<color=")) != text.npos && text.find('>', start) != text.npos;) {
        text.erase(start, text.find('>', start) - start + 1);
    }
    return text;
}

std::string Describe(const SceneObject& widget) {
    std::string line = widget.Name();
    if (const Ref<Control> control = widget.GetComponent<Control>()) {
        const Ref<Toggle> toggle = control.As<Toggle>();
        line += fmt::format(" [{}{}{}]", control->RuntimeType().Name(), toggle && toggle->IsOn() ? ", on" : "",
                            control->IsInteractable() ? "" : ", disabled");
    }
    if (const Ref<Text> text = widget.GetComponent<Text>()) {
        line += fmt::format(" \"{}\"", Replace(PlainTextOf(*text), "\n", "\\n"));
    }
    return line;
}

void DumpChildren(const SceneObject& parent, const WidgetSet& visible, size_t indent, std::string& dump) {
    for (const Ref<SceneObject>& child : parent.Children()) {
        // Skipping the whole branch loses nothing, since the set holds every ancestor of a visible
        // graphic.
        if (!visible.contains(child.Get())) continue;
        dump += std::string(indent, ' ') + Describe(*child) + '\n';
        DumpChildren(*child, visible, indent + 2, dump);
    }
}

// Gives each event a step of its own, so that a press and its release never share one.
void PostAndStep(WindowEvent event) {
    WindowEvents::Post(std::move(event));
    Loop::Step();
}

WindowEvent KeyEvent(const std::string& key, bool isDown) {
    if (!Input::IsKeyName(key)) throw PlayError(fmt::format("there is no key '{}'", key));
    if (!key.starts_with("Mouse")) return {.kind = isDown ? Kind::KeyDown : Kind::KeyUp, .key = key};

    // Mouse buttons are named like keys but travel as mouse events at the pointer's current
    // position. Names other than the right and middle ones keep the event's default button.
    WindowEvent event{.kind = isDown ? Kind::MouseDown : Kind::MouseUp, .position = Input::MousePosition()};
    if (key == Input::kMouseRight) event.button = MouseButton::Right;
    if (key == Input::kMouseMiddle) event.button = MouseButton::Middle;
    return event;
}

}  // namespace

bool IsVisible(std::string_view name) {
    return !VisibleNamed(name).empty();
}

// Of several visible matches, the first that a touch would reach wins. If none is reachable the
// first is still returned, so that the caller can say what is in the way.
SceneObject& VisibleObject(std::string_view name) {
    const std::vector<Ref<SceneObject>> objects = VisibleNamed(name);
    if (objects.empty()) {
        // Searches again with inactive objects included, only to tell a hidden object from a
        // missing one in the message.
        const bool exists = !Named(name, Search::IncludeInactive).empty();
        throw PlayError(exists ? fmt::format("'{}' is hidden", name) : fmt::format("there is no '{}'", name));
    }
    const auto reachable = std::ranges::find_if(objects, IsReachable);
    return reachable != objects.end() ? **reachable : *objects.front();
}

std::vector<std::string> TextsOf(std::string_view name) {
    const SceneObject& widget = VisibleObject(name);
    std::vector<std::string> texts;
    for (const Ref<Graphic>& graphic : Canvas::VisibleGraphics()) {
        if (graphic.Is<Text>() && graphic->Owner().IsWithin(widget)) texts.push_back(PlainTextOf(*graphic.As<Text>()));
    }
    return texts;
}

std::vector<std::string> VisibleTexts() {
    std::vector<std::string> texts;
    for (const Ref<Graphic>& graphic : Canvas::VisibleGraphics()) {
        if (graphic.Is<Text>()) texts.push_back(PlainTextOf(*graphic.As<Text>()));
    }
    return texts;
}

std::string DumpUi() {
    std::string dump;
    DumpChildren(SceneObject::World(), VisibleWidgets(), 0, dump);
    return dump;
}

void SaveScreenshot(const std::filesystem::path& file) {
    // A bare file name has an empty parent path; made absolute first, it yields the working
    // directory.
    std::filesystem::create_directories(std::filesystem::absolute(file).parent_path());
    Graphics::Screenshot().SavePng(file);
}

void WaitFor(std::string_view name, float seconds) {
    if (Loop::StepUntil([name] { return IsVisible(name); }, seconds)) return;
    throw PlayError(fmt::format("'{}' did not appear within {} s", name, seconds));
}

// The limit is measured by the steady clock rather than in game time, and the short sleep leaves
// other threads time to work. The condition is tested before the deadline, so it is checked at
// least once even with 0 seconds.
bool StepUntilInRealTime(const std::function<bool()>& condition, float seconds) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<float>(seconds);
    while (!condition()) {
        if (std::chrono::steady_clock::now() >= deadline) return false;
        Loop::Step();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

void WaitGone(std::string_view name, float seconds) {
    if (Loop::StepUntil([name] { return !IsVisible(name); }, seconds)) return;
    throw PlayError(fmt::format("'{}' is still there after {} s", name, seconds));
}

// Turns the PlayError of TouchPointOf into false, so a widget that is covered, has no UIRect or
// meets switched-off UI input counts as not ready rather than failing the caller.
bool TakesTouch(std::string_view name) {
    if (!IsVisible(name)) return false;
    try {
        TouchPointOf(name);
        return true;
    } catch (const PlayError&) {
        return false;
    }
}

// Waits until a touch would land, not merely until the widget is visible, and does nothing if that
// never happens in time.
void TapIfShown(std::string_view name, float seconds) {
    if (Loop::StepUntil([name] { return TakesTouch(name); }, seconds)) Tap(name);
}

Vector2 TouchPointOf(std::string_view name) {
    SceneObject& widget = VisibleObject(name);
    const Vector2 center = CenterOf(widget);
    if (!Pointers::IsEnabled()) throw PlayError("UI input is switched off");
    if (IsReachable(widget)) return center;

    const Ref<Graphic> hit = Canvas::HitTest(center);
    // Either nothing was hit or the hit belongs to something the widget lies within, so no other
    // widget can be blamed for covering it.
    if (!hit || widget.IsWithin(hit->Owner())) throw PlayError(fmt::format("'{}' takes no touch at its centre", name));
    throw PlayError(fmt::format("'{}' is covered by {}", name, hit->Owner().Path()));
}

void Tap(std::string_view name, float holdSeconds) {
    TapAt(TouchPointOf(name), holdSeconds);
}

// The press has its own step before the hold begins, so the release comes in a later step even
// when the hold is 0.
void TapAt(Vector2 screenPoint, float holdSeconds) {
    FingerDown(screenPoint);
    Loop::Advance(holdSeconds);
    FingerUp(screenPoint);
}

void Drag(std::string_view name, Vector2 distance) {
    const Vector2 from = TouchPointOf(name);
    // The distance is in canvas units and is scaled to screen ones: at a scale factor of 2, a drag
    // of 100 moves the finger 200. The end point is fixed before the press, so a widget that moves
    // along does not shift it.
    const Vector2 to = from + distance * VisibleObject(name).GetComponentInParent<Canvas>()->ScaleFactor();
    FingerDown(from);
    // Counts from 1 because the press already stands at the start; the last fraction, 12/12, lands
    // exactly on the end point.
    for (int frame = 1; frame <= kDragFrames; ++frame) {
        FingerMove(Lerp(from, to, static_cast<float>(frame) / kDragFrames));
    }
    // The finger rests at the end point, so no move comes right before the release.
    Loop::Advance(kDragRestSeconds);
    FingerUp(to);
}

void FingerDown(Vector2 screenPoint, int finger) {
    PostAndStep({.kind = Kind::TouchDown, .position = screenPoint, .finger = finger});
}

void FingerMove(Vector2 screenPoint, int finger) {
    PostAndStep({.kind = Kind::TouchMove, .position = screenPoint, .finger = finger});
}

void FingerUp(Vector2 screenPoint, int finger) {
    PostAndStep({.kind = Kind::TouchUp, .position = screenPoint, .finger = finger});
}

// An unknown key name throws in KeyDown, before any event is posted.
void PressKey(const std::string& key, float holdSeconds) {
    KeyDown(key);
    Loop::Advance(holdSeconds);
    KeyUp(key);
}

void KeyDown(const std::string& key) {
    PostAndStep(KeyEvent(key, true));
}

void KeyUp(const std::string& key) {
    PostAndStep(KeyEvent(key, false));
}

// The distance is relative to the current pointer; the event carries both the resulting position
// and the movement.
void MoveMouse(Vector2 distance) {
    PostAndStep({.kind = Kind::MouseMove, .position = Input::MousePosition() + distance, .delta = distance});
}

void TypeText(const std::string& text) {
    // Checked before posting, so that text with no field to receive it fails the test instead of
    // vanishing.
    if (!WindowEvents::IsTextInput()) throw PlayError("no input field is being edited");
    PostAndStep({.kind = Kind::Text, .text = text});
}

}  // namespace Testing
