/*
 * Forwards death and recycling to the monster's body and runs its turns. A gradual turn is a
 * coroutine held in coroutineModel_, at most one at a time; starting another, an execution or
 * recycling disposes of it.
 */
#include "game/monsters/modules/frame_monster_view.h"

#include "engine/core/clock.h"
#include "framework/core/scene/perception.h"
#include "framework/core/tasks/coroutine_model.h"
#include "game/monsters/frame_monster.h"

namespace Game {

void FrameMonsterView::Recycle() {
    MonoComponent->Reset();
    StopTurning();
    MonoComponent->OnRecycle();
}

void FrameMonsterView::OnDie(Ref<DamagePart> damagePart) {
    if (MonoComponent) MonoComponent->OnDie(damagePart);
}

void FrameMonsterView::JustDie() {
    if (MonoComponent) MonoComponent->JustDie();
}

Ptr<CoroutineModel> FrameMonsterView::Rotate2Target(Ref<SceneObject> target, float speed, float offset,
                                                    Action callback) {
    // Stopped before the body is tested, so an old turn ends even when no new one can start.
    StopTurning();
    if (!MonoComponent) return nullptr;
    coroutineModel_ = TransformEx::Rotate2Target(Transform(), target, speed, offset, RotationDir::Hor, callback);
    return coroutineModel_;
}

void FrameMonsterView::ForwardTarget(Ref<SceneObject> target) {
    if (!MonoComponent || !target) return;

    Vector3 way = target->Position() - Transform()->Position();
    // Height is dropped so that the monster turns about the vertical axis only and does not tilt
    // towards a higher or lower target.
    way.y = 0;
    Transform()->SetRotation(LookRotation(way));
}

void FrameMonsterView::RotateBodyPart2Target(Ref<SceneObject> part, Ref<SceneObject> target, float speed) {
    // The time adds up over the calls and is passed on as progress, so this should be called once
    // a frame.
    partRotate_ += Clock::DeltaTime();
    TransformEx::RotateBodyPart2Target(Transform(), part, target, speed, partRotate_);
}

void FrameMonsterView::StopTurning() {
    if (coroutineModel_ && !coroutineModel_->isStop()) coroutineModel_->Dispose();
    coroutineModel_ = nullptr;
}

}  // namespace Game
