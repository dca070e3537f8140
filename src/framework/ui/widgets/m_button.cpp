/*
 * Forwards pointer events to lists of listeners and times how long the button is held. The
 * optional press time is the whole state of a press: pointer down sets it, each frame adds to it,
 * and pointer up, leaving the button or being disabled clears it.
 */
#include "framework/ui/widgets/m_button.h"

#include "engine/canvas/text.h"
#include "engine/core/clock.h"
#include "engine/core/reflection.h"

namespace Torvex {

TORVEX_TYPE(MButton, Button, longPressTime_);

Text& MButton::Label() const {
    return *Owner().GetComponentInChildren<Text>();
}

void MButton::SetLabel(const std::string& text, bool useId) {
    useId ? Label().SetKey(text) : Label().SetText(text);
}

std::string MButton::GetLabel() const {
    return Label().GetText();
}

MButton& MButton::SetLongPressTime(float time) {
    longPressTime_ = time;
    // Tests whether a press is running, not whether its time is above zero. A running press starts
    // again from 0 under the new length.
    if (curLongPressTime_) curLongPressTime_ = 0;
    return *this;
}

MButton& MButton::Add(Signal<PointerEvent&>& signal, const Listener& listener) {
    signal.Add(listener);
    return *this;
}

MButton& MButton::AddOnLongPressListener(const Callback<void(float)>& listener) {
    onLongClickUpdate_.Add(listener);
    return *this;
}

MButton& MButton::AddOnDrag(const Callback<void(PointerEvent&, Vector2)>& listener) {
    onDrag_.Add(listener);
    return *this;
}

MButton& MButton::RemoveOnClickListener(const Listener& listener) {
    onPointerClick_.Remove(listener);
    return *this;
}

MButton& MButton::RemoveOnDownListener(const Listener& listener) {
    onPointerDown_.Remove(listener);
    return *this;
}

void MButton::OnPointerDown(PointerEvent& event) {
    Control::OnPointerDown(event);
    // A second pointer that comes down during a press does not restart the time.
    curLongPressTime_ = curLongPressTime_.value_or(0);
    onPointerDown_.Raise(event);
}

void MButton::OnPointerUp(PointerEvent& event) {
    Control::OnPointerUp(event);
    curLongPressTime_.reset();
    onPointerUp_.Raise(event);
}

void MButton::OnPointerExit(PointerEvent& event) {
    // Coming back onto the button does not resume the press; that takes a new pointer down.
    curLongPressTime_.reset();
    onPointerExit_.Raise(event);
}

void MButton::OnDisabled() {
    Control::OnDisabled();
    // Otherwise a press cut short by disabling would go on counting once the button is enabled
    // again.
    curLongPressTime_.reset();
}

void MButton::OnFrame() {
    if (!curLongPressTime_) return;
    *curLongPressTime_ += Clock::UnscaledDeltaTime();
    // Goes on past 1 for as long as the press lasts: 3 seconds held with a long-press time of 2
    // gives 1.5. Listeners decide themselves at which value to act.
    onLongClickUpdate_.Raise(*curLongPressTime_ / longPressTime_);
}

}  // namespace Torvex
