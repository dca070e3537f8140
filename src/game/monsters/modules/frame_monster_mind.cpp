#include "game/monsters/modules/frame_monster_mind.h"

#include "game/role/damage/damagable.h"

namespace Game {

Ref<SceneObject> FrameMonsterBattle::TargetTrans() const {
    return targetDamagable ? targetDamagable->Trans() : nullptr;
}

void FrameMonsterBehaviourTree::Pause() {}    // PENDING(FrameMonsterBehaviourTree)
void FrameMonsterBehaviourTree::UnPause() {}  // PENDING(FrameMonsterBehaviourTree)

}  // namespace Game
