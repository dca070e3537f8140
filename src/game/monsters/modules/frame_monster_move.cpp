#include "game/monsters/modules/frame_monster_move.h"

namespace Game {

void FrameMonsterMove::Pause() {}    // PENDING(FrameMonsterMove)
void FrameMonsterMove::UnPause() {}  // PENDING(FrameMonsterMove)

}  // namespace Game
