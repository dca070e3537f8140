#pragma once

#include <vector>

#include "game/battle/timelines/wz_story_time_line.h"

namespace Torvex {
class CoroutineModel;
}

namespace Game {

TORVEX_ENUM(DragDir, None = 0, UP = 1, Right = 2, Down = 3, Left = 4);

/// A story cut-scene that stops at quick-time events: at each trigger time it slows down, shows its swipe widget and
/// waits, in game time, until the widget reports the swipe, whether won or lost.
class QTETimeLineObject final : public WzStoryTimeLine {
public:
    /// One for each event.
    std::vector<DragDir> dragDirs;
    /// Seconds that each event allows.
    float duration = 0;
    /// Play times of the events, ascending.
    std::vector<float> whereTrigger;
    /// Playback speed while an event waits.
    float timeScale = 1;
    Ref<SceneObject> qteUI;
    bool isDone = false;

    void StartQTE();
    void OnQTEStop(bool isWin);
    void UnTimeScale() { SetTimeScale(1); }

    void OnRecycled() override;

protected:
    using WzStoryTimeLine::OnPlay;
    void OnPlay() override;
    void OnStop(TimelineDirector& director) override;

private:
    Routine StartQTELogic();
    void DisposeTask();

    Ptr<CoroutineModel> qteTask_;
};

}  // namespace Game
