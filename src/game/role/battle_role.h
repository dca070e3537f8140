#pragma once

#include "framework/core/states/state.h"
#include "game/battle/battle_listeners.h"
#include "game/data/enums/entry_enums.h"
#include "game/role/buffs/buffer.h"
#include "game/role/damage/damagable.h"
#include "game/role/player.h"

namespace Torvex {
class CoroutineModel;
class TimeTask;
}  // namespace Torvex

namespace Game {

class BattleRoleDataCtrl;
class BattleRoleEquipmentCtrl;
class BattleRoleSkillCtrl;
class BattleRoleViewCtrl;
class Buff;
enum class BuffChangeType : int;

/// A machine that carries the role, such as a lift.
class IRoleCarrier {
public:
    /// Where the role comes back to life.
    Ref<SceneObject> reBronPoint;
    /// It does so even after it has stepped off.
    bool isForceRebron = false;

    virtual ~IRoleCarrier() = default;
};

/// The player's role in one battle: its states, its buffs, and the controllers that do the rest.
class BattleRole final : public Buffer,
                         public IState<RoleState>,
                         public IBattle,
                         public IEntryer,
                         public IPlayer,
                         public IAgent,
                         public IBattlePetOwner,
                         public IBattleFlowGameEnd {
public:
    /// Builds the controllers over several frames, and then calls back. Health and ammunition come with `ReInit`.
    void Init(Ptr<LevelInfo> levelData, Action callback);
    Routine Init(Ptr<LevelInfo> levelData, Ref<IBattlePetOwner> petOwner) override;
    void ReInit(Ptr<LevelInfo> levelData) override;
    void OnBattleFlowGameEnd(BattleResult result) override;
    void Dispose() override;
    void Pause() override;
    void UnPause() override;

    bool isAlive() const { return !ContainsState(RoleState::Death); }
    int camp() const override { return 0; }
    AgentType agentType() const override { return AgentType::Player; }
    Ref<SceneObject> Trans() const override;
    Ref<IPlayerViewCtrl> viewCtrl() const override;
    Ref<IPlayerEquipmentCtrl> equipmentCtrl() const override;
    Ref<IPlayerDataCtrl> dataCtrl() const override;
    Ref<IPlayerSkillCtrl> skillCtrl() const override;

    /// Takes the hit, unless it is invulnerable, dead or in an execution.
    void EnterHurt(Ptr<DamageInfo> damageInfo);
    void RevertHpByValue(float hp) override;
    void RevertHpByPercent(float percent) override;
    void CutHpByValue(Ref<IDamageMaker> damageMaker, DamageType damageType, const std::string& damageSubType,
                      float hp) override;
    void CutHpByPercent(Ref<IDamageMaker> damageMaker, DamageType damageType, const std::string& damageSubType,
                        float percent, float maxValue) override;

    using Buffer::AddBuff;
    /// Refuses a harmful one while invulnerable.
    void AddBuff(int id, const Args& args = {}) override;
    void Imprison(float duration, Ref<IDamageMaker> damageMaker) override;
    void UnImprison() override;

    // Invulnerability is one flag, whoever set it: the first to clear it ends it.
    void God(int seconds);
    void AddGod() override { AddStation(RoleState::God); }
    void RemoveGod() override { RemoveStation(RoleState::God); }
    void LockHpOne() override;
    void UnLockHpOne() override { RemoveGod(); }

    void ResetPhaseSprintSkill() override;
    void KillMonsterNow() override;
    /// Runs the effects of its entries that wait for this moment.
    void RunEntries(EntryActiveType moment, const Args& args = {}) const;

    void EnterBindObject(Ref<IRoleCarrier> obj);
    void ExitBindObject(Ref<IRoleCarrier> obj);
    /// Also forgets a machine that insists on being remembered.
    void ExitBindObject();

    Ref<BattleRoleViewCtrl> ViewCtrl;
    Ptr<BattleRoleEquipmentCtrl> EquipmentCtrl;
    Ptr<BattleRoleDataCtrl> DataCtrl;
    Ptr<BattleRoleSkillCtrl> SkillCtrl;
    Ref<IRoleCarrier> fllowMoveMachine;

private:
    void OnAddStateSuccess(RoleState state, const Args& args) override;
    void OnRemoveStateSuccess(RoleState state, const Args& args) override;
    void OnBuffListChange(Ptr<Buff> buff, BuffChangeType changeType);

    Routine InitBattleRole(Ptr<LevelInfo> levelData, Action callback);
    Routine InitBattleRoleViewCtrl(Ptr<LevelInfo> levelData);
    Routine InitBattleRoleEquipmentCtrl(Ptr<LevelInfo> levelData, Ref<IBattlePetOwner> petOwner);
    Routine InitBattleRoleSkillCtrl(Ptr<LevelInfo> levelData, Ref<IBattlePetOwner> petOwner);
    Routine InitBattleRoleDataCtrl(Ptr<LevelInfo> levelData, Ref<IBattlePetOwner> petOwner);
    void InitEntryCtrl();
    void StopBuilding();
    void LeaveMachine();

    Ptr<CoroutineModel> initTask_;
    Ptr<TimeTask> godTimeTask_;
    bool isForceRebron_ = false;
};

}  // namespace Game
