#pragma once

#include <string>

#include "engine/animation/curve.h"
#include "game/battle/battle_listeners.h"
#include "game/role/equipment_view.h"

namespace Engine {
class Renderer;
class Tween;
}  // namespace Engine

namespace Torvex {
class SceneEffect;
}

namespace Game {

class BattleRoleHand;
class CameraShake;

/// Whether a shot hits at once or flies.
TORVEX_ENUM(BallisticType, Ray = 0, Bullet = 1);
TORVEX_ENUM(BulletName, Bullet_Rifle = 0, Bullet_RPG = 1, Bullet_Explosion = 2, Bullet_Pistol = 3,
            Bullet_TrackingExplosion = 4);
/// Whether the model moves for each shot, or for as long as it fires.
TORVEX_ENUM(WeaponFireType, None = 0, Once = 1, Hold = 2, Foco = 3);

/// A weapon's model.
class WeaponView : public EquipmentView {
public:
    virtual Routine OnTakeOut();
    virtual Routine OnPutDown();
    virtual Routine OnReload();
};

/// A weapon's model in the menus.
class WeaponView4UI final : public WeaponView {};

/// The weapon in the role's hands: its spread, and all the motions that make it feel alive. These count real time.
class WeaponView4Battle : public WeaponView,
                          public IRoleAddStateListener,
                          public IRoleRemoveStateListener,
                          public IPlayerOperateListener,
                          public IWeaponAddStateListener,
                          public IWeaponRemoveStateListener,
                          public IJoystickAddStateListener,
                          public ITouchPadListener {
public:
    void InitData(Ref<Weapon4Battle> weapon) { weapon4Battle = weapon; }
    void InitShake(const CameraShake& settings);
    void OnPause() { isPause_ = true; }
    void OnUnPause() { isPause_ = false; }

    bool IsActive() const;
    /// Raised, and not on its way anywhere.
    bool canFire() const;
    void ShowMuzzleFlash(bool value);
    virtual void DoFireAnim();
    virtual void ResetFireAnim();

    Routine OnTakeOut() override;
    Routine OnPutDown() override;
    Routine OnReload() override;

    void OnRoleAddState(RoleState state, const Args& args) override;
    void OnRoleRemoveState(RoleState state, const Args& args) override;
    void OnPlayerOperate(PlayerOperate operate, const Args& args) override;
    void OnWeaponAddState(WeaponState state, Weapon4Battle& sender, const Args& args) override;
    void OnWeaponRemoveState(WeaponState state, Weapon4Battle& sender, const Args& args) override;
    void OnJoystickAddState(JoystickState state, const Args& args) override;
    void OnTouchPadStartDrag() override { canAimingOffset_ = true; }
    void OnTouchPadDraging(Vector2 value) override { touchVer_ = value; }
    void OnTouchPadStopDrag() override {}

    Ref<Weapon4Battle> weapon4Battle;
    Ref<BattleRoleHand> roleHand;
    /// For impacts.
    Ref<CameraShake> weaponShake;
    bool isAiming = false;

    // Its parts. `leftHandTrans`, `zTrans` and `weaponRenderer` may be none.
    Ref<SceneObject> weaponTrans;
    Ref<SceneObject> roleHandTrans;
    Ref<SceneObject> leftHandTrans;
    Ref<SceneObject> firePosition;
    Ref<SceneObject> shakeHolder;
    /// What tilts when the role strafes.
    Ref<SceneObject> zTrans;
    /// What glows with heat.
    Ref<Renderer> weaponRenderer;

    // Shots
    BallisticType ballisticType = BallisticType::Ray;
    BulletName bulletName = BulletName::Bullet_Rifle;
    std::string emptySound;

    // The spread that the crosshair shows, and its change in each frame
    float baseInaccuracy = 0.005f;
    float shootingInaccuracy = 5;
    float inaccuracyIncreaseOverTime = 0.2f;
    float inaccuracyDecreaseOverTime = 0.5f;

    // Lagging behind a turn
    float aimingOffset = 0.01f;
    float smooth = 5;

    // Breathing at rest, at a run and at a sprint
    float amplitudeX = 1;
    float amplitudeY = 1;
    float period = 1;
    float amplitudeXMove = 1;
    float amplitudeYMove = 1;
    float periodMove = 0.1f;
    float sprintAmplitudeX = 1;
    float sprintAmplitudeY = 1;
    float sprintPeriod = 1;

    // Strafing
    float zRange = 0;
    float yRange = 1;
    float zDuration = 0.5f;

    // Poses
    Vector3 sprintPos{0.1968417f, -0.04639815f, 0.01057793f};
    Vector3 sprintRotate{0, -40, 0};
    float sprintDuration = 0.5f;
    float putDownAngle = 0;
    float putDownDuration = 0.35f;
    float takeOutDuration = 0.35f;

    // Looking through the sight
    Vector3 sightPosition{-0.134f, 0.009f, -0.3f};
    float duration = 0.2f;
    int fov = 40;
    float fovZoomDuration = 0.5f;

    // The recoil of the hands
    float upAngle = 1;
    float backDis = 2;
    float fireSpeed = 1;
    Curve fireSpeedCurve = Ease::OutQuad;
    float backSpeed = 1;
    Curve backSpeedCurve = Ease::OutQuad;

    // The main camera's shake
    bool isShakeOnFire = true;
    float shakeDurationOnFire = 1;
    float strengthOnFire = 2;
    int vibratoOnFire = 3;
    float randomnessOnFire = 2;
    bool fadeOutOnFire = true;
    float back2ZeroDuration = 1;

    // The climb of the aim, in degrees
    float kickUp = 0.1f;
    float kickUpMaxAngle = 10;
    float kickSideways = 0.5f;
    float kickSmooth = 0.5f;

    // States of the hands' animator, and of its own
    std::string showAnim;
    std::string idleAnim;
    WeaponFireType fireType = WeaponFireType::None;
    std::string fireTypeAnimOpen;
    std::string fireTypeAnimClose;
    std::string fireTypeAnimOnce;

protected:
    void OnEnabled() override;
    void OnDisabled() override;

    virtual void OnStartShoot();
    virtual void OnRoleIdle();
    virtual void OnRoleRun();
    virtual void OnClickAiming();
    virtual void OnSightAimingComplete() {}
    virtual void OnCacleSightAimingStart() {}
    virtual void OnRemoveIdle() { canIdleBreath_ = false; }
    virtual void OnStopShoot() {}
    virtual void OnStartShooting();
    virtual void OnStopShooting();

private:
    void OnFrame() override;
    void OnFixedStep() override;

    bool IsAtRest() const;
    void UpdateSpread() const;
    void UpdateGlow();
    void Breathe();
    void LagBehindTurn();
    void SetBreaths(bool idle, bool move, bool sprint);
    void SetRelaxed(bool isRelaxed);

    void EnterSprintPose();
    void LeaveSprintPose();
    void Lower();
    void MoveToPose(Vector3 position, Vector3 angles, Action onArrived);
    void KillTweener();

    bool canAimingOffset_ = false;
    bool canIdleBreath_ = true;
    bool canSprintBreath_ = false;
    bool canMoveBreath_ = false;
    bool isExcuting_ = false;
    bool isInteracting_ = false;
    bool isTakeWeaponIdle_ = false;
    bool isReloading_ = false;
    bool isRoleMove_ = false;
    bool isShooting_ = false;
    bool isPause_ = false;
    float rendererTime_ = 0;
    Vector3 defaultPosition_;
    Vector2 touchVer_;
    Ref<SceneEffect> muzzleFlash_;

    Ptr<Tween> positionTween_;
    Ptr<Tween> rotationTween_;
    Ptr<Tween> tiltTween_;
    Ptr<Tween> recoilMove_;
    Ptr<Tween> recoilTurn_;
    Ptr<Tween> switchTween_;
};

}  // namespace Game
