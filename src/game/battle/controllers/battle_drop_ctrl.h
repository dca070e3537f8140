#pragma once

#include "game/battle/battle_ctrl.h"

namespace Engine {
class SceneObject;
}

namespace Game {

class IPickableObject;

/// Looks after what monsters have left lying on the ground.
class BattleDropCtrl final : public BattleCtrl<BattleDropCtrl> {
public:
    /// The nearest dropped supply that can be picked up, if any.
    Ref<IPickableObject> GetNearPickableObject(const SceneObject& transform) const;
    void RecycleAllDrop();

    void OnRestart() override;
    void OnExit() override;
};

}  // namespace Game
