#pragma once

#include "engine/scene/layers.h"
#include "framework/core/states/state.h"
#include "game/battle/cameras/battle_camera.h"

namespace Game {

class CameraShake;
class IDamagable;

/// Draws the world, and decides in every frame what the player aims at.
class EnvironmentCamera final : public BattleCamera, public IState<MainCameraState> {
public:
    Ref<Camera> mainCamera() const { return camera; }
    /// Lets go of its target.
    void Reset();
    void OnRestart() { Reset(); }
    /// Shakes the view for one shot of the weapon, when its view asks for it.
    void ShakeOnRoleFire(const Weapon4Battle& weapon);
    /// Settles the view once the weapon has stopped firing.
    void BackOnRoleStopFire(const Weapon4Battle& weapon);

    /// How far the role reaches what it can use.
    float maxRayDistance = 2;
    /// What the role can use.
    LayerMask interactiveLayerMask;
    /// What counts as a target.
    LayerMask shootableLayerMask;
    /// What the crosshair looks through.
    LayerMask shootIgronLayerMask;
    /// What shots stop at.
    LayerMask hitLayerMask;
    /// A target up to this far beyond the weapon's range is only just out of it.
    float outShootRangeOffset = 5;
    float delayTime = 0.5f;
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
    void OnAddIdle(const Args& args) override { BattleCamera::OnAddIdle(args); }
    void OnSwitchWeapon(const Args&) override { Reset(); }
    /// `Aiming` takes the view of the weapon whose sight it is.
    void OnClickAiming(const Args& args) override;
    void OnWeaponAddStateShoot(Weapon4Battle& weapon) override { ShakeOnRoleFire(weapon); }
    void OnWeaponAddStateShooting(Weapon4Battle& weapon) override { BackOnRoleStopFire(weapon); }

    void UpdateState();
    void CheckExcute(const Weapon4Battle& weapon);
    bool IsAimingDamagable();
    bool IsInShootRange(const Weapon4Battle& weapon);
    void ReturnToHead();

    float fovZoomDuration_ = 0;
    bool isRoleDeath_ = false;
    bool excuting_ = false;
    bool interacting_ = false;
    Ptr<Tween> fireTweener_;
};

}  // namespace Game
