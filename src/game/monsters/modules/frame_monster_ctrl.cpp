#include "game/monsters/modules/frame_monster_ctrl.h"

namespace Game {

void FrameMonsterCtrl::OnBron() {}                   // PENDING(FrameMonsterCtrl)
void FrameMonsterCtrl::Imprison(float duration) {}   // PENDING(FrameMonsterCtrl)
void FrameMonsterCtrl::UnImprison() {}               // PENDING(FrameMonsterCtrl)
void FrameMonsterCtrl::Dizziness(float duration) {}  // PENDING(FrameMonsterCtrl)
void FrameMonsterCtrl::UnDizziness() {}              // PENDING(FrameMonsterCtrl)

}  // namespace Game
