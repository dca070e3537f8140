#pragma once

#include "engine/scene/component.h"
#include "game/battle/timelines/qte_time_line_object.h"

namespace Engine {
class FadeGroup;
class Image;
class Text;
class Tween;
}  // namespace Engine

namespace Torvex {
class MButton;
class TimeTask;
}  // namespace Torvex

namespace Game::UI {

/// The swipe of a quick-time event in a story cut-scene: an arrow shows the way, a timer drains, and a long enough
/// swipe, or the end of the time, decides the event. The outcome shows for a moment before the widget goes away.
class QTEUIInTimeLine final : public Component {
public:
    /// A new start resets an event under way.
    void QTEStart(DragDir dir, float time);
    void ResetQTE();
    void QTEStop(bool isWin);
    /// `position` in screen pixels, as the swipe area reports it.
    void OnDrag(Vector2 position);

    /// The way of a swipe, tested up, right, down and left in turn; none when it is outside every tolerance.
    static DragDir DirectionOf(Vector2 v, float dirError);

    Ref<FadeGroup> bgCV;
    Ref<FadeGroup> dirCV;
    Ref<MButton> dragBtn;
    Ref<Image> directBG;
    Ref<Image> directImage;
    Ref<Image> point;
    Ref<Text> winText;
    Ref<Text> defeatText;
    /// Degrees between a swipe and a direction that still count as that direction.
    float dirError = 30;
    /// The swipe length, in screen pixels, that decides the event.
    float dragDistance = 120;

    /// The centre of the swipe area on the screen.
    Vector2 startPos{0};
    DragDir needDir = DragDir::None;
    DragDir tempDir = DragDir::None;
    float duration = 0;
    bool isPlaying = false;
    Vector2 pointStartPos{0};

protected:
    void OnCreated() override;
    void OnDestroyed() override;

private:
    void OnTimeUp();
    /// Tells the timeline once, then shows the outcome.
    void Finish(bool isWin);
    void StopTimers();

    Ptr<TimeTask> dragTT_;
    Ptr<TimeTask> aliveTT_;
    Ptr<Tween> tw_;
    Ptr<Tween> bgCVTW_;
    Ptr<Tween> dirCVTW_;
    Ptr<Tween> scaleTW_;
};

}  // namespace Game::UI
