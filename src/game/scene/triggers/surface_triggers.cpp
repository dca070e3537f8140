/*
 * Acts on the role's footing through trigger contacts: it returns a fallen role to solid ground,
 * pushes it along a belt, changes its step sound, shows a text at a wall, or ties it to a moving
 * surface. Some triggers work on the battle's current role, others on the view found on the
 * touching object, which may exist before the battle has its role. The step sound, gravity and
 * parent set on entering are undone on leaving.
 */
#include "game/scene/triggers/surface_triggers.h"

#include "engine/core/clock.h"
#include "engine/core/reflection.h"
#include "engine/physics/character_mover.h"
#include "game/battle/battle_listener_mgr.h"
#include "game/battle/battle_mediation.h"
#include "game/battle/controllers/battle_role_ctrl.h"
#include "game/battle/level/level_info.h"
#include "game/battle/level/level_text.h"
#include "game/data/event_id.h"
#include "game/role/battle_role.h"
#include "game/role/battle_role_data_ctrl.h"
#include "game/role/battle_role_view_ctrl.h"
#include "game/role/damage/damage_info.h"
#include "game/scene/triggers/role_contact.h"
#include "game/screens/toast.h"
#include "game/startup/audio_system.h"

namespace Game {

TORVEX_TYPE(CliffTrigger, Component, damageType, damageSubType, percentDamage);
TORVEX_TYPE(ConveyorBeltItem, Component, speed, pushedLayers);
TORVEX_TYPE(StepSoundTrigger, Component, gameTag);
TORVEX_TYPE(SceneTriggerItem_AirWall, Component, args);
TORVEX_TYPE(SceneTriggerItem_BindRole, Component, sound);

namespace {

/// The battle's role, once it has one.
Ref<BattleRoleViewCtrl> RoleView() {
    return BattleMediation::role ? BattleMediation::role->ViewCtrl : nullptr;
}

/// The role that touched a trigger, or null for anything else. The role may stand in a volume before the battle knows
/// it, from the first step of the scene on.
Ref<BattleRoleViewCtrl> TouchingRole(const Collider& other) {
    return IsRole(other) ? other.Owner().GetComponent<BattleRoleViewCtrl>() : nullptr;
}

LevelText::Pose SafeGround(const BattleRole& role, const NodeInfo& node) {
    // A role that follows a machine returns to the machine's point as it is now, since the node's
    // fixed position may lie far from it by then.
    if (!role.fllowMoveMachine) return LevelText::ToPose(node.roleBronPos);

    const SceneObject& point = *role.fllowMoveMachine->reBronPoint;
    return {point.Position(), point.EulerAngles()};
}

}  // namespace

void CliffTrigger::OnCreated() {
    Owner().GetComponent<BoxCollider>()->SetTrigger(true);
}

Ref<SceneObject> CliffTrigger::location() const {
    return Owner();
}

void CliffTrigger::OnTriggerEnter(Collider& other) {
    const Ptr<NodeInfo> node = BattleRoleCtrl::Instance().curNode;
    // Without a current node there is no place to return to, so the contact does nothing.
    if (!node || !IsRole(other)) return;

    AudioSystem::PlayAudio("us_chongsheng", false);
    EventCenter::SendEvent(EventType::Battle, EventID::ShowBlackLoading, true);

    BattleRole& role = *BattleMediation::role;
    // percentDamage is a fraction: 0.1 with a maximum health of 2000 gives 200.
    const float damage = percentDamage * static_cast<float>(role.DataCtrl->roleProperty.r_maxHp);
    if (damage > 0) {
        role.EnterHurt(DamageInfo::CreateDamageInfo<DamageInfo_Normal>(this, role.ViewCtrl, damageType, damageSubType,
                                                                       damage, Vector3(0), 0));
    }
    const LevelText::Pose ground = SafeGround(role, *node);
    role.ViewCtrl->SetPosition(ground.position, ground.angles);
}

void ConveyorBeltItem::OnTriggerStay(Collider& other) {
    const Ref<BattleRoleViewCtrl> role = RoleView();
    // The touching object's layer decides whether the belt acts, but it is the battle's role that
    // moves.
    if (!role || !pushedLayers.Contains(other.Owner().Layer())) return;

    CharacterMover& mover = *role->characterController;
    const float pace = glm::length(mover.Velocity());
    // The push builds up over the stay. At speed 2, while pace counts as 1, each step of 0.02 s
    // adds 0.04; after 50 steps the push is 2, and that step moves the role by 0.04.
    moveDirection_ += Owner().Forward() * speed * (pace == 0 ? 1 : pace) * Clock::DeltaTime();
    mover.Move(moveDirection_ * Clock::DeltaTime());
}

void StepSoundTrigger::OnTriggerEnter(Collider& other) {
    if (const Ref<BattleRoleViewCtrl> role = TouchingRole(other)) role->SetStepSound(gameTag);
}

void StepSoundTrigger::OnTriggerExit(Collider& other) {
    if (const Ref<BattleRoleViewCtrl> role = TouchingRole(other)) role->ResetStepSound();
}

void SceneTriggerItem_AirWall::OnTriggerEnter(Collider& other) {
    // Goes by the layer and not by the tag that IsRole reads.
    if (other.Owner().Layer() == Layers::IndexOf(GameConst::Layer_Player)) Toast::ShowMsgById(args, 1);
}

void SceneTriggerItem_BindRole::OnCreated() {
    BattleListenerMgr::Instance().RegisteListener(this);
    if (!sound.empty()) AudioSystem::PlayAudio(sound, Owner().Position(), true);
}

void SceneTriggerItem_BindRole::OnDestroyed() {
    BattleListenerMgr::Instance().UnRegisteListener(this);
    if (!sound.empty()) AudioSystem::StopAudio(sound);
}

void SceneTriggerItem_BindRole::OnTriggerEnter(Collider& other) {
    const Ref<BattleRoleViewCtrl> role = TouchingRole(other);
    if (!role) return;
    role->SetGravity(false);
    // As a child of the surface the role takes over its motion; OnTriggerExit undoes both this and
    // the gravity change.
    role->SetParent(Owner());
}

void SceneTriggerItem_BindRole::OnTriggerExit(Collider& other) {
    const Ref<BattleRoleViewCtrl> role = TouchingRole(other);
    if (!role) return;
    role->SetGravity(true);
    role->ResetParent();
}

void SceneTriggerItem_BindRole::OnRoleAddState(RoleState state, const Args& args) {
    // Execute frees the role from the surface at once, without waiting for it to leave the
    // trigger.
    if (state == RoleState::Execute) RoleView()->ResetParent();
}

}  // namespace Game
