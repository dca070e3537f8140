/*
 * Starts a pooled text notice and puts it back at rest when it leaves. A static flag shared by all
 * notices gates the start: Run lowers it, and a timer raises it again while the scale and fade
 * tweens play. The end of the fade recycles the notice, and each pool hook here goes through
 * Settle.
 */
#include "ui/battle/widgets/fly_bullet_text.h"

#include "engine/animation/tween.h"
#include "engine/animation/tweens.h"
#include "engine/animation/widget_tweens.h"
#include "engine/canvas/text.h"
#include "engine/core/reflection.h"
#include "framework/core/scene/game_object_ex.h"
#include "framework/core/time/time_task.h"

namespace Game::UI {

TORVEX_TYPE(FlyBulletText, IPrefabPoolable, text, bigScale, nextTime, changeTime, scaleCurve, fadeCureve);

Ref<FlyBulletText> FlyBulletText::Allocate(const std::string& name, const std::string& count, Ref<SceneObject> parent,
                                           Color color) {
    if (!isOk) return nullptr;
    const Ref<FlyBulletText> notice = PoolableUtil::AllocatePrefab<FlyBulletText>(name);
    if (!notice) return nullptr;
    GameObjectEx::SetParentZero(&notice->Owner(), parent);
    notice->text->SetText(count);
    notice->text->color = color;
    notice->Run();
    return notice;
}

void FlyBulletText::Run() {
    // With the default times the flag is up again after 0.5 s while the fade takes 0.6 s, so two
    // notices can overlap for 0.1 s.
    isOk = false;
    // Owned by no notice: one that is destroyed early must not hold the others back for good.
    timeTask_ = TimeTask::Allocate(nextTime, 1)->AddEndListener([] { isOk = true; }).Start();
    scale_ = Tweens::Scale(&Owner(), bigScale, changeTime);
    scale_->SetEase(scaleCurve);
    fade_ = Tweens::Fade(text, 0, changeTime);
    fade_->SetEase(fadeCureve).OnComplete(Bind(this, [this] { PoolableUtil::Recycle(this); }));
}

void FlyBulletText::OnAllocate() {
    PrefabPoolable::OnAllocate();
    Settle();
}

void FlyBulletText::OnRecycled() {
    PrefabPoolable::OnRecycled();
    Settle();
}

void FlyBulletText::OnRemoved() {
    PrefabPoolable::OnRemoved();
    Settle();
}

// The tweens are killed before the reset, or a running one would write over the scale and colour
// set here.
void FlyBulletText::Settle() {
    if (scale_) scale_->Kill();
    if (fade_) fade_->Kill();
    Owner().SetLocalScale(Vector3(1));
    if (text) text->color = normalColor;
}

}  // namespace Game::UI
