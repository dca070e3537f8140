/*
 * Declares the interfaces through which battle objects receive state changes, player input and the
 * phases of the battle flow. An object implements those it cares about and registers once as an
 * IListener; the manager then finds the rest by casting the object to each interface as events
 * come in. Most carry a single pure method, so implementing one means handling its event.
 * IBattleFlow differs in having empty defaults and a switch of its own.
 */
#pragma once

// What a battle object implements to hear the battle. It registers once with BattleListenerMgr, for all of them.

#include "engine/core/value.h"
#include "game/battle/battle_states.h"

namespace Game {

class FrameMonster;
class Weapon4Battle;
struct LevelInfo;
struct NodeInfo;

/// The class that implements it must be an Object.
class IListener {
public:
    // Being polymorphic is what lets an interface pointer lead back to the whole object.
    virtual ~IListener() = default;
};

// The virtual base, used by all interfaces here, gives an object that implements several of them
// one single IListener, so converting it for registration is unambiguous.
class IRoleAddStateListener : public virtual IListener {
public:
    virtual void OnRoleAddState(RoleState state, const Args& args) = 0;
};

class IRoleRemoveStateListener : public virtual IListener {
public:
    virtual void OnRoleRemoveState(RoleState state, const Args& args) = 0;
};

class IPetAddState : public virtual IListener {
public:
    virtual void OnPetAddState(BattlePetState state, const Args& args) = 0;
};

class IPetRemoveState : public virtual IListener {
public:
    virtual void OnPetRemoveState(BattlePetState state, const Args& args) = 0;
};

class IJoystickAddStateListener : public virtual IListener {
public:
    virtual void OnJoystickAddState(JoystickState state, const Args& args) = 0;
};

class IJoystickRemoveStateListener : public virtual IListener {
public:
    virtual void OnJoystickRemoveState(JoystickState state, const Args& args) = 0;
};

class IMainCameraAddStateListener : public virtual IListener {
public:
    virtual void OnMainCameraAddState(MainCameraState state, const Args& args) = 0;
};

class IMainCameraRemoveStateListener : public virtual IListener {
public:
    virtual void OnMainCameraRemoveState(MainCameraState state, const Args& args) = 0;
};

class IWeaponAddStateListener : public virtual IListener {
public:
    // The sender tells apart the weapons that may report the same state; it is a reference and
    // needs no null check.
    virtual void OnWeaponAddState(WeaponState state, Weapon4Battle& sender, const Args& args) = 0;
};

class IWeaponRemoveStateListener : public virtual IListener {
public:
    virtual void OnWeaponRemoveState(WeaponState state, Weapon4Battle& sender, const Args& args) = 0;
};

class IPlayerOperateListener : public virtual IListener {
public:
    virtual void OnPlayerOperate(PlayerOperate operate, const Args& args) = 0;
};

// All three methods are pure, so a class that wants only the drag values must still define the
// start and the stop.
class ITouchPadListener : public virtual IListener {
public:
    virtual void OnTouchPadStartDrag() = 0;
    virtual void OnTouchPadDraging(Vector2 value) = 0;
    virtual void OnTouchPadStopDrag() = 0;
};

class IMonsterAddStateListener : public virtual IListener {
public:
    // The monster comes before the state here, whereas the weapon follows it above; the order
    // matches the arguments of each event.
    virtual void OnMonsterAddState(FrameMonster& monster, MonsterState state, const Args& args) = 0;
};

class IMonsterRemoveStateListener : public virtual IListener {
public:
    virtual void OnMonsterRemoveState(FrameMonster& monster, MonsterState state, const Args& args) = 0;
};

/// Every phase of the flow, heard only while `isActive`.
class IBattleFlow : public virtual IListener {
public:
    // The only method that must be defined. It is asked anew for every phase, so its answer may
    // change during a battle.
    virtual bool isActive() const = 0;

    // The empty bodies let a listener override just the phases it needs. The level, node or result
    // is the first argument of the flow.
    virtual void OnEnter(Ptr<LevelInfo> level) {}
    virtual void OnReady() {}
    virtual void OnStart() {}
    virtual void OnRestart() {}
    virtual void OnRestartDone() {}
    virtual void OnNodeEnter(Ptr<NodeInfo> node) {}
    virtual void OnNodeSuccess(Ptr<NodeInfo> node) {}
    virtual void OnNodeFailed(Ptr<NodeInfo> node) {}
    virtual void OnNodeExit(Ptr<NodeInfo> node) {}
    virtual void OnPause() {}
    virtual void OnUnPause() {}
    virtual void OnRoleDie() {}
    virtual void OnRoleRevive() {}
    virtual void OnGameEnd(BattleResult result) {}
    virtual void OnExit() {}
};

// Raised by an event of its own rather than by the general flow, so it arrives without any
// isActive check. The same holds for the five interfaces below.
class IBattleFlowEnter : public virtual IListener {
public:
    virtual void OnBattleFlowEnter() = 0;
};

class IBattleFlowRestart : public virtual IListener {
public:
    virtual void OnBattleFlowRestart() = 0;
};

class IBattleFlowExit : public virtual IListener {
public:
    virtual void OnBattleFlowExit() = 0;
};

class IBattleFlowGameEnd : public virtual IListener {
public:
    virtual void OnBattleFlowGameEnd(BattleResult result) = 0;
};

class IBattleFlowNodeExit : public virtual IListener {
public:
    virtual void OnBattleFlowNodeExit(Ptr<NodeInfo> nodeInfo) = 0;
};

class IBattleFlowNodeSuccess : public virtual IListener {
public:
    virtual void OnBattleFlowNodeSuccess(Ptr<NodeInfo> nodeInfo) = 0;
};

}  // namespace Game
