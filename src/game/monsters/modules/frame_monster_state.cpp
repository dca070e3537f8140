/*
 * Forwards successful state changes with their arguments unchanged, so that battle listeners hear
 * of a change after the control module has already reacted to it.
 */
#include "game/monsters/modules/frame_monster_state.h"

#include "game/data/event_id.h"
#include "game/monsters/frame_monster.h"

namespace Game {

void FrameMonsterState::OnAddStateSuccess(MonsterState state, const Args& args) {
    Monster->Ctrl->OnAddStateSuccess(state, args);
    EventCenter::SendEvent(EventType::Battle, EventID::MonsterAddState, Monster, state, args);
}

void FrameMonsterState::OnRemoveStateSuccess(MonsterState state, const Args& args) {
    Monster->Ctrl->OnRemoveStateSuccess(state, args);
    EventCenter::SendEvent(EventType::Battle, EventID::MonsterRemoveState, Monster, state, args);
}

}  // namespace Game
