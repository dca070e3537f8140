#include "game/monsters/modules/frame_monster_state.h"

namespace Game {

void FrameMonsterState::OnAddStateSuccess(MonsterState state, const Args& args) {}     // PENDING(FrameMonsterState)
void FrameMonsterState::OnRemoveStateSuccess(MonsterState state, const Args& args) {}  // PENDING(FrameMonsterState)

}  // namespace Game
