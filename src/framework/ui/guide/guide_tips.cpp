#include "framework/ui/guide/guide_tips.h"

#include "engine/canvas/text.h"
#include "engine/core/reflection.h"
#include "framework/core/scene/transform_ex.h"
#include "framework/core/time/time_task.h"
#include "framework/ui/guide/guide_mgr.h"
#include "framework/ui/panels/ui_root.h"

namespace Torvex {

TORVEX_TYPE(GuideImageTips, Component, pointers);
TORVEX_TYPE(GuideFilmTips, Component, text);

void GuideImageTips::Show(GuideImageTipsType guideImageTipsType, Ref<SceneObject> parent, Vector2 offset, Vector3 dir) {
    for (size_t i = 0; i < pointers.size(); ++i) {
        pointers[i]->SetActive(i == static_cast<size_t>(guideImageTipsType));
    }

    const bool isFinger = guideImageTipsType == GuideImageTipsType::Finger;
    TransformEx::SetParentZero(Owner(), parent);
    UIRect::Of(Owner()).SetAnchoredPosition(isFinger ? Vector2() : offset);
    Owner().SetLocalEulerAngles(isFinger ? Vector3() : dir);
    Owner().SetActive(true);
}

void GuideImageTips::HideAll() {
    Owner().SetLocalPosition({});
    Owner().SetActive(false);
}

void GuideImageTips::Reset() {
    TransformEx::SetParentZero(Owner(), UIRoot::MGuideRoot());
    HideAll();
}

void GuideFilmTips::Show(const std::string& tips, float duration) {
    if (timer_) timer_->Stop();

    // A timer of no length never ends, and the tip would bar the pause menu for good.
    if (duration <= 0) return HideAll();

    GuideMgr::isGuideTipsShow = true;
    text->SetKey(tips);
    Owner().SetActive(true);
    timer_ = TimeTask::Allocate(duration, 1, false)->AddEndListener(Bind(this, &GuideFilmTips::HideAll)).Start();
}

void GuideFilmTips::HideAll() {
    text->SetText("");
    Owner().SetActive(false);
    GuideMgr::isGuideTipsShow = false;
}

}  // namespace Torvex
