/*
 * Edits one line of text from keystrokes and keeps the label, placeholder and caret mark in step
 * with it. Typing, pasting and erasing all go through `Change`, which stores the value, moves the
 * caret, refreshes the display and then tells listeners. `editedField` is shared by all fields, so
 * at most one is edited at a time. Caret positions count characters, not bytes, hence the decoding
 * before each edit.
 */
#include "engine/canvas/controls/input_field.h"

#include <algorithm>
#include <cmath>

#include "engine/base/text.h"
#include "engine/canvas/text.h"
#include "engine/core/clock.h"
#include "engine/core/reflection.h"
#include "engine/host/host.h"
#include "engine/host/window_events.h"
#include "engine/input/input.h"
#include "engine/scene/scene_object.h"

namespace Engine {

TORVEX_TYPE(InputField, Control, characterLimit, content, valueLabel_, placeholderLabel_, caretMark_, value_);

namespace {

constexpr double kBlinkPeriod = 1;
constexpr char32_t kPasswordDot = U'•';

Ref<InputField> editedField;

// Accepts unfinished numbers, so that they can be typed: an empty text, "-" and "-." pass. "1.2.3"
// fails, as 3 digits and one point make 4, not 5.
bool IsNumberSoFar(std::u32string_view text, bool mayHavePoint) {
    if (text.starts_with(U'-')) text.remove_prefix(1);
    const auto digits = std::ranges::count_if(text, [](char32_t c) { return c >= U'0' && c <= U'9'; });
    const bool hasPoint = mayHavePoint && text.find(U'.') != text.npos;
    return digits + hasPoint == std::ssize(text);
}

}  // namespace

void InputField::SetText(std::string text) {
    // Measured before the call, where `text` might be moved from before its length is read.
    const int end = Utf8Length(text);
    if (text != value_) Change(std::move(text), end);
}

bool InputField::IsEditing() const {
    return editedField == this;
}

void InputField::BeginEditing() {
    if (IsEditing() || !IsInteractable()) return;
    // Must come before text input is switched on, because ending the other field switches it off.
    if (editedField) editedField->EndEditing();

    editedField = this;
    WindowEvents::SetTextInput(true);
    MoveCaret(Utf8Length(value_));
}

void InputField::EndEditing() {
    if (!IsEditing()) return;

    // Cleared first, so that `ShowText` drops the caret shift and a listener that calls
    // `EndEditing` again returns at once.
    editedField = nullptr;
    WindowEvents::SetTextInput(false);
    ShowText();
    onEndEdit.Raise(value_);
}

void InputField::Influence(CanvasContext& context) const {
    // Leaves out the dimming of a pressed control.
    if (!interactable) Control::Influence(context);
}

void InputField::OnPointerDown(PointerEvent& event) {
    BeginEditing();
    if (!IsEditing()) return;

    UIRect& label = valueLabel_->Rectangle();
    const float x = label.ScreenToLocal(event.position).value_or(Vector2()).x - label.LocalRect().Min().x;
    const int length = Utf8Length(value_);
    int index = 0;
    // Passes each character whose middle lies left of the press. With gaps at 0, 10 and 20, x = 14
    // passes 5 but not 15, so the caret goes to 1.
    while (index < length && (OffsetOf(index) + OffsetOf(index + 1)) / 2 < x)
        ++index;
    MoveCaret(index);
}

void InputField::OnDisabled() {
    Control::OnDisabled();
    EndEditing();
}

void InputField::OnFrame() {
    if (IsEditing() && !IsInteractable()) EndEditing();
    for (const Keystroke& stroke : Input::Keystrokes()) {
        // Asked for each stroke, since a Return among them ends the editing and the rest must not
        // be applied.
        if (IsEditing()) Apply(stroke);
    }
    // Time counts from the last caret move, so the caret is lit right after typing.
    const bool isLit = std::fmod(Clock::RealTime() - caretMoveTime_, kBlinkPeriod) < kBlinkPeriod / 2;
    caretMark_->SetEnabled(IsEditing() && isLit);
}

void InputField::Apply(const Keystroke& stroke) {
    const std::string& key = stroke.key;
    if (key.empty()) return Insert(stroke.text);
    if (key == "V" && stroke.control) return Insert(Host::Clipboard());
    if (key == "Backspace") return Erase(caret_ - 1);
    if (key == "Delete") return Erase(caret_);
    if (key == "Left") return MoveCaret(caret_ - 1);
    if (key == "Right") return MoveCaret(caret_ + 1);
    if (key == "Home") return MoveCaret(0);
    if (key == "End") return MoveCaret(Utf8Length(value_));
    if (key == "Return" || key == "KeypadEnter" || key == "Escape") EndEditing();
}

void InputField::Insert(std::string_view typed) {
    std::u32string text = DecodeUtf8(value_);
    int caret = caret_;
    for (const char32_t character : DecodeUtf8(typed)) {
        if (character < U' ' || character == U'\x7F') continue;
        text.insert(caret, 1, character);
        // Each character is tried in place and taken out if refused, so a paste keeps those that
        // fit.
        if (Allows(text)) {
            ++caret;
        } else {
            text.erase(caret, 1);
        }
    }
    if (caret != caret_) Change(EncodeUtf8(text), caret);
}

bool InputField::Allows(const std::u32string& text) const {
    if (characterLimit > 0 && std::ssize(text) > characterLimit) return false;
    if (content != InputContent::Integer && content != InputContent::Decimal) return true;
    return IsNumberSoFar(text, content == InputContent::Decimal);
}

void InputField::Erase(int index) {
    std::u32string text = DecodeUtf8(value_);
    // Backspace at the start passes -1 and Delete at the end passes the length; both do nothing.
    if (index >= 0 && index < std::ssize(text)) Change(EncodeUtf8(text.erase(index, 1)), index);
}

void InputField::Change(std::string text, int caret) {
    value_ = std::move(text);
    MoveCaret(caret);
    onValueChanged.Raise(value_);
}

void InputField::MoveCaret(int index) {
    caret_ = std::clamp(index, 0, Utf8Length(value_));
    caretMoveTime_ = Clock::RealTime();
    ShowText();
}

float InputField::OffsetOf(int index) const {
    const TextBlock& block = valueLabel_->Block();
    const float start = valueLabel_->BlockOrigin().x - valueLabel_->Rectangle().LocalRect().Min().x;
    if (index == 0 || block.glyphs.empty()) return start;

    // The gap lies after the preceding glyph. An index beyond the glyphs falls back to the end of
    // the last one.
    const PlacedGlyph& before = block.glyphs[std::min<size_t>(index, block.glyphs.size()) - 1];
    return start + before.pen.x + before.glyph->advance * block.fontSize;
}

void InputField::ShowText() {
    const bool isSecret = content == InputContent::Password;
    valueLabel_->SetRichText(false);
    valueLabel_->SetText(isSecret ? EncodeUtf8(std::u32string(Utf8Length(value_), kPasswordDot)) : value_);
    placeholderLabel_->SetActive(value_.empty());

    UIRect& label = valueLabel_->Rectangle();
    const float caretX = IsEditing() ? OffsetOf(caret_) : 0;
    // With the caret at 95, a mark 2 wide and a label 90 wide, the overflow is 7 and the label
    // moves left by 7.
    const float overflow = IsEditing() ? caretX + caretMark_->Rectangle().Width() - label.Width() : 0;
    caretMark_->Rectangle().SetAnchoredPosition({caretX, 0});
    label.SetAnchoredPosition({-std::max(overflow, 0.0f), 0});
}

}  // namespace Engine
