#include "game/monsters/modules/frame_monster_run_data.h"

namespace Game {

void FrameMonsterRunData::Init() {}    // PENDING(FrameMonsterRunData)
void FrameMonsterRunData::ReInit() {}  // PENDING(FrameMonsterRunData)

}  // namespace Game
