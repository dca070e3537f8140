#pragma once

#include "engine/canvas/canvas_element.h"

namespace Engine {

/// Draws the billboards of the particle systems on and below its object at its own place among the widgets, or at
/// the sorting order of the first system if that has one.
class ParticleArea : public Graphic {
public:
    ParticleArea() { hit = false; }

    void Influence(CanvasContext& context) const override;
    void Paint(Painter& painter) override;
    /// Always: its particles move.
    bool TakeLookChange() override { return true; }

protected:
    void OnEnabled() override { HideFromCameras(); }
    void OnChildrenChanged() override { HideFromCameras(); }

private:
    void HideFromCameras();
};

}  // namespace Engine
