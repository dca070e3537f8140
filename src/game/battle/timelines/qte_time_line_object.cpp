/*
 * Runs a chain of quick-time events beside a playing timeline. `OnPlay` starts a coroutine that
 * waits for a trigger, slows playback, sends the swipe request and then parks until the stop event
 * reaches `OnQTEStop`, which sets `isDone` and restores the speed. Stopping or recycling the
 * object disposes the coroutine, so it cannot resume on a timeline that has ended.
 */
#include "game/battle/timelines/qte_time_line_object.h"

#include "engine/core/reflection.h"
#include "framework/core/events/event_center.h"
#include "framework/core/tasks/coroutine_mgr.h"
#include "game/data/event_id.h"

namespace Game {

TORVEX_TYPE(QTETimeLineObject, WzStoryTimeLine, dragDirs, duration, whereTrigger, timeScale, qteUI);

void QTETimeLineObject::OnPlay() {
    WzStoryTimeLine::OnPlay();
    StartQTE();
    EventCenter::AddListener(EventType::Battle, EventID::StopQTEUIInTimeLine,
                             Bind(this, &QTETimeLineObject::OnQTEStop));
}

void QTETimeLineObject::StartQTE() {
    DisposeTask();
    qteTask_ = CoroutineMgr::CreatCoroutine(StartQTELogic(), CoroutinePriority::Queue);
}

Routine QTETimeLineObject::StartQTELogic() {
    if (qteUI) qteUI->SetActive(false);
    // For triggers at 2 and 5 the waits last 2 and then 3 seconds.
    float previous = 0;
    for (size_t i = 0; i < whereTrigger.size(); ++i) {
        // Still true from the event before; without this reset the next `WaitUntil` would pass at
        // once.
        isDone = false;
        // Game time, while the timeline runs at its own speed: each wait counts from the end of the event before.
        co_await WaitForSeconds(whereTrigger[i] - previous);
        previous = whereTrigger[i];

        SetTimeScale(timeScale);
        if (qteUI) qteUI->SetActive(true);
        const DragDir dir = i < dragDirs.size() ? dragDirs[i] : DragDir::None;
        EventCenter::SendEvent(EventType::Battle, EventID::StartQTEUIInTimeLine, dir, duration);
        co_await WaitUntil([this] { return isDone; });
    }
}

void QTETimeLineObject::OnQTEStop(bool isWin) {
    isDone = true;
    UnTimeScale();
}

void QTETimeLineObject::OnStop(TimelineDirector& director) {
    DisposeTask();
    EventCenter::RemoveListener(EventType::Battle, EventID::StopQTEUIInTimeLine,
                                Bind(this, &QTETimeLineObject::OnQTEStop));
    WzStoryTimeLine::OnStop(director);
}

void QTETimeLineObject::OnRecycled() {
    WzStoryTimeLine::OnRecycled();
    DisposeTask();
}

void QTETimeLineObject::DisposeTask() {
    // Empties the member before disposing, so a repeated call, as from `OnStop` and then
    // `OnRecycled`, does nothing.
    if (const Ptr<CoroutineModel> task = std::exchange(qteTask_, nullptr)) task->Dispose();
}

}  // namespace Game
