#pragma once

#include <string>

#include "engine/canvas/controls/button.h"
#include "framework/namespace.h"

namespace Engine {
class Text;
}

namespace Torvex {

/// A button with listeners for every pointer event. A click reaches only those, and not `onClick`.
class MButton : public Button, public HoverHandler, public DragHandler {
public:
    using Listener = Callback<void(PointerEvent&)>;

    /// With `useId`, the text is a localisation key.
    void SetLabel(const std::string& text, bool useId);
    std::string GetLabel() const;

    MButton& SetLongPressTime(float time);
    /// Called in every frame of a press, with its length as a multiple of the long-press time.
    MButton& AddOnLongPressListener(const Callback<void(float)>& listener);

    MButton& AddOnClickListener(const Listener& listener) { return Add(onPointerClick_, listener); }
    MButton& AddOnDownListener(const Listener& listener) { return Add(onPointerDown_, listener); }
    /// Also when the pointer has left the button by then.
    MButton& AddOnUpListener(const Listener& listener) { return Add(onPointerUp_, listener); }
    MButton& AddOnEnterListener(const Listener& listener) { return Add(onPointerEnter_, listener); }
    MButton& AddOnExitListener(const Listener& listener) { return Add(onPointerExit_, listener); }
    MButton& AddOnDeselect(const Listener& listener) { return Add(onPointerDeselect_, listener); }
    MButton& AddOnDrag(const Callback<void(PointerEvent&, Vector2 position)>& listener);
    MButton& RemoveOnClickListener(const Listener& listener);
    MButton& RemoveOnDownListener(const Listener& listener);

    void OnPointerDown(PointerEvent& event) override;
    void OnPointerUp(PointerEvent& event) override;
    void OnPointerClick(PointerEvent& event) override { onPointerClick_.Raise(event); }
    void OnLongPress(PointerEvent& event) override {}
    void OnDeselect(PointerEvent& event) override { onPointerDeselect_.Raise(event); }
    void OnPointerEnter(PointerEvent& event) override { onPointerEnter_.Raise(event); }
    void OnPointerExit(PointerEvent& event) override;
    void OnDrag(PointerEvent& event) override { onDrag_.Raise(event, event.position); }

protected:
    void OnDisabled() override;

private:
    TORVEX_PRIVATE_FIELDS(MButton);

    void OnFrame() override;
    MButton& Add(Signal<PointerEvent&>& signal, const Listener& listener);
    Text& Label() const;

    Signal<float> onLongClickUpdate_;
    Signal<PointerEvent&> onPointerClick_;
    Signal<PointerEvent&> onPointerEnter_;
    Signal<PointerEvent&> onPointerDown_;
    Signal<PointerEvent&> onPointerUp_;
    Signal<PointerEvent&> onPointerExit_;
    Signal<PointerEvent&> onPointerDeselect_;
    Signal<PointerEvent&, Vector2> onDrag_;
    float longPressTime_ = 1;
    /// None unless it is being pressed.
    std::optional<float> curLongPressTime_;
};

}  // namespace Torvex
