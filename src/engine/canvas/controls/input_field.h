#pragma once

#include <string>

#include "engine/canvas/controls/control.h"
#include "engine/core/enumeration.h"
#include "engine/core/signal.h"

namespace Engine {

class Text;
struct Keystroke;

/// What the player may type. A password is shown as dots.
TORVEX_ENUM(InputContent, Any, Integer, Decimal, Password);

/// One line of text that the player edits, from a press on it until Return, Escape or a press elsewhere.
class InputField : public Control {
public:
    /// In characters; 0 for none. Like `content`, it binds the player and not `SetText`.
    int characterLimit = 0;
    InputContent content = InputContent::Any;
    /// Also for a change made by code.
    Signal<std::string> onValueChanged;
    Signal<std::string> onEndEdit;

    const std::string& GetText() const { return value_; }
    void SetText(std::string text);

    bool IsEditing() const;
    /// Takes the keyboard from any other field.
    void BeginEditing();
    void EndEditing();

    void Influence(CanvasContext& context) const override;
    void OnPointerDown(PointerEvent& event) override;
    void OnDeselect(PointerEvent& event) override { EndEditing(); }

protected:
    void OnEnabled() override { ShowText(); }
    void OnDisabled() override;

private:
    TORVEX_PRIVATE_FIELDS(InputField);

    void OnFrame() override;

    void Apply(const Keystroke& stroke);
    void Insert(std::string_view typed);
    bool Allows(const std::u32string& text) const;
    void Erase(int index);
    void Change(std::string text, int caret);
    void MoveCaret(int index);
    /// From the label's left edge to the gap before a character.
    float OffsetOf(int index) const;
    void ShowText();

    /// Fills a clipping parent, within which it is shifted to keep the caret in view.
    Ref<Text> valueLabel_;
    Ref<SceneObject> placeholderLabel_;
    /// A child of the label, anchored to its left edge.
    Ref<Graphic> caretMark_;
    std::string value_;

    int caret_ = 0;
    double caretMoveTime_ = 0;
};

}  // namespace Engine
