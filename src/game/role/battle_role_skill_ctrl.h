#pragma once

#include <vector>

#include "game/battle/battle_listeners.h"
#include "game/role/player.h"

namespace Game {

class RoleSkill;

/// Uses the role's three skills when the player asks for them.
class BattleRoleSkillCtrl final : public Object,
                                  public IBattle,
                                  public IPlayerSkillCtrl,
                                  public IPlayerOperateListener,
                                  public IRoleAddStateListener,
                                  public IRoleRemoveStateListener {
public:
    Routine Init(Ptr<LevelInfo> levelData, Ref<IBattlePetOwner> petOwner) override;
    void ReInit(Ptr<LevelInfo> levelData) override;
    void OnBattleFlowGameEnd(BattleResult result);
    void Dispose() override;

    // Each does nothing without its skill.
    void OnPhaseSprint();
    void OnUseSkill();
    void OnUseSkinSkill();

    void OnPlayerOperate(PlayerOperate operate, const Args& args) override;
    void OnRoleAddState(RoleState state, const Args& args) override;
    void OnRoleRemoveState(RoleState state, const Args& args) override;

    // Any of them may be null.
    Ptr<RoleSkill> curActiveSkill;
    Ptr<RoleSkill> curSkinSkill;
    Ptr<RoleSkill> phaseSprint;
    bool canUseSkill = true;

private:
    std::vector<Ptr<RoleSkill>> Skills() const;
};

}  // namespace Game
