/*
 * Answers questions about the back key and the current touches. Two flags live as long as the
 * process: whether the back key is enabled, and the last answer about a touch on the screen, which
 * is kept until a touch or a reset changes it. The position tests are stateless and hand their
 * results back through the reference parameters.
 */
#include "framework/ui/touch_util.h"

#include "engine/canvas/ui_rect.h"
#include "engine/input/input.h"
#include "framework/ui/guide/guide_mgr.h"
#include "framework/ui/guide/guide_step.h"

namespace Torvex::TouchUtil {
namespace {

bool isTouch = false;
bool isEscapeEnabled = false;

bool IsGuideWaitingForPlayer() {
    const Ref<GuideStep> step = GuideMgr::curGuideStep;
    return step && (step->Kind() == GuideStepType::ButtonClick || step->Kind() == GuideStepType::PopWin);
}

}  // namespace

void Reset() {
    ResetTouch();
    EnableEscape(true);
}

void Forget() {
    ResetTouch();
    EnableEscape(false);
}

void EnableEscape(bool value) {
    isEscapeEnabled = value;
}

bool isEscapeEnable() {
    return isEscapeEnabled;
}

bool IsKeyDownEscape() {
    return isEscapeEnabled && !IsGuideWaitingForPlayer() && Input::WasBackPressed();
}

bool IsTouchOnScreen() {
    // With no touches the flag stays as it was, so a touch that was never seen ending still reads
    // as on the screen until ResetTouch.
    if (GetTouchCount() > 0) isTouch = !Input::Touches().front().IsOver();
    return isTouch;
}

void ResetTouch() {
    isTouch = false;
}

int GetTouchCount() {
    return static_cast<int>(Input::Touches().size());
}

bool IsFingerLeavingArea(const Rect& area) {
    return GetTouchCount() > 0 && Input::Touches().front().IsOver() &&
           !area.Contains(Input::Touches().front().position);
}

bool IsTouchOnScreen(Vector2& localPosition, Vector2& screenPosition, TouchArea touchArea, UIRect& canvasTransform) {
    screenPosition = {};
    for (const Touch& touch : Input::Touches()) {
        // A finger that rests, has just landed or is lifting is passed over.
        if (touch.phase != TouchPhase::Moved) continue;
        screenPosition = touch.position;
        if (IsScreenPointOverArea(screenPosition, localPosition, touchArea, canvasTransform)) return true;
    }
    return false;
}

bool IsScreenPointOverArea(Vector2 screenPosition, Vector2& localPosition, TouchArea touchArea,
                           UIRect& canvasTransform) {
    const std::optional<Vector2> local = canvasTransform.ScreenToLocal(screenPosition);
    if (!local) return false;

    // Written before the half is tested, so the caller's value changes even when the answer is
    // false.
    localPosition = *local;
    // The sign of local x picks the half: -120 matches Left, 120 matches Right, and exactly 0
    // matches only FullScreen.
    return touchArea == TouchArea::FullScreen || (touchArea == TouchArea::Left ? local->x < 0 : local->x > 0);
}

}  // namespace Torvex::TouchUtil
