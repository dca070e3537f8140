/*
 * Turns a sideways drag into rotation steps for the preview that uI3DMode names. OnBeginDrag sets
 * the reference position, and each OnDrag compares with it and moves it on.
 */
#include "ui/character/drag_area.h"

#include "engine/core/reflection.h"
#include "ui/showcase/ui3d_devil_guide_system.h"
#include "ui/showcase/ui3d_show_chest_drop_system.h"
#include "ui/showcase/ui3d_show_pet_system.h"
#include "ui/showcase/ui3d_show_system.h"

namespace Game::UI {

TORVEX_TYPE(DragArea, Component, uI3DMode);

void DragArea::OnDrag(PointerEvent& event) {
    // Only the direction counts, not the distance: from 100 to 104 gives 1, back to 101 gives -1,
    // and an unchanged x also gives -1.
    Rotate({event.position.x > lastX_ ? 1 : -1, 0}, event.position);
    lastX_ = event.position.x;
}

void DragArea::Rotate(Vector2 dir, Vector2 point) const {
    switch (uI3DMode) {
        case UI3DMode::PlayerMode:
            return UI3DShowSystem::Instance().RotateRoleMode(dir, point);
        case UI3DMode::PetMode:
            return UI3DShowPetSystem::Instance().RotatePetMode(dir, point);
        case UI3DMode::ChestMode:
            return UI3DShowChestDropSystem::Instance().RotateMode(dir, point);
        case UI3DMode::DevilMode:
            return UI3DDevilGuideSystem::Instance().RotateRoleMode(dir, point);
        case UI3DMode::IapInfo:
            return UI3DShowSystem::Instance().RotateItem(dir, point);
    }
}

}  // namespace Game::UI
