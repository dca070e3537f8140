#include "game/monsters/modules/frame_monster_view.h"

#include "framework/core/tasks/coroutine_model.h"

namespace Game {

void FrameMonsterView::Recycle() {}  // PENDING(FrameMonsterView)

// PENDING(FrameMonsterView)
Ptr<CoroutineModel> FrameMonsterView::Rotate2Target(Ref<SceneObject> target, float speed, float offset,
                                                    Action callback) {
    return nullptr;
}
void FrameMonsterView::ForwardTarget(Ref<SceneObject> target) {}  // PENDING(FrameMonsterView)

}  // namespace Game
