/*
 * Moves the role in a straight dash by a coroutine that runs on unscaled time. The listeners keep
 * a direction up to date from the stick, and Use starts the coroutine, which reads that direction
 * in each frame. Init and Dispose must be paired, since they register and unregister the skill as
 * a listener, and Dispose also ends a running dash.
 */
#include "game/role/skills/phase_sprint.h"

#include "engine/base/text.h"
#include "engine/core/clock.h"
#include "engine/core/reflection.h"
#include "framework/core/tasks/coroutine_mgr.h"
#include "framework/core/text/splite_key.h"
#include "framework/core/text/type_cast_ex.h"
#include "game/battle/battle_listener_mgr.h"
#include "game/battle/battle_mediation.h"
#include "game/role/battle_role.h"
#include "game/role/battle_role_skill_ctrl.h"
#include "game/role/battle_role_view_ctrl.h"
#include "game/role/skills/skin_skill_time_pause.h"

namespace Game {
namespace {

/// Dashes are free while time is slowed.
void RefundWhileTimeIsPaused(BattleRole& role) {
    // The cast gives null for any other skin skill, so only an active time pause refunds.
    const auto timePause = role.SkillCtrl->curSkinSkill.As<RoleSkill_SkinSkill_TimePause>();
    if (timePause && timePause->isActive) role.ResetPhaseSprintSkill();
}

}  // namespace

TORVEX_TYPE(RoleSkill_PhaseSprint, RoleSkill);
TORVEX_CONSTRUCTOR(RoleSkill_PhaseSprint, Ptr<RoleSkillData>);

void RoleSkill_PhaseSprint::Init() {
    dir_ = kForward;
    BattleListenerMgr::Instance().RegisteListener(this);
}

void RoleSkill_PhaseSprint::Dispose() {
    RoleSkill::Dispose();
    StopDash();
    BattleListenerMgr::Instance().UnRegisteListener(this);
}

bool RoleSkill_PhaseSprint::CanUse() const {
    return BattleMediation::role && !BattleMediation::role->ContainsState(RoleState::Floating);
}

void RoleSkill_PhaseSprint::Use() {
    RoleSkill::Use();
    BattleMediation::role->RunEntries(EntryActiveType::OnSprint);
    // Comes after the base's Use, which starts the cool-down that this may reset.
    RefundWhileTimeIsPaused(*BattleMediation::role);
}

void RoleSkill_PhaseSprint::OnUse() {
    const std::vector<std::string> args = Split(skillUpgradData->args, SpliteKey::splite1);
    dash_ = CoroutineMgr::CreatCoroutine(Dash(ToFloat(args.at(0)), ToFloat(args.at(1))));
}

Routine RoleSkill_PhaseSprint::Dash(float duration, float speed) {
    const Ref<BattleRole> role = BattleMediation::role;
    // The role is tested again after each wait, as it may have gone meanwhile. With a duration of
    // 0.25, a speed of 8 and frames of 0.0625 seconds, it takes four steps of 0.5, or 2 units.
    for (float elapsed = 0; elapsed < duration && role; elapsed += Clock::UnscaledDeltaTime()) {
        BattleRoleViewCtrl& body = *role->ViewCtrl;
        // Turning the stick during a dash bends its path.
        body.MoveByCtrl(body.Owner().DirectionToWorld(dir_) * (speed * Clock::UnscaledDeltaTime()));
        co_await NextFrame();
    }
    // Covers a time pause that began during the dash.
    if (role) RefundWhileTimeIsPaused(*role);
}

void RoleSkill_PhaseSprint::StopDash() {
    // Does nothing when no dash is held, so it can be called repeatedly.
    if (const Ptr<CoroutineModel> dash = std::exchange(dash_, nullptr)) dash->Dispose();
}

void RoleSkill_PhaseSprint::OnJoystickAddState(JoystickState state, const Args&) {
    // Letting go of the stick makes the next dash go forward again.
    if (state == JoystickState::Stop || state == JoystickState::Up) dir_ = kForward;
    if (state == JoystickState::Down) dir_ = -kForward;
    if (state == JoystickState::Left) dir_ = -kRight;
    if (state == JoystickState::Right) dir_ = kRight;
}

void RoleSkill_PhaseSprint::OnRoleAddState(RoleState state, const Args&) {
    if (state == RoleState::Execute) StopDash();
}

}  // namespace Game
