/*
 * Places the two kinds of tip that guides show. The pointer is moved under its target while shown,
 * so `Reset` has to bring it back to the guide root afterwards. The film tip stays under its own
 * parent, is hidden by a timer, and is checked against the topmost dialog on each late frame,
 * moving above or below it when they would overlap. `GuideMgr::isGuideTipsShow` follows the film
 * tip's showing and hiding.
 */
#include "framework/ui/guide/guide_tips.h"

#include <algorithm>
#include <array>
#include <utility>
#include <vector>

#include "engine/canvas/text.h"
#include "engine/canvas/ui_rect.h"
#include "engine/core/reflection.h"
#include "framework/core/scene/transform_ex.h"
#include "framework/core/time/time_task.h"
#include "framework/ui/guide/guide_mgr.h"
#include "framework/ui/panels/ui_root.h"

namespace Torvex {

TORVEX_TYPE(GuideImageTips, Component, arrow, finger, lightArrow, arrmorAndText, arrmorAndText2);
TORVEX_TYPE(GuideFilmTips, Component, text);

namespace {

/// Between the tip and a dialog's box, in canvas units.
constexpr float kDialogGap = 4;

/// The box of the dialog drawn last, a guide's panel before a pop-up, or none.
Ref<SceneObject> TopDialogBox() {
    for (const Ref<SceneObject>& layer : {UIRoot::MGuidePanel(), UIRoot::MPopUITrans()}) {
        const std::vector<Ref<SceneObject>> dialogs = layer->Children();
        // Later children are drawn over earlier ones, so the search runs from the back. A dialog
        // whose "Box" is absent or hidden is passed over for the next one.
        for (auto dialog = dialogs.rbegin(); dialog != dialogs.rend(); ++dialog) {
            if (!(*dialog)->IsActive()) continue;
            if (const Ref<SceneObject> box = (*dialog)->FindDescendant("Box"); box && box->IsActiveInScene())
                return box;
        }
    }
    return nullptr;
}

/// What the box shows, without its margins, in the space of `space`: the box itself when it shows nothing.
Rect ContentOf(SceneObject& box, const SceneObject& space) {
    // Stays empty until a child counts, so that the union does not begin with a zero rectangle at
    // the origin.
    std::optional<Rect> content;
    for (const Ref<SceneObject>& child : box.Children()) {
        if (!child->IsActive() || !child->GetComponent<UIRect>()) continue;
        const Rect line = UIRect::Of(*child).RectIn(space);
        if (!content) {
            content = line;
            continue;
        }
        // Grows the rectangle to hold both: (0, 0) to (100, 20) joined with (20, 30) to (60, 50)
        // gives (0, 0) to (100, 50).
        const Vector2 low = glm::min(content->Min(), line.Min());
        content = Rect{low, glm::max(content->Max(), line.Max()) - low};
    }
    return content.value_or(UIRect::Of(box).RectIn(space));
}

}  // namespace

void GuideImageTips::Show(GuideImageTipsType guideImageTipsType, Ref<SceneObject> parent, Vector2 offset, Vector3 dir) {
    HideAll();
    const std::array<Ref<SceneObject>, 5> pointers = Pointers();
    for (size_t i = 0; i < pointers.size(); ++i) {
        // The enum's value is the index, so `Finger`, 1, turns on the second pointer and the
        // others off. The comparison minds the sign, so a negative value matches none.
        pointers[i]->SetActive(std::cmp_equal(i, static_cast<int>(guideImageTipsType)));
    }

    // A kind without a pointer points at nothing, so the widget stays where it is.
    const std::vector<GuideImageTipsType> kinds = EnumValues<GuideImageTipsType>();
    if (std::ranges::find(kinds, guideImageTipsType) != kinds.end()) {
        const bool isFinger = guideImageTipsType == GuideImageTipsType::Finger;
        TransformEx::SetParentZero(Owner(), parent);
        UIRect::Of(Owner()).SetAnchoredPosition(isFinger ? Vector2() : offset);
        Owner().SetLocalEulerAngles(isFinger ? Vector3() : dir);
    }
    Owner().SetActive(true);
}

void GuideImageTips::HideAll() {
    for (const Ref<SceneObject>& pointer : {arrow, finger, lightArrow, arrmorAndText}) {
        pointer->SetActive(false);
    }
    Owner().SetLocalPosition({});
    Owner().SetActive(false);
}

// Changes the parent first, so that the local position which `HideAll` zeroes is the one under the
// guide root.
void GuideImageTips::Reset() {
    TransformEx::SetParentZero(Owner(), UIRoot::MGuideRoot());
    HideAll();
}

void GuideFilmTips::Show(const std::string& tips, float duration) {
    // Otherwise the old timer would hide the new tip: one that replaces a 5 second tip after 4
    // seconds would be gone a second later.
    if (timer_) timer_->Stop();

    // A timer of no length never ends, and the tip would bar the pause menu for good.
    if (duration <= 0) return HideAll();

    GuideMgr::isGuideTipsShow = true;
    text->SetKey(tips);
    Owner().SetActive(true);
    timer_ = TimeTask::Allocate(duration, 1, false)->AddEndListener(Bind(this, &GuideFilmTips::HideAll)).Start();
}

void GuideFilmTips::OnLateFrame() {
    UIRect& tip = UIRect::Of(Owner());
    // Taken once, before the tip is first shifted. Each frame's position is worked out from this
    // place and not from the current one, so shifts do not add up.
    if (!place_) place_ = tip.AnchoredPosition();
    const Vector2 wanted = *place_ + Vector2(0, ClearanceFromDialog());
    if (tip.AnchoredPosition() != wanted) tip.SetAnchoredPosition(wanted);
}

// Relies on `place_`, which `OnLateFrame` sets before it calls this.
float GuideFilmTips::ClearanceFromDialog() {
    const Ref<SceneObject> box = TopDialogBox();
    const Ref<SceneObject> parent = Owner().Parent();
    if (!box || !parent) return 0;

    UIRect& tip = UIRect::Of(Owner());
    const Rect dialog = ContentOf(*box, *parent);
    const Rect screen = UIRect::Of(*parent).LocalRect();
    const Rect usual = tip.RectIn(*parent);
    // Takes the present shift back out: with a place at y 100 and the tip now at 130, the
    // rectangle is moved down by 30. Testing the shifted one would find no overlap and send the
    // tip back, frame after frame.
    const Rect atPlace{usual.position - Vector2(0, tip.AnchoredPosition().y - place_->y), usual.size};
    if (!atPlace.Overlaps(dialog)) return 0;

    const float height = atPlace.size.y + kDialogGap;
    // A tip 40 high needs 44 units. Over a dialog that reaches y 100 on a screen that reaches 300
    // there are 200, so a tip whose bottom is at 60 moves up by 100 + 4 - 60 = 44, to stand at
    // 104.
    if (screen.Max().y - dialog.Max().y >= height) return dialog.Max().y + kDialogGap - atPlace.Min().y;
    if (dialog.Min().y - screen.Min().y >= height) return dialog.Min().y - kDialogGap - atPlace.Max().y;
    // With no room on either side the tip keeps its place and overlaps the dialog.
    return 0;
}

// Also runs as the timer's end listener, so a tip that times out clears the flag as well.
void GuideFilmTips::HideAll() {
    text->SetText("");
    Owner().SetActive(false);
    GuideMgr::isGuideTipsShow = false;
}

}  // namespace Torvex
