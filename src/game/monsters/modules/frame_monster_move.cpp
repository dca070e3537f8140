#include "game/monsters/modules/frame_monster_move.h"

namespace Game {

void FrameMonsterMove::Pause() {}    // PENDING(FrameMonsterMove)
void FrameMonsterMove::UnPause() {}  // PENDING(FrameMonsterMove)
bool FrameMonsterMove::MoveTo(Vector3 point) {
    return false;
}  // PENDING(FrameMonsterMove)
FrameMonsterMove& FrameMonsterMove::SetSpeed(float value) {
    return *this;
}  // PENDING(FrameMonsterMove)

}  // namespace Game
