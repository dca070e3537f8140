/*
 * Gives aiming a target that stands for a monster but takes no damage itself. It finds its monster
 * when enabled, and follows that monster's birth and death by switching its own object on and off.
 */
#include "game/role/damage/fire_area.h"

#include "engine/core/reflection.h"
#include "engine/scene/scene_object.h"
#include "game/battle/battle_listener_mgr.h"
#include "game/monsters/frame_monster.h"

namespace Game {

TORVEX_TYPE(FireArea, Component);

void FireArea::OnEnabled() {
    // Looked up on each enabling, so a change of parent is picked up.
    monsterComponent = Owner().GetComponentInParent<MonsterComponent>();
    BattleListenerMgr::Instance().RegisteListener(this);
}

void FireArea::OnDisabled() {
    BattleListenerMgr::Instance().UnRegisteListener(this);
}

Ref<SceneObject> FireArea::Trans() const {
    return Owner();
}

bool FireArea::canHurt() const {
    // An area without a monster still counts as a target.
    return !monsterComponent || !monsterComponent->Monster || monsterComponent->Monster->RunData->IsAlive();
}

Ref<SceneObject> FireArea::adsorbTrans() const {
    return monsterComponent ? monsterComponent->headTrans : Trans();
}

void FireArea::OnMonsterAddState(FrameMonster& monster, MonsterState state, const Args&) {
    // The listener hears of other monsters too, so their states are filtered out here.
    if (!monsterComponent || monsterComponent->Monster.Get() != &monster) return;

    if (state == MonsterState::Born) Owner().SetActive(true);
    if (IsDeath(state)) Owner().SetActive(false);
}

}  // namespace Game
