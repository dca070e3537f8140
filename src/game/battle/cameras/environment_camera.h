#pragma once

#include "engine/scene/layers.h"
#include "framework/core/states/state.h"
#include "game/battle/cameras/battle_camera.h"

namespace Game {

class CameraShake;
class IDamagable;

/// Draws the world, and decides in every frame what the player aims at.
class EnvironmentCamera final : public BattleCamera,
                                public IState<MainCameraState>,
                                public IPlayerOperateListener,
                                public IWeaponAddStateListener,
                                public IWeaponRemoveStateListener {
public:
    Ref<Camera> mainCamera() const { return camera; }
    /// Lets go of its target.
    void Reset();

    /// `Aiming` takes the view of the weapon whose sight it is.
    void OnPlayerOperate(PlayerOperate operate, const Args& args) override;
    void OnWeaponAddState(WeaponState state, Weapon4Battle& sender, const Args& args) override;
    void OnWeaponRemoveState(WeaponState state, Weapon4Battle& sender, const Args& args) override;

    /// What counts as a target.
    LayerMask shootableLayerMask;
    /// What the crosshair looks through.
    LayerMask shootIgronLayerMask;
    /// What shots stop at.
    LayerMask hitLayerMask;
    /// A target up to this far beyond the weapon's range is only just out of it.
    float outShootRangeOffset = 5;
    /// Automatic fire goes on for this long after the target is lost.
    float stopFiredelayTime = 1;
    Ref<CameraShake> cameraShake;

    Ref<IDamagable> curAimingDamagable;

private:
    void OnCreated() override;
    void OnFrame() override;
    void OnAddStateSuccess(MainCameraState state, const Args& args) override;
    void OnRemoveStateSuccess(MainCameraState state, const Args& args) override;

    void OnAddInteracting() override;
    void OnRemoveInteracting() override;
    void OnAddExecute() override;
    void OnRemoveExecute() override;
    void OnAddDeath() override;
    void OnRemoveDeath() override { isRoleDeath_ = false; }
    void OnClickAiming(const Args& args);

    void UpdateState();
    void CheckExcute(const Weapon4Battle& weapon);
    bool IsAimingDamagable();
    bool IsInShootRange(const Weapon4Battle& weapon);
    void ReturnToHead();

    float fovZoomDuration_ = 0;
    bool isRoleDeath_ = false;
    bool interacting_ = false;
    Ptr<Tween> fireTweener_;
};

}  // namespace Game
