/*
 * Takes a level's traps from a pool, places them and hands them back, and runs the life of
 * destructible heads. A trap keeps its starting pose so that a restart can restore it, and passes
 * its arguments, resets and the end of the battle on to its bound machine. A head refills when it
 * is enabled; damage then lowers its points and its bar until the last blow sets off the
 * destruction.
 */
#include "game/scene/machines/organ_object.h"

#include <ranges>

#include "engine/core/reflection.h"
#include "framework/core/events/event_center.h"
#include "framework/core/text/type_cast_ex.h"
#include "framework/resources/effects/scene_effect.h"
#include "game/battle/battle_mediation.h"
#include "game/battle/controllers/battle_monster_ctrl.h"
#include "game/data/event_id.h"
#include "game/monsters/frame_monster.h"
#include "game/monsters/modules/frame_monster_ctrl.h"
#include "game/role/battle_role.h"
#include "game/role/battle_role_view_ctrl.h"
#include "game/role/damage/damage_info.h"
#include "game/scene/machines/interactive_object.h"
#include "game/scene/scene_events.h"

namespace Game {

TORVEX_TYPE(OrganObject, Component, binder);
TORVEX_TYPE(OrganObject_Head, Component, eventId, HP, flyTextPrefab, bloodTrans, processTrans);

namespace {

constexpr char kFallEffect[] = "Particle_PlayerZhuiLuo";

}  // namespace

Ref<OrganObject> OrganObject::Allocate(OrganPrefab organPrefab, Vector3 position, Vector3 angle,
                                       const std::string& args) {
    const Ref<OrganObject> organ = PoolableUtil::AllocatePrefab<OrganObject>(organPrefab);
    // The pose is kept here because Reset returns to it. The arguments are kept too, but the
    // machine reads them only once, after the organ is in place.
    organ->defaultPos = position;
    organ->defaultAngle = angle;
    organ->Owner().SetPosition(position);
    organ->Owner().SetLocalEulerAngles(angle);
    organ->args = args;
    if (organ->binder) organ->binder->InitDataFromOrganObject(args);
    return organ;
}

void OrganObject::Reset() {
    if (binder) binder->Reset();
    Owner().SetPosition(defaultPos);
    Owner().SetLocalEulerAngles(defaultAngle);
    Owner().SetActive(true);
}

void OrganObject::OnGameEnd() {
    if (binder) binder->OnGameEnd();
    // The machine hears of the end first, while the trap is still out of the pool.
    RecycleSelf();
}

void OrganObject_Head::OnEnabled() {
    curHp = HP;
    ShowBar(true, 1.0f);
}

void OrganObject_Head::ShowBar(bool shown, float fill) const {
    EventCenter::SendEvent(EventType::Battle, EventID::HeadBloodLine, shown, bloodTrans, fill);
}

void OrganObject_Head::OnHurt(Ptr<DamageInfo> damageInfo) {
    // A head that is already destroyed takes the rest of a blast's pellets without dying again.
    if (curHp <= 0 || !damageInfo) return;

    curHp -= ToInt(damageInfo->damageValue);
    EventCenter::SendEvent(EventType::Battle, EventID::ShowObjFlyText, flyTextPrefab, damageInfo,
                           Ref<SceneObject>(Owner()));
    // Both sides are cast because integer division would give 0 for any value between empty and
    // full: 150 of 200 points shows as 0.75.
    ShowBar(true, static_cast<float>(curHp) / static_cast<float>(HP));
    if (curHp > 0) return;
    Destroyed();
}

void OrganObject_Head::Destroyed() {
    // Zero closes the guard in OnHurt, so a hit that arrives during the event or the deaths below
    // changes nothing.
    curHp = 0;
    ShowBar(false, 0);
    EventCenter::SendEvent(EventType::Battle, eventId, DefaultEventSender::defaultSender(), std::string());
    Owner().SetActive(false);

    // A death takes its monster off the list at once, so the list is walked as it was, from its end.
    const BattleMonsterCtrl::Monsters monsters = BattleMonsterCtrl::Instance().curNodeMonsters;
    for (const Ptr<FrameMonster>& monster : std::views::reverse(monsters)) {
        if (monster && monster->Ctrl) monster->Ctrl->JustDie();
    }

    // Only the effect needs the role's view; without one, the destruction is already complete at
    // this point.
    const Ref<BattleRole> role = BattleMediation::role;
    if (!role || !role->ViewCtrl) return;
    const Ref<SceneObject> view = role->ViewCtrl->Owner();
    SceneEffect::Allocate(kFallEffect)->Play(view, view->Position(), Vector3(0), Vector3(0), Vector3(1));
}

}  // namespace Game
