/*
 * Tracks the pointers pressed on a widget and reports their press, drag and release to listeners.
 * OnDrag only sets isDrag_; the running reports come from OnFrame, so listeners are also called
 * while a finger rests in mid-drag. An entry of pointInfo_ begins at the press and goes at the end
 * of the frame of its release, or earlier through Stop or OnAppPause.
 */
#include "framework/ui/widgets/ui_scroll.h"

#include "engine/core/clock.h"
#include "engine/core/reflection.h"
#include "framework/core/log/game_log.h"

namespace Torvex {

TORVEX_TYPE(UIScroll, Component, isMutiTouch);

UIScroll::PointInfo* UIScroll::Find(const PointerEvent& event) {
    for (PointInfo& info : pointInfo_) {
        if (info.pointer == &event) return &info;
    }
    return nullptr;
}

void UIScroll::OnPointerDown(PointerEvent& event) {
    if (!pointInfo_.empty() && !isMutiTouch) {
        // The extra pointer is not tracked, but onDragPrepare_ below is still raised for it.
        GameLog::LogErrorFormat("UIScrollBase:disableClear={0},isDrag={1}", disableClear_, isDrag_);
    } else if (!Find(event)) {
        pointInfo_.push_back({event, event.position});
    }
    onDragPrepare_.Raise(event.position);
}

void UIScroll::OnBeginDrag(PointerEvent& event) {
    if (const PointInfo* info = Find(event))
        onDragDown_.Raise(event.position, Normalized(event.position - info->lastPos));
}

void UIScroll::OnDrag(PointerEvent& event) {
    if (Find(event)) isDrag_ = true;
}

void UIScroll::OnEndDrag(PointerEvent& event) {
    PointInfo* info = Find(event);
    if (!info) return;

    isDrag_ = false;
    // Taken before the entry is overwritten, as it needs the old lastPos.
    const Vector2 direction = Normalized(event.position - info->lastPos);
    *info = {event, event.position, 0, false};
    onDragUp_.Raise(event.position, direction);
}

void UIScroll::OnPointerUp(PointerEvent& event) {
    if (!Find(event)) return;
    StartRoutine(Forget(event));
    onPointUp_.Raise(event.position);
}

/// The end of its drag is still to come in this frame.
Routine UIScroll::Forget(Ref<PointerEvent> pointer) {
    co_await EndOfFrame();
    std::erase_if(pointInfo_, [pointer](const PointInfo& info) { return info.pointer == pointer; });
}

void UIScroll::OnFrame() {
    if (std::exchange(disableClear_, false)) pointInfo_.clear();

    for (size_t i = 0; isDrag_ && i < pointInfo_.size(); ++i) {
        PointInfo& info = pointInfo_[i];
        if (!info.isPointing || !info.pointer) continue;

        const Vector2 position = info.pointer->position;
        // Unscaled, so the drag time runs on when game time is slowed or stopped.
        info.time += Clock::UnscaledDeltaTime();
        onDrag_.Raise(position, position - std::exchange(info.lastPos, position), info.time);
    }
}

void UIScroll::ReportEnd() {
    onDragUp_.Raise({}, {});
    onPointUp_.Raise({});
}

void UIScroll::Stop() {
    if (pointInfo_.empty()) return;
    ReportEnd();
    // OnFrame clears the list at its next run. A listener may call Stop from inside the loop
    // there, where clearing at once would destroy the entry in use.
    disableClear_ = true;
}

void UIScroll::OnAppPause(bool isPaused) {
    if (!isPaused) return;
    // Unlike in Stop, the end is reported even when no pointer is tracked.
    ReportEnd();
    pointInfo_.clear();
}

}  // namespace Torvex
