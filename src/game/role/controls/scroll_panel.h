#pragma once

#include <optional>

#include "engine/input/pointer.h"
#include "engine/scene/component.h"
#include "framework/ui/touch_util.h"
#include "game/role/controls/axis.h"

namespace Game {

/// A touch surface of the battle screen, which follows one finger and drives two axes with it.
class ScrollPanel : public Component, public PressHandler, public DragHandler {
public:
    static constexpr int kNoPointer = -1'000'000;

    // Another screen covers the battle, and is gone again.
    virtual void OnOverrideByOtherPanel() {}
    virtual void OnOtherPanelClose() {}

    // The template's settings, from which the axes are made.
    AxisSettings horizontal;
    AxisSettings vertical;
    /// A second tap within this many seconds makes a double tap.
    float tapThreshold = 0.25f;

    Ptr<Axis> axisX;
    Ptr<Axis> axisY;
    int pointId = kNoPointer;

protected:
    void OnCreated() override;

    /// The half of the screen that the touch began on.
    static TouchArea GetTouchArea(const PointerEvent& event);
    /// Screen pixels for each canvas unit.
    float CanvasScale() const;
    /// Once a frame.
    void CheckClick();
    virtual void OnDoubleClick();

private:
    bool isDoubleClick();

    /// The game time of the last single tap.
    std::optional<double> tapTimer_;
};

}  // namespace Game
