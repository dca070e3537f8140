#pragma once

#include <string>

#include "engine/scene/layers.h"
#include "framework/resources/animation/animator_component.h"
#include "game/battle/battle_listeners.h"
#include "game/role/damage/damagable.h"
#include "game/role/player.h"
#include "game/scene/game_tag.h"
#include "game/scene/pickables/item_collector.h"

namespace Engine {
class CharacterMover;
}

namespace Torvex {
class CoroutineModel;
class TimeLineObject;
class TimeTask;
}  // namespace Torvex

namespace Game {

class BattleRole;
class EnvironmentCamera;
class PlayerCamera;

/// A skin skill that pays back the hits that the role takes.
class IHitReflector {
public:
    /// Hears every direct hit, also one that does no harm.
    virtual void Reflect(const DamageInfo& hit) = 0;

protected:
    ~IHitReflector() = default;
};

/// The role's body in the world: what walks, falls, is pushed, is seen and is hit.
class BattleRoleViewCtrl final : public AnimatorComponent,
                                 public IBattle,
                                 public IPlayerViewCtrl,
                                 public IDamagable,
                                 public IDamagablePlayer,
                                 public IItemCollector,
                                 public IFieldPoints,
                                 public IGravityUser,
                                 public IRoleAddStateListener,
                                 public IRoleRemoveStateListener {
public:
    void Init(Ref<BattleRole> battleRole, Ptr<LevelInfo> levelData);
    Routine Init(Ptr<LevelInfo> levelData, Ref<IBattlePetOwner> petOwner) override;
    void ReInit(Ptr<LevelInfo> levelData) override;
    void OnBattleFlowGameEnd(BattleResult result);
    void Dispose() override;
    void Pause() override;
    void UnPause() override;

    // Movement and placement
    bool isUseGravity() const override { return isUseGravity_; }
    /// Switching it off also ends the fall.
    void SetGravity(bool value) override;
    /// Acts on the joystick and on the body's collider.
    void EnableMove(bool value);
    /// Acts on the joystick alone.
    void EnableMoveOnImprisoned(bool value);
    void MoveByCtrl(Vector3 motion);
    /// Through whatever is in the way.
    void MoveByTrans(Vector3 motion);
    /// Takes only the heading from `angle`.
    void SetPosition(Vector3 pos, Vector3 angle);
    void ResetRoleView(Vector3 pos, Vector3 angle);
    /// Begins an execution.
    void SetPositionOnExecute(Vector3 pos, Vector3 angle);
    void SetRoleViewPosition(const NodeInfo& node);
    void SetRoleViewPositionForce(const NodeInfo& node) { SetRoleViewPosition(node); }
    void SetParent(Ref<SceneObject> parent);
    void ResetParent();
    /// The nearest walkable point, looking ever further from `radius` on. False, with the role's own position, when
    /// there is none in reach.
    bool GetRangePoints(float radius, Vector3& point) const;
    bool OnGround() const;
    float FallingHeight() const;
    void SetStepSound(GameTag tag);
    void ResetStepSound() { curStepSound_ = defaultStep; }
    /// What the next footstep plays.
    const std::string& StepSound() const { return curStepSound_; }

    // Hits
    void OnHurt(Ptr<DamageInfo> damageInfo) override;
    void OnExplosionHurt(Ptr<DamageInfo> damageInfo) override;
    /// Pushes the role away when the hit carries force.
    void TryBackMove(Ptr<DamageInfo> info);
    /// A shorter imprisonment than the one under way is ignored.
    void Imprison(float duration, Ref<IDamageMaker> damageMaker) override;
    void UnImprison();

    /// Turns the view towards the target for a while, or until the player drags it.
    void SetAimAssistData(Ref<SceneObject> target);

    Ref<SceneObject> viewTrans() const override { return Owner(); }
    Ref<SceneObject> Trans() const override { return centerTrans; }
    Ref<SceneObject> effectTrans() const { return effectPoint; }
    Ref<IAgent> agent() const override;
    Ref<IBuffer> buffer() const override;
    const IDamageReduction* damageReduction() const override;
    bool canHurt() const override;
    Ref<IFieldPoints> fieldPointsObj() override { return Ref<BattleRoleViewCtrl>(this); }
    std::string fieldPointsTag() const override;
    Ref<SceneObject> collectPoint() const override { return centerTrans; }
    float collectDistance() const override;
    CollectorType collectorType() const override { return CollectorType::ALL; }
    bool isAutoCollector() const override { return true; }

    void OnRoleAddState(RoleState state, const Args& args) override;
    void OnRoleRemoveState(RoleState state, const Args& args) override;

    Ref<BattleRole> role;
    bool isAimAssist = false;

    Ref<CharacterMover> characterController;
    Ref<SceneObject> cameraRoot;
    Ref<PlayerCamera> playerCamera;
    Ref<EnvironmentCamera> environmentCamera;
    Ref<SceneObject> weaponPost;
    Ref<SceneObject> headTrans;
    Ref<SceneObject> centerTrans;
    Ref<SceneObject> footTrans;
    Ref<SceneObject> effectPoint;

    // The weapon is lowered when something stays this close in front.
    Ref<SceneObject> takeWeaponRayPoint;
    LayerMask takeWeaponLayerMask;
    float takeWeaponDistance = 1.5f;
    float takeWeaponDelay = 0.5f;

    float gravity = 9.8f;
    /// Gravity grows up to this factor during a fall.
    float gravityMaxSpeed = 1;
    /// Seconds of a knock-back.
    float backTime = 0.25f;

    // Seconds between footsteps, and their sounds.
    float audioStepLengthRun = 0.45f;
    float audioStepLengthSprint = 0.25f;
    std::string defaultStep;
    std::string grassStep;
    std::string concreteStep;
    std::string woodStep;
    std::string metalStep;
    std::string dirtStep;

    /// Degrees a second.
    float aimAssistSpeed = 20;
    float aimAssistTime = 2;
    /// A drag of this many pixels ends the assist.
    float aimAssistDis = 2;

private:
    void OnCreated() override;
    void OnStarted() override;
    void OnDestroyed() override;
    void OnFrame() override;
    void OnLateFrame() override;

    void Subscribe();
    void Unsubscribe();
    void StopActivity();
    void OnTimeLineBegan(Ref<TimeLineObject> timeLine) { Pause(); }
    void OnTimeLinePlayComplete(Ref<TimeLineObject> timeLine);

    void UpdateGravity();
    void DoGravity();
    void EndFall();
    void UpdateOnGround();
    Routine CheckFootStep();
    void UpdateRoleWeapon();
    void UpdateBack();
    void DoAimAssist();
    void StopAimAssist();
    void OnDrag(Vector2 ver);

    bool isUseGravity_ = false;
    float currentGravity_ = 0;
    float gravityAddSpeed_ = 1;
    bool isFalling_ = false;
    bool isCanUpdateOnGround_ = false;
    Ptr<TimeTask> settleTimer_;

    bool isStep_ = false;
    float curAudioStepLength_ = 0;
    std::string curStepSound_;
    Ptr<CoroutineModel> stepCM_;

    bool isTakeWeapon_ = false;
    bool isReadyTakeWeapon_ = false;
    Ptr<TimeTask> obstacleTimer_;

    // The knock-back under way
    bool isBack_ = false;
    float startBackTime_ = 0;
    float backFactor_ = 0;
    Ptr<DamageInfo> curDamageInfo_;

    Ptr<TimeTask> imprisonedTT_;
    Ref<SceneObject> aimAssistTarget_;
    Ptr<TimeTask> aimAssistTT_;
};

}  // namespace Game
