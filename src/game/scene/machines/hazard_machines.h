#pragma once

// Machines that push, shoot at, hurt or kill what comes near them.

#include <utility>
#include <vector>

#include "engine/animation/curve.h"
#include "engine/scene/layers.h"
#include "game/battle/battle_listeners.h"
#include "game/data/enums/damage_enums.h"
#include "game/role/damage/damagable.h"
#include "game/scene/machines/interactive_object.h"

namespace Engine {
class TweenAnimation;
}

namespace Torvex {
class AnimatorComponent;
class CoroutineModel;
}  // namespace Torvex

namespace Game {

class ConveyorBeltItem;

TORVEX_ENUM(BlowerType, Always = 0, Interval = 1);
/// The value's name is the shell's template.
TORVEX_ENUM(BulletName, Bullet_Rifle = 0, Bullet_RPG = 1, Bullet_Explosion = 2, Bullet_Pistol = 3,
            Bullet_TrackingExplosion = 4);

/// Blows the role along its forward, always or in intervals, until it is `maxDistance` from `startPoint`.
class Blower final : public InteractiveObject {
public:
    InteractiveObjectType interactiveObjectType() const override { return InteractiveObjectType::Blower; }
    void Reset() override;
    void Run();
    void StopRun();

    BlowerType type = BlowerType::Always;
    float windPower = 20;
    float maxDistance = 10;
    /// The role keeps its gravity while pushed.
    bool useGravity = false;
    float windDuration = 0;
    float windInterval = 2;
    /// A factor over the role's current speed.
    Curve accelerationCurve = Ease::Linear;
    Ref<TweenAnimation> tween;
    Ref<SceneObject> effect;
    Ref<SceneObject> startPoint;
    bool isShowEffect = true;
    std::string soundEffect;

    bool isRun = false;
    bool isOpen = false;
    Vector3 moveDirection{0};

protected:
    void OnTriggerStay(Collider& other) override;
    void OnReceiveEvent(Ref<IEventer> sender, ResponseID responseID, const std::string& eventType,
                        const std::string& eventID, const std::string& eventArgs) override;
    void OnRecycled() override;
    void DisposeWiring() override;

private:
    void OnFrame() override;
    void OpenWind();
    void CloseWind();
    void Switch();
    void StopTimer();

    Ptr<TimeTask> timeTask_;
};

/// A belt whose surface pushes the role, and which runs the other way once unlocked.
class ConveyorBelt final : public InteractiveObject {
public:
    InteractiveObjectType interactiveObjectType() const override { return InteractiveObjectType::ConveyorBelt; }
    void OnBattleRestart() override;
    void OnGameEnd() override;

    Ref<ConveyorBeltItem> itemUp;
    Ref<ConveyorBeltItem> itemDown;
    /// Its material's "_Speed" scrolls the belt.
    Ref<Renderer> render;
    Ref<SceneObject> block;
    std::string soundEffect;
    float speed = 0;

protected:
    void OnCreated() override;
    void OnReceiveEvent(Ref<IEventer> sender, ResponseID responseID, const std::string& eventType,
                        const std::string& eventID, const std::string& eventArgs) override;

private:
    void ShowSurface(bool isUp);
    void WriteSpeed();
    void OnTimeLineBegan(Ref<TimeLineObject> timeLine);
    void OnTimeLineComplete(Ref<TimeLineObject> timeLine);
    void StopListening();
};

/// Fires explosive shells forward at a fixed rate.
class ShellMachine final : public InteractiveObject {
public:
    InteractiveObjectType interactiveObjectType() const override { return InteractiveObjectType::ShellMachine; }
    void OnGameEnd() override;

    BulletName projectileName = BulletName::Bullet_Explosion;
    Ref<SceneObject> firePos;
    float fireRate = 2;
    std::string fireSound;
    float damageRange = 20;
    float damage = 100;
    float backForce = 20;
    float speed = 5;
    float accSpeed = 10;

    float nextFireTime = 0;
    bool isRun = false;

protected:
    void OnReceiveEvent(Ref<IEventer> sender, ResponseID responseID, const std::string& eventType,
                        const std::string& eventID, const std::string& eventArgs) override;
    void DisposeWiring() override;

private:
    void OnStarted() override;
    void StartFiring();
    Routine Firing();
    void Fire();
    void EndFiring();

