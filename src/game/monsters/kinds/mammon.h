#pragma once

// The boss of greed and its arena: two weak points on its body that stun it and open a door to the room of its core,
// the core whose hits are the boss's real hurts, and the volumes of its sweep. There is one such encounter at a time,
// so what they share is held in a few flags of the process.

#include <vector>

#include "framework/core/events/event_kit.h"
#include "framework/core/time/timer_slot.h"
#include "framework/resources/effects/scene_effect.h"
#include "game/battle/battle_listeners.h"
#include "game/monsters/game_monster.h"
#include "game/monsters/game_monster_component.h"
#include "game/monsters/modules/game_monster_ctrl.h"
#include "game/monsters/modules/game_monster_modules.h"
#include "game/role/damage/damagable.h"

namespace Game {

/// Takes no hurt animation, stiffness or skill break from a hit; dies at once into the cache.
class MammonCtrl final : public GameMonsterCtrl {
public:
    using GameMonsterCtrl::GameMonsterCtrl;

    void OnRecycle() override;
    void OnReStart() override;

    /// A hurt through the core. `damagePart` may be empty.
    void DoRealHurt(Ptr<DamageInfo> damageInfo, Ref<DamagePart> damagePart);

protected:
    void OnHurt(Ptr<DamageInfo> damageInfo, Ref<DamagePart> damagePart) override;
    void OnDie(Ptr<DamageInfo> damageInfo, Ref<DamagePart> damagePart) override;

private:
    void OnRealHurt(Ptr<DamageInfo> damageInfo);
    void MarkHurt(Ptr<DamageInfo> damageInfo);

    /// Clears the Hurt state; a later hit restarts it.
    TimerSlot hurtStateTT;
};

class MammonRunData final : public GameMonsterRunData {
public:
    using GameMonsterRunData::GameMonsterRunData;

    /// Applies a hurt through the core, without scores or books; gives the health that is left.
    float OnRealHurt(Ptr<DamageInfo> damageInfo);
};

class Mammon final : public GameMonster {
protected:
    Ptr<FrameMonsterCtrl> InitCtrl() override;
    Ptr<FrameMonsterRunData> InitRunData() override;
};

/// On the root of the boss's template: the weak points' health and the lengths of the stun windows.
class MammonComponent final : public GameMonsterComponent {
public:
    void Init(Ref<FrameMonster> monster) override;

    /// Each weak point's health, as a share of the boss's most health.
    float weakPointPercentMaxHP = 0.05f;
    /// The first stun window, and how much shorter each later one is, down to the shortest.
    float maxWeakTime = 10;
    float reduceTime = 3;
    float minWeakTime = 5;
};

/// A weak point on the boss's body. Breaking it stuns the boss for a window in which the door to the core is open.
class MammonWeakPoint final : public Component, public IDamagable, public IAgent {
public:
    /// The one stun timer of both points.
    static TimerSlot& weakTT();
    /// The length of the next window.
    static inline float weakTime = 0;
    /// Whether a stun window is open.
    static bool IsWindowOpen() { return weakTT().SecondsLeft() > 0; }

    Ref<IAgent> agent() const override;
    AgentType agentType() const override { return AgentType::Monster; }
    Ref<IBuffer> buffer() const override { return nullptr; }
    const IDamageReduction* damageReduction() const override { return nullptr; }
    Ref<SceneObject> Trans() const override { return const_cast<SceneObject*>(&Owner()); }
    bool canHurt() const override { return true; }
    void OnHurt(Ptr<DamageInfo> damageInfo) override;
    void OnExplosionHurt(Ptr<DamageInfo> damageInfo) override { OnHurt(damageInfo); }

    void Init(Ref<FrameMonster> monster, const MammonComponent& settings);
    /// Whole again, and shown.
    void ReInit();

    bool isLeft = true;
    /// Shown while it is whole.
    Ref<SceneObject> weakPoint;
    std::string flyTextPrefab = "ObjFlyText";
    std::string effectBomb;
    /// Where its damage numbers rise.
    Ref<SceneObject> textPoint;

