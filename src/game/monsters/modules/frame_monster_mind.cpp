#include "game/monsters/modules/frame_monster_mind.h"

namespace Game {

void FrameMonsterBehaviourTree::Pause() {}    // PENDING(FrameMonsterBehaviourTree)
void FrameMonsterBehaviourTree::UnPause() {}  // PENDING(FrameMonsterBehaviourTree)

}  // namespace Game
