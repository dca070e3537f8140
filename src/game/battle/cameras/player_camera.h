#pragma once

#include "game/battle/cameras/battle_camera.h"

namespace Game {

class CameraShake;

/// Draws the hands and the weapon over the world, except while they act within it.
class PlayerCamera final : public BattleCamera {
public:
    /// The settings that every weapon's own shake starts from.
    Ref<CameraShake> weaponShake;

private:
    void OnCreated() override;
    void OnAddExecute() override { OnAddInteracting(); }
    void OnRemoveExecute() override { OnRemoveInteracting(); }
    void OnAddInteracting() override;
    void OnRemoveInteracting() override { ShowPlayerLayer(true); }
};

}  // namespace Game
