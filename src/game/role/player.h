#pragma once

// What the role has in common with the PVP opponent, and what pets, entries and monsters see of either.

#include <string>
#include <vector>

#include "engine/core/routine.h"
#include "game/data/properties/role_property.h"

namespace Engine {
class SceneObject;
}

namespace Game {

class BattleEntryCtrl;
class IDamageMaker;
struct LevelInfo;

class IBattlePetOwner {
public:
    /// What a pet follows.
    virtual Ref<SceneObject> Trans() const = 0;

protected:
    ~IBattlePetOwner() = default;
};

/// A fighter, or a part of one, that is built once for a battle and prepared again for every play.
class IBattle {
public:
    virtual Routine Init(Ptr<LevelInfo> levelData, Ref<IBattlePetOwner> petOwner) = 0;
    virtual void ReInit(Ptr<LevelInfo> levelData) = 0;
    virtual void Dispose() = 0;
    virtual void Pause() {}
    virtual void UnPause() {}

protected:
    ~IBattle() = default;
};

class IPlayerWeapon {
public:
    virtual ~IPlayerWeapon() = default;
};

class IPlayerViewCtrl {
public:
    virtual Ref<SceneObject> viewTrans() const = 0;
    virtual void Imprison(float duration, Ref<IDamageMaker> damageMaker) = 0;

protected:
    ~IPlayerViewCtrl() = default;
};

class IPlayerEquipmentCtrl {
public:
    virtual Ref<IPlayerWeapon> weapon() const = 0;

protected:
    ~IPlayerEquipmentCtrl() = default;
};

class IPlayerDataCtrl {
public:
    virtual ~IPlayerDataCtrl() = default;

    /// Its own figures, with those of the weapon in hand and of its buffs.
    RoleChangableProperty roleProperty;
    int curHp = 0;
};

class IPlayerSkillCtrl {
public:
    virtual ~IPlayerSkillCtrl() = default;
};

class IPlayer {
public:
    virtual Ref<IPlayerViewCtrl> viewCtrl() const = 0;
    virtual Ref<IPlayerEquipmentCtrl> equipmentCtrl() const = 0;
    virtual Ref<IPlayerDataCtrl> dataCtrl() const = 0;
    virtual Ref<IPlayerSkillCtrl> skillCtrl() const = 0;

protected:
    ~IPlayer() = default;
};

/// What the effects of entries may do to their wearer.
class IEntryer {
public:
    virtual void ResetPhaseSprintSkill() = 0;
    virtual void KillMonsterNow() = 0;
    virtual void LockHpOne() = 0;
    virtual void UnLockHpOne() = 0;
    virtual void RevertHpByValue(float hp) = 0;
    virtual void RevertHpByPercent(float percent) = 0;
    virtual void AddGod() = 0;
    virtual void RemoveGod() = 0;

    Ptr<BattleEntryCtrl> entryCtrl;
    /// Extra healing, as a fraction of each heal.
    float revertHpAddPercent = 0;
    /// The fraction of healing beyond full health that becomes armour.
    float armorAddPercent = 0;

protected:
    ~IEntryer() = default;
};

/// The points of a body that a monster looks for.
class IFieldPoints {
public:
    virtual std::string fieldPointsTag() const = 0;

    std::vector<Ref<SceneObject>> fieldPoints;

protected:
    ~IFieldPoints() = default;
};

class IDamagablePlayer {
public:
    virtual Ref<IFieldPoints> fieldPointsObj() = 0;

protected:
    ~IDamagablePlayer() = default;
};

class IGravityUser {
public:
    virtual bool isUseGravity() const = 0;
    virtual void SetGravity(bool value) = 0;

protected:
    ~IGravityUser() = default;
};

}  // namespace Game
