/*
 * Fetches the role's skills from RoleSystem and passes the player's operations on to them. Execute
 * blocks those operations through canUseSkill until the state is removed. The calls for the end of
 * a battle and for disposal go through Skills, which leaves out missing skills.
 */
#include "game/role/battle_role_skill_ctrl.h"

#include "game/battle/battle_listener_mgr.h"
#include "game/battle/level/level_info.h"
#include "game/progression/role/role_system.h"

namespace Game {

Routine BattleRoleSkillCtrl::Init(Ptr<LevelInfo>, Ref<IBattlePetOwner>) {
    const RoleSystem& roleSystem = RoleSystem::Instance();
    phaseSprint = roleSystem.GetRoleSkill(RoleSkillName::RoleSkill_PhaseSprint);
    // Of the three skills, this is the one initialised here; the other two are taken as RoleSystem
    // holds them.
    if (phaseSprint) phaseSprint->Init();
    curActiveSkill = roleSystem.curActiveSkill;
    curSkinSkill = roleSystem.curSkinSkill;
    BattleListenerMgr::Instance().RegisteListener(this);
    co_await NextFrame();
}

void BattleRoleSkillCtrl::ReInit(Ptr<LevelInfo>) {
    // Both roll skills are reset for the new start, while phaseSprint is left as it is.
    if (curActiveSkill) curActiveSkill->ResetRollSkill();
    if (curSkinSkill) curSkinSkill->ResetRollSkill();
}

void BattleRoleSkillCtrl::OnBattleFlowGameEnd(BattleResult result) {
    for (const Ptr<RoleSkill>& skill : Skills()) {
        skill->OnBattleFlowGameEnd(result);
    }
}

void BattleRoleSkillCtrl::Dispose() {
    for (const Ptr<RoleSkill>& skill : Skills()) {
        skill->Dispose();
    }
    BattleListenerMgr::Instance().UnRegisteListener(this);
}

// Builds a new list on each call from the current fields, so callers can loop over it without null
// checks.
std::vector<Ptr<RoleSkill>> BattleRoleSkillCtrl::Skills() const {
    std::vector<Ptr<RoleSkill>> skills{curActiveSkill, curSkinSkill, phaseSprint};
    std::erase_if(skills, [](const Ptr<RoleSkill>& skill) { return !skill; });
    return skills;
}

void BattleRoleSkillCtrl::OnPhaseSprint() {
    if (phaseSprint) phaseSprint->Use();
}

void BattleRoleSkillCtrl::OnUseSkill() {
    if (curActiveSkill) curActiveSkill->Use();
}

void BattleRoleSkillCtrl::OnUseSkinSkill() {
    if (curSkinSkill) curSkinSkill->Use();
}

void BattleRoleSkillCtrl::OnPlayerOperate(PlayerOperate operate, const Args&) {
    // The block applies to operations alone: a direct call to OnUseSkill and its like does not
    // look at the flag.
    if (!canUseSkill) return;
    if (operate == PlayerOperate::PhaseSprint) OnPhaseSprint();
    if (operate == PlayerOperate::UseSkill) OnUseSkill();
    if (operate == PlayerOperate::UseSkinSkill) OnUseSkinSkill();
}

void BattleRoleSkillCtrl::OnRoleAddState(RoleState state, const Args&) {
    if (state == RoleState::Execute) canUseSkill = false;
}

void BattleRoleSkillCtrl::OnRoleRemoveState(RoleState state, const Args&) {
    if (state == RoleState::Execute) canUseSkill = true;
}

}  // namespace Game
