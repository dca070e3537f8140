#pragma once

#include "engine/core/enumeration.h"
#include "engine/input/pointer.h"
#include "engine/scene/component.h"
#include "game/namespace.h"

namespace Game::UI {

TORVEX_ENUM(UI3DMode, PlayerMode = 0, PetMode = 1, ChestMode = 2, DevilMode = 3, IapInfo = 4);

/// Turns the model of a 3D preview with a sideways drag. It goes on a widget that stops pointers.
class DragArea final : public Component, public DragHandler {
public:
    void OnBeginDrag(PointerEvent& event) override { lastX_ = event.position.x; }
    void OnDrag(PointerEvent& event) override;

    UI3DMode uI3DMode = UI3DMode::PlayerMode;

private:
    void Rotate(Vector2 dir, Vector2 point) const;

    float lastX_ = 0;
};

}  // namespace Game::UI
