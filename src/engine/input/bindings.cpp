#include "engine/input/bindings.h"

#include <algorithm>

#include "engine/base/text.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/ui_rect.h"
#include "engine/core/clock.h"
#include "engine/core/loop.h"
#include "engine/core/reflection.h"
#include "engine/host/window_events.h"
#include "engine/input/pointer.h"
#include "engine/input/touch_list.h"
#include "engine/scene/scene_object.h"

namespace Engine {

TORVEX_TYPE(TouchBinding, Component, area);
TORVEX_TYPE(KeyBinding, TouchBinding, keys);
TORVEX_TYPE(StickBinding, TouchBinding, up, down, left, right, reach);
TORVEX_TYPE(LookBinding, TouchBinding, sensitivity);

namespace {

/// A mouse that rests this long has ended its sweep.
constexpr double kSweepPause = 0.15;

/// Owned, so that a binding that is destroyed in the middle of a press can still lift its touch.
std::vector<Ptr<TouchBinding>>& Bindings() {
    static std::vector<Ptr<TouchBinding>> bindings;
    return bindings;
}

bool Counts(const std::string& key) {
    return !key.starts_with("Mouse") || WindowEvents::IsMouseCaptured();
}

}  // namespace

std::optional<KeyChoice> KeyChoice::Parse(std::string_view text) {
    KeyChoice choice{Split(text, ' ')};
    std::erase(choice.keys, "");
    if (!std::ranges::all_of(choice.keys, Input::IsKeyName)) return std::nullopt;
    return choice;
}

std::string KeyChoice::ToString() const {
    return Join(keys, " ");
}

bool KeyChoice::IsHeld() const {
    return std::ranges::any_of(keys, [](const std::string& key) { return Counts(key) && Input::IsKeyHeld(key); });
}

bool KeyChoice::WasPressed() const {
    return std::ranges::any_of(keys, [](const std::string& key) { return Counts(key) && Input::WasKeyPressed(key); });
}

void TouchBinding::UpdateAll() {
    bool isMouseWanted = false;
    for (const Ptr<TouchBinding>& binding : Bindings()) {
        if (!binding->IsActiveAndEnabled()) {
            binding->Lift(TouchPhase::Cancelled);
            continue;
        }
        RunGuarded(binding.Get(), [&] { binding->Update(); });
        isMouseWanted |= binding->WantsMouse();
    }
    std::erase_if(Bindings(), [](const Ptr<TouchBinding>& binding) { return !binding->IsActiveAndEnabled(); });
    WindowEvents::SetMouseCaptured(isMouseWanted);
}

void TouchBinding::ForgetAll() {
    for (const Ptr<TouchBinding>& binding : Bindings()) {
        binding->touchId_.reset();
    }
    Bindings().clear();
}

void TouchBinding::OnEnabled() {
    const Ptr<TouchBinding> self = this;
    if (std::ranges::count(Bindings(), self) == 0) Bindings().push_back(self);
}

std::optional<Vector2> TouchBinding::FindSpot() const {
    const Rect whole = UIRect::Of(Owner()).ScreenRect();
    const Vector2 min(area.x, area.y);
    const Vector2 max(area.z, area.w);
    return Pointers::FindUncoveredPoint(Owner(), {whole.position + whole.size * min, whole.size * (max - min)});
}

void TouchBinding::PutDown(Vector2 position) {
    touchId_ = TouchList::Shared().Begin(position, true);
}

void TouchBinding::Lift(TouchPhase ending) {
    if (touchId_) TouchList::Shared().End(*std::exchange(touchId_, std::nullopt), ending);
}

void KeyBinding::Update() {
    // A touch that is down stays down when it is covered, as a thumb would: holding a control may open a menu over it.
    if (IsTouching()) {
        if (!keys.IsHeld()) Lift(Loop::HasFocus() ? TouchPhase::Ended : TouchPhase::Cancelled);
    } else if (keys.WasPressed()) {
        if (const std::optional<Vector2> spot = FindSpot()) PutDown(*spot);
    }
}

void StickBinding::Update() {
    const Vector2 direction = Direction();
    if (direction == Vector2()) return Lift(TouchPhase::Ended);
    const std::optional<Vector2> spot = FindSpot();
    if (!spot || !Pointers::IsEnabled()) return Lift(TouchPhase::Cancelled);

    if (!IsTouching()) PutDown(*spot);
    const Vector2 origin = TouchList::Shared().At(TouchId()).startPosition;
    TouchList::Shared().MoveTo(TouchId(), origin + direction * reach * Owner().WorldScale().x);
}

Vector2 StickBinding::Direction() const {
    return Normalized(Vector2(right.IsHeld() - left.IsHeld(), up.IsHeld() - down.IsHeld()));
}

void LookBinding::Update() {
    const std::optional<Vector2> spot = Loop::HasFocus() ? Spot() : std::nullopt;
    wantsMouse_ = spot.has_value();
    if (!spot || IsSweepOver()) Lift(TouchPhase::Cancelled);
    if (!spot || !WindowEvents::IsMouseCaptured() || Input::MouseDelta() == Vector2()) return;

    if (!IsTouching()) {
        PutDown(*spot);
        touchCountAtPress_ = TouchList::Shared().BegunCount();
    }
    TouchList::Shared().Slip(TouchId(), Input::MouseDelta() * sensitivity);
    lastMoveTime_ = Clock::RealTime();
}

std::optional<Vector2> LookBinding::Spot() {
    // The spot moves only with the pad and the widgets that catch hits, so while they and the mouse are still the last
    // search stands.
    const std::uint64_t change = Canvas::HitChangeCount();
    const Rect rect = UIRect::Of(Owner()).ScreenRect();
    const bool isActive = Owner().IsActiveInScene();
    if (Input::MouseDelta() != Vector2() || searchedAtChange_ != change || searchedArea_ != area ||
        searchedRect_ != rect || searchedWhileActive_ != isActive) {
        spot_ = FindSpot();
        searchedAtChange_ = change;
        searchedArea_ = area;
        searchedRect_ = rect;
        searchedWhileActive_ = isActive;
    }
    return spot_;
}

bool LookBinding::IsSweepOver() const {
    // A pad follows the newest finger, so after any other press the mouse has to become the newest again.
    return TouchList::Shared().BegunCount() != touchCountAtPress_ || Clock::RealTime() - lastMoveTime_ > kSweepPause;
}

}  // namespace Engine
