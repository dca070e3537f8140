/*
 * Runs a timed swipe prompt and reports whether the player passed it. The start event resets the
 * panel and starts a countdown and a moving marker; the drag handler and the end of the countdown
 * then compete to call Finish, and isPlaying shuts out the later one. Finish sends the result, and
 * QTEStop shows it before switching the object off, which must be active again for the next start
 * event to count.
 */
#include "ui/battle/widgets/qte_ui_in_time_line.h"

#include <algorithm>
#include <cmath>

#include "engine/animation/tweens.h"
#include "engine/animation/widget_tweens.h"
#include "engine/canvas/canvas_element.h"
#include "engine/canvas/image.h"
#include "engine/canvas/text.h"
#include "engine/canvas/ui_rect.h"
#include "engine/core/reflection.h"
#include "framework/core/events/event_center.h"
#include "framework/core/time/time_task.h"
#include "framework/ui/widgets/m_button.h"
#include "game/data/event_id.h"
#include "game/startup/audio_system.h"

namespace Game::UI {
namespace {

constexpr float kFadeSeconds = 0.2f;
constexpr float kOutcomeSeconds = 1.5f;
constexpr float kOutcomeScale = 2;
constexpr float kDegreesPerRadian = 57.29578f;
constexpr char kWinSound[] = "bs_tl_chenggong";
constexpr char kLoseSound[] = "bs_tl_shibai";

/// In degrees; 0 when either vector is too short to have a direction.
float AngleBetween(Vector2 a, Vector2 b) {
    const float lengths = glm::length(a) * glm::length(b);
    if (lengths < 1e-15f) return 0;
    // Rounding can push the cosine just past 1, for which acos gives NaN.
    return std::acos(std::clamp(glm::dot(a, b) / lengths, -1.0f, 1.0f)) * kDegreesPerRadian;
}

/// The art points left; the rest turn about the screen's normal.
std::optional<float> ArrowAngle(DragDir dir) {
    // Turning the left-pointing art by -90 degrees, clockwise, makes it point up. A value without
    // an angle leaves the arrow's rotation as it was.
    switch (dir) {
        case DragDir::UP:
            return -90.0f;
        case DragDir::Right:
            return 180.0f;
        case DragDir::Down:
            return 90.0f;
        case DragDir::Left:
            return 0.0f;
        default:
            return std::nullopt;
    }
}

void SetShown(const Ref<Text>& text, bool isShown) {
    if (text) text->Owner().SetActive(isShown);
}

}  // namespace

TORVEX_TYPE(QTEUIInTimeLine, Component, bgCV, dirCV, dragBtn, directBG, directImage, point, winText, defeatText,
            dirError, dragDistance);

void QTEUIInTimeLine::OnCreated() {
    dragBtn->AddOnDrag(Bind(this, [this](PointerEvent&, Vector2 position) { OnDrag(position); }));
    EventCenter::AddListener(EventType::Battle, EventID::StartQTEUIInTimeLine, Bind(this, &QTEUIInTimeLine::QTEStart));
}

void QTEUIInTimeLine::OnDestroyed() {
    EventCenter::RemoveListener(EventType::Battle, EventID::StartQTEUIInTimeLine,
                                Bind(this, &QTEUIInTimeLine::QTEStart));
    StopTimers();
    Tweens::Kill(bgCVTW_);
    Tweens::Kill(dirCVTW_);
    Tweens::Kill(scaleTW_);
}

void QTEUIInTimeLine::QTEStart(DragDir dir, float time) {
    // Its timeline shows it first; a copy that rests in a pool stays out of another's event.
    if (!Owner().IsActiveInScene()) return;

    if (const std::optional<float> angle = ArrowAngle(dir))
        directBG->Owner().SetLocalEulerAngles(Vector3(0, 0, *angle));
    // Drags are measured from the button's centre, not from where the finger first touched.
    startPos = dragBtn->Rectangle().ScreenRect().Center();
    const Vector3 marker = point->Owner().LocalPosition();
    pointStartPos = {marker.x, marker.y};
    // Must come before isPlaying is raised and the new timers start, since it lowers the one and
    // stops the others.
    ResetQTE();
    bgCVTW_ = Tweens::Fade(bgCV, 1, kFadeSeconds);

    needDir = dir;
    isPlaying = true;
    duration = time;
    dragTT_ = TimeTask::Allocate(time, 1)
                  ->AddRunningListener(Bind(this,
                                            [this](TimeTask& timer) {
                                                if (isPlaying) directImage->fillAmount = timer.LeftPercent();
                                            }))
                  .AddEndListener(Bind(this, &QTEUIInTimeLine::OnTimeUp))
                  .Start();
    // Mirrors the marker about its parent's origin: from x = -200 it reaches 200 as the time runs
    // out.
    tw_ = Tweens::LocalMoveX(point->Owner(), -pointStartPos.x, time);
}

// The tweens are killed before the values are set, or one from the last outcome would write over
// them; that outcome takes dirCV to 0 and the scale to 2.
void QTEUIInTimeLine::ResetQTE() {
    isPlaying = false;
    StopTimers();
    Tweens::Kill(bgCVTW_);
    Tweens::Kill(dirCVTW_);
    Tweens::Kill(scaleTW_);
    bgCV->alpha = 0;
    dirCV->alpha = 1;
    directBG->Owner().SetLocalScale(Vector3(1));
    SetShown(winText, false);
    SetShown(defeatText, false);
    directImage->fillAmount = 1;
}

void QTEUIInTimeLine::StopTimers() {
    for (Ptr<TimeTask>* timer : {&dragTT_, &aliveTT_}) {
        // The field is emptied before Stop, so that a nested call finds nothing to stop twice.
        if (const Ptr<TimeTask> running = std::exchange(*timer, nullptr)) running->Stop();
    }
    Tweens::Kill(tw_);
}

void QTEUIInTimeLine::OnTimeUp() {
    if (isPlaying) Finish(false);
}

void QTEUIInTimeLine::Finish(bool isWin) {
    EventCenter::SendEvent(EventType::Battle, EventID::StopQTEUIInTimeLine, isWin);
    QTEStop(isWin);
}

// StopTimers has to come first: it frees the marker to be put back, and it would stop aliveTT_ if
// that were already started.
void QTEUIInTimeLine::QTEStop(bool isWin) {
    isPlaying = false;
    StopTimers();
    bgCVTW_ = Tweens::Fade(bgCV, 0, kFadeSeconds);
    dirCVTW_ = Tweens::Fade(dirCV, 0, kFadeSeconds);
    scaleTW_ = Tweens::Scale(directBG->Owner(), kOutcomeScale, kFadeSeconds);
    SetShown(winText, isWin);
    SetShown(defeatText, !isWin);
    point->Owner().SetLocalPosition(Vector3(pointStartPos, point->Owner().LocalPosition().z));
    AudioSystem::PlayAudio(isWin ? kWinSound : kLoseSound);
    aliveTT_ = TimeTask::Allocate(kOutcomeSeconds, 1)
                   ->AddEndListener(Bind(this, [this] { Owner().SetActive(false); }))
                   .Start();
}

// The sides are tried in order, so where a dirError above 45 makes them overlap, up wins over
// right. For v = (30, 40) the angle to up is about 36.9 degrees: a dirError of 40 gives UP, one of
// 30 gives None. The sign tests also reject a zero vector, for which AngleBetween returns 0.
DragDir QTEUIInTimeLine::DirectionOf(Vector2 v, float dirError) {
    if (v.y > 0 && AngleBetween(v, {0, 1}) <= dirError) return DragDir::UP;
    if (v.x > 0 && AngleBetween(v, {1, 0}) <= dirError) return DragDir::Right;
    if (v.y < 0 && AngleBetween(v, {0, -1}) <= dirError) return DragDir::Down;
    if (v.x < 0 && AngleBetween(v, {-1, 0}) <= dirError) return DragDir::Left;
    return DragDir::None;
}

void QTEUIInTimeLine::OnDrag(Vector2 position) {
    const Vector2 v = position - startPos;
    tempDir = DirectionOf(v, dirError);
    // The first position at least dragDistance away settles the result: with 100, v = (60, 80) is
    // just far enough. A shorter drag decides nothing and may go on.
    if (isPlaying && glm::length(v) >= dragDistance) Finish(tempDir == needDir);
}

}  // namespace Game::UI
