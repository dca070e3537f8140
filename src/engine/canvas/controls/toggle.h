#pragma once

#include "engine/canvas/controls/control.h"
#include "engine/core/signal.h"

namespace Engine {

class ToggleGroup;

/// A switch that a click turns on or off. It belongs to the nearest group above it.
class Toggle : public Control {
public:
    /// Also for a change made by code.
    Signal<bool> onValueChanged;

    bool IsOn() const { return isOn_; }
    /// Turning it on first turns the rest of its group off. The group may refuse to let it be turned off.
    void SetOn(bool isOn);
    Ref<ToggleGroup> Group() const;

    void OnPointerClick(PointerEvent& event) override;

private:
    TORVEX_PRIVATE_FIELDS(Toggle);

    bool isOn_ = false;
};

/// Keeps at most one of the toggles below it on.
class ToggleGroup : public Component {
public:
    /// Whether the toggle that is on may be turned off, other than by turning another on.
    bool allowSwitchOff = false;

    /// Hidden ones too, in the order of the hierarchy.
    std::vector<Ref<Toggle>> Toggles() const;
};

/// Shows its widget only while the toggle above it is on, or only while it is off.
class ToggleMark : public CanvasElement {
public:
    bool whenOn = true;

    void Influence(CanvasContext& context) const override;
};

}  // namespace Engine
