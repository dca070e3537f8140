#pragma once

#include "framework/resources/loading/res.h"
#include "game/battle/battle_states.h"
#include "game/battle/level/level_info.h"
#include "game/data/config/ally_data.h"
#include "game/role/damage/damagable.h"

namespace Game {

class BattleNpcPetView;
class BattleNpcView;
class BattleNpcWeapon;
class FrameMonster;
class NpcPetSkill;
struct WeaponData;

/// The battle hooks that the NPC controller passes to the ally and his pet.
class IBattleNpcPetFunction {
public:
    virtual void OnRestart() = 0;
    virtual void OnNodeEnter(Ptr<NodeInfo> node) = 0;
    virtual void OnPause() = 0;
    virtual void OnUnPause() = 0;
    virtual void OnRoleDie() = 0;
    virtual void OnRoleRevive() = 0;
    virtual void OnGameEnd(BattleResult result) = 0;

protected:
    ~IBattleNpcPetFunction() = default;
};

/// What the ally and his pet share: their rows, their view and whether the fight has brought them in. Pauses and the
/// role's death reach the view only once they are in.
template <class TView>
class BattleNpcPetBase : public Object, public IBattleNpcPetFunction {
public:
    explicit BattleNpcPetBase(Ptr<BattleNpcInfo> info);

    void StartUp(bool value);
    void OnRestart() override;
    void OnNodeEnter(Ptr<NodeInfo> node) override;
    void OnPause() override;
    void OnUnPause() override;
    void OnRoleDie() override;
    void OnRoleRevive() override;
    void OnGameEnd(BattleResult result) override;

    Ptr<BattleNpcInfo> battleNpcInfo;
    /// Empty when the level names no such row.
    Ptr<BattleNpcData> battleNpcData;
    Ref<TView> view;
    bool isStartUp = false;
    /// Chosen and cleared by the tree's leaves.
    Ptr<FrameMonster> targetMonster;
};

/// The ally who joins the fight in some levels: he walks to the monster nearest the role and shoots it.
class BattleNpc final : public BattleNpcPetBase<BattleNpcView> {
public:
    explicit BattleNpc(Ptr<BattleNpcInfo> info);

    /// False when a row that he needs is missing; such an ally is never made.
    bool IsComplete() const { return battleNpcData && weaponData; }
    /// Calls back once the soldier stands with his gun, at once when his look cannot be made, and without him when it
    /// does not load in time.
    void Init(const Action& onInitComplete);
    void OnFire();

    Ref<BattleNpcWeapon> npcWeapon;
    Ptr<WeaponData> weaponData;

private:
    bool OnViewLoaded(Ptr<IRes> res);
};

/// The ally's pet: it uses its skill on the monster nearest the role and keeps near the ally.
class BattleNpcPet final : public BattleNpcPetBase<BattleNpcPetView>, public IDamageMaker {
public:
    explicit BattleNpcPet(Ptr<BattleNpcInfo> info);
    ~BattleNpcPet() override;

    bool IsComplete() const { return battleNpcData && skill; }
    /// Calls back once the pet stands in the scene, and without it when its look cannot be made or does not load in
    /// time.
    void Init(const Action& onInitComplete);
    void OnGameEnd(BattleResult result) override;
    void UseSkill();

    Ref<SceneObject> location() const override;
    const IDamageBoost* damageBoost() const override { return nullptr; }

    Ref<BattleNpc> npc;
    Ptr<NpcPetSkill> skill;

private:
    void OnViewLoaded(Ptr<IRes> res);
};

}  // namespace Game