    float curHp = 0;
    float maxHp = 0;
    Ref<FrameMonster> Monster;
    bool isBroken = false;
    float maxWeakTime = 0;
    float reduceTime = 0;
    float minWeakTime = 0;

protected:
    void OnCreated() override;

private:
    void Break();
    void OnTransferOpen(bool isOpen, float seconds);
    void Refresh(float hp) const;
};

/// The boss's heart, in a room of its own. Hits on it are the boss's real hurts, and while the role is in the room it
/// fires volleys at the role.
class MammonCore final : public Component,
                         public IDamagable,
                         public IAgent,
                         public IMonsterAddStateListener,
                         public IBattleFlowRestart,
                         public IBattleFlowExit {
public:
    /// The role is in the core's room.
    static inline bool isTransferIn = false;

    Ref<IAgent> agent() const override { return const_cast<MammonCore*>(this); }
    AgentType agentType() const override { return AgentType::Monster; }
    Ref<IBuffer> buffer() const override { return nullptr; }
    const IDamageReduction* damageReduction() const override { return nullptr; }
    Ref<SceneObject> Trans() const override { return const_cast<SceneObject*>(&Owner()); }
    bool canHurt() const override { return true; }
    void OnHurt(Ptr<DamageInfo> damageInfo) override;
    void OnExplosionHurt(Ptr<DamageInfo> damageInfo) override { OnHurt(damageInfo); }
    void OnMonsterAddState(FrameMonster& monster, MonsterState state, const Args& args) override;
    void OnBattleFlowRestart() override;
    void OnBattleFlowExit() override;

    void Init(Ref<FrameMonster> monster);
    /// One volley at the role.
    void Attack();

    /// Shots of a volley; an even count fires one fewer.
    int bombCount = 5;
    /// Degrees between neighbouring shots.
    float bombAngel = 15;
    /// Seconds between volleys.
    float attackCD = 2;
    float flySpeed = 8;
    /// A shot's damage as a share of the boss row's base damage.
    float damagePercent = 1;
    std::string effectName;
    /// Announces that the role has arrived in the room.
    std::string transferEventID;
    /// Multiplies what the role's weapons deal to it.
    float damageFac = 1;
    Ref<SceneObject> effectObj;

    Ref<FrameMonster> Monster;
    std::vector<Vector3> listV3;

protected:
    void OnStarted() override;
    void OnDestroyed() override;

private:
    void OnTransfer(Ref<IEventer> sender, const std::string& args);
    void OnAttackTime();

    TimerSlot attackTT;
    bool isListening_ = false;
};

/// The sweep's volume that kills: armed from the cast of the sweep until its release.
class MammonDieTrigger final : public Component, public IDamageMaker {
public:
    static inline bool isDieSkill = false;

    Ref<SceneObject> location() const override { return const_cast<SceneObject*>(&Owner()); }
    const IDamageBoost* damageBoost() const override { return nullptr; }

protected:
    void OnTriggerEnter(Collider& other) override;
};

/// The sweep's safe zone.
class MammonGodTrigger final : public Component {
public:
    static inline bool isInTrigger = false;
    /// Whether the role's centre lies in a safe zone now.
    static bool HoldsRole();

    /// The marker of the safe zone, shown while the role is outside.
    Ref<SceneObject> effect;

protected:
    void OnCreated() override;
    void OnDestroyed() override;
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

private:
    void OnUseSweep(bool isUse);
    void SetInside(bool isInside);
};

/// The door to the core's room, the sweep's volumes, and where the role comes out.
class MammonTransfer final : public Component {
public:
    /// Shown while a stun window is open.
    Ref<SceneObject> tramsfer;
    /// Holds the sweep's volumes; active while the sweep is cast.
    Ref<SceneObject> triggers;
    Ref<SceneObject> outTrans;

protected:
    void OnStarted() override;
    void OnDestroyed() override;

private:
    void OnTransferOpen(bool isOpen, float seconds);
    void OnUseSweep(bool isUse);

    bool isListening_ = false;
};

/// Clears every flag of the encounter, for a battle that starts again or is left.
void ResetMammonEncounter();

}  // namespace Game