    Ptr<CoroutineModel> routine_;
};

/// Wakes when it sees the role, aims, and fires tracking shells; falls asleep a second after losing it.
class TrackingTurret final : public InteractiveObject {
public:
    InteractiveObjectType interactiveObjectType() const override { return InteractiveObjectType::TrackingTurret; }
    void Reset() override;
    void OnGameEnd() override { ClearActivity(); }

    BulletName projectileName = BulletName::Bullet_TrackingExplosion;
    Ref<SceneObject> firePos;
    float fireRate = 2;
    std::string fireSound;
    /// How far it sees.
    float fireRange = 20;
    float damage = 100;
    float damageRange = 0;
    float backForce = 20;
    float speed = 5;
    float accSpeed = 10;
    /// Degrees a frame.
    float aimingSpeed = 6;
    std::string sleepAnim;
    std::string sleepSound;
    std::string activeAnim;
    std::string activeSound;
    std::string fireAnim;
    Ref<AnimatorComponent> animator;
    /// Turns level toward the role, and then `body` aims fully.
    Ref<SceneObject> shelf;
    Ref<SceneObject> body;
    /// What its line of sight passes through.
    LayerMask layerMask;
    /// Its eye.
    Ref<SceneObject> fieldPoint;

    bool isInField = false;
    bool isActive = false;
    bool isActiving = false;
    bool isSleep = true;
    bool isSleeping = false;
    float nextFireTime = 0;
    float fieldMissTime = 0;

protected:
    void OnCreated() override;
    void OnReceiveEvent(Ref<IEventer> sender, ResponseID responseID, const std::string& eventType,
                        const std::string& eventID, const std::string& eventArgs) override;
    void DisposeWiring() override;

private:
    void OnFrame() override;
    void Active();
    void OnAwake();
    void Sleep();
    void OnAsleep();
    void AfterClip(float seconds, void (TrackingTurret::*done)());
    void Fire();
    float PlayAnim(const std::string& name);
    void ClearActivity();

    Ptr<TimeTask> timeTask_;
    Vector3 defaultPJAngle_{0};
    Vector3 defaultPSAngle_{0};
};

/// Hurts and buffs whoever stays inside it, at intervals, from its first visitor on.
class CyclicityMachine final : public InteractiveObject,
                               public IDamageMaker,
                               public IBattleFlowGameEnd,
                               public IBattleFlowExit,
                               public IBattleFlowRestart,
                               public IRoleAddStateListener {
public:
    InteractiveObjectType interactiveObjectType() const override { return InteractiveObjectType::CyclicityMachine; }
    void Interactive() override {}
    Ref<SceneObject> location() const override { return Owner(); }
    const IDamageBoost* damageBoost() const override { return nullptr; }
    void OnBattleFlowGameEnd(BattleResult result) override { StopMachine(); }
    void OnBattleFlowExit() override;
    void OnBattleFlowRestart() override { StopMachine(); }
    void OnRoleAddState(RoleState state, const Args& args) override;

    float interval = 5;
    float damage = 0;
    DamageType damageType = DamageType::None;
    std::string damageSubType;
    float buffInterval = 1;
    std::vector<int> buffId;
    LayerMask layer;
    std::vector<AgentType> agentType;

    bool isStartup = false;

protected:
    void OnCreated() override;
    void OnDestroyed() override;
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

private:
    void StartMachine();
    void StopMachine();
    void OnDamageTime();
    void OnBuffTime();
    /// Forgets the visitors that no longer exist.
    void DropGone();

    std::vector<std::pair<Ref<IAgent>, Ref<IDamagable>>> damagables_;
    std::vector<std::pair<Ref<IAgent>, Ref<IBuffer>>> buffers_;
    Ptr<TimeTask> timeTaskDamage_;
    Ptr<TimeTask> timeTaskBuff_;
};

/// Hurts or kills what enters it; a cliff sends the role back to the node's start.
class DamageObject final : public Component, public IDamageMaker {
public:
    Ref<SceneObject> location() const override { return Owner(); }
    const IDamageBoost* damageBoost() const override { return nullptr; }
    void OnTriggerEnter(Collider& other) override;

    bool isKill = false;
    /// A share of the role's maximum hit points.
    float damageScale = 0;
    float force = 0;
    LayerMask layerMask;
    bool isCliff = false;
    DamageType damageType = DamageType::None;
    std::string damageSubType;
    std::string sound;

    Ref<IDamagable> damagable;

private:
    void FallOffCliff();
};

}  // namespace Game
