/*
 * Plays a pooled cut-scene through its director and ties listeners, skip button and recycling to
 * that play. Each `Play` starts the director, then runs the `OnPlay` hook, which schedules the
 * skip button, and then the start listener. The button calls `Break`, which moves the director to
 * its end; the director's stop event leads to `OnStop`, which withdraws the button, tells the stop
 * listener and may return the object to its pool. Recycling and removal both end in `ForgetPlay`,
 * so the next user inherits no listeners.
 */
#include "framework/resources/animation/time_line_object.h"

#include <algorithm>

#include "engine/audio/audio_source.h"
#include "engine/canvas/canvas.h"
#include "engine/core/reflection.h"
#include "framework/core/events/event_center.h"
#include "framework/core/log/game_log.h"
#include "framework/core/time/time_task.h"
#include "framework/resources/vibrations.h"
#include "framework/ui/panels/ui_manager.h"
#include "framework/ui/touch_util.h"

namespace Torvex {
namespace {

constexpr float kSkipButtonDelay = 1;

}  // namespace

TORVEX_TYPE(TimeLineObject, IPrefabPoolable, canBreak, isRecycleOnStop);
TORVEX_METHODS(TimeLineObject, Vibratuions);

void TimeLineObject::OnCreated() {
    PrefabPoolable::OnCreated();
    TouchUtil::ResetTouch();
    for (const Ref<AudioListener>& listener : Owner().GetComponentsInChildren<AudioListener>()) {
        listener->DestroyComponent();
    }
    // May stay null; `ShowSkipButton` then warns and shows no button.
    canvas = Owner().GetComponentInChildren<Canvas>(Search::IncludeInactive);
    playableDirector = Owner().GetComponent<TimelineDirector>();
    ReportRepeatedTrackNames();
}

void TimeLineObject::ReportRepeatedTrackNames() const {
    for (const TimelineTrack& track : playableDirector->track) {
        // Compares addresses, so the loop must go by reference. Of two tracks with one name
        // `FindTrack` returns one; the other differs from it and is reported, since a lookup by
        // name cannot reach it.
        if (track.name.empty() || playableDirector->FindTrack(track.name) == &track) continue;
        GameLog::LogErrorFormat("TimeLine:{0}--->>>轨道名:{1} 已经存在!请检查timeline 轨道名称", Owner().Name(),
                                track.name);
    }
}

TimeLineObject& TimeLineObject::SetBinding(std::string_view trackName, const Ref<SceneObject>& object) {
    playableDirector->Bind(trackName, object);
    return *this;
}

TimeLineObject& TimeLineObject::SetBinding(std::string_view trackName, const Ref<Component>& component) {
    // Binds the component's object, not the component. A null component is passed on as a null
    // object.
    return SetBinding(trackName, component ? Ref(&component->Owner()) : nullptr);
}

void TimeLineObject::SetTimeScale(float scale) {
    playableDirector->SetSpeed(scale);
}

const TimelineTrack* TimeLineObject::GetTrack(std::string_view trackName, std::optional<TrackKind> kind) const {
    const TimelineTrack* track = playableDirector->FindTrack(trackName);
    if (!track) GameLog::LogErrorFormat("找不到轨道名：{0}", trackName);
    // Without a `kind`, `value_or` compares the track's kind with itself, so any track passes. A
    // mismatch gives null without a log entry.
    return track && kind.value_or(track->kind) == track->kind ? track : nullptr;
}

const TimelineCue* TimeLineObject::GetClip(std::string_view trackName, std::string_view clipName,
                                           std::optional<TrackKind> kind) const {
    if (const TimelineTrack* track = playableDirector->FindTrack(trackName)) {
        const auto cue = std::ranges::find(track->cue, clipName, &TimelineCue::name);
        // The result points into the director's own track and is not a copy. A clip on a track of
        // the wrong kind returns null here, before the error below, which is for a missing track
        // or clip.
        if (cue != track->cue.end()) return kind.value_or(track->kind) == track->kind ? &*cue : nullptr;
    }
    GameLog::LogErrorFormat("GetClip Error, Track does not contain clip, trackName: {0}, clipName: {1}", trackName,
                            clipName);
    return nullptr;
}

void TimeLineObject::Play() {
    StartDirector();
    OnPlay();
    onStart_();
}

void TimeLineObject::Play(const Args& args) {
    StartDirector();
    OnPlay(args);
    onStart_();
}

void TimeLineObject::Play(Vector3 pos, Vector3 angle) {
    // Placed before the start, so that neither the director nor the listeners begin at the old
    // position.
    Owner().SetPosition(pos);
    Owner().SetEulerAngles(angle);
    Play();
}

void TimeLineObject::StartDirector() {
    Owner().SetActive(true);
    const auto onStop = Bind(this, &TimeLineObject::OnStop);
    // The object can be played again without being recycled. A second subscription would run
    // `OnStop`, and with it the stop listener, twice for one play.
    if (!playableDirector->onStopped.Contains(onStop)) playableDirector->onStopped.Add(onStop);
    playableDirector->Play();
}

void TimeLineObject::Pause() {
    playableDirector->Pause();
}

void TimeLineObject::UnPause() {
    playableDirector->Resume();
}

void TimeLineObject::Break() {
    // Only a stopped director is turned away, so a paused cut-scene can be skipped too.
    if (playableDirector->State() == PlayState::Stopped) return;

    playableDirector->SetTime(playableDirector->duration);
    // Does not wait for `OnStop`, which withdraws again; that second call finds no timer and no
    // button and changes nothing.
    WithdrawSkipButton();
    onBreak_();
}

TimeLineObject& TimeLineObject::AddStartListener(Action callBack) {
    onStart_ = std::move(callBack);
    return *this;
}

TimeLineObject& TimeLineObject::AddStopListener(Action callBack) {
    onComplete_ = std::move(callBack);
    return *this;
}

TimeLineObject& TimeLineObject::AddPlayingListener(Callback<void(double, TimeLineObject&)> callBack) {
    onPlaying_ = std::move(callBack);
    return *this;
}

TimeLineObject& TimeLineObject::AddBreakListener(Action callBack) {
    onBreak_ = std::move(callBack);
    return *this;
}

float TimeLineObject::GetDuration() const {
    return playableDirector->duration;
}

float TimeLineObject::GetCurPercent() const {
    // A fraction, despite the name: 3 seconds into 12 gives 0.25. It needs a duration above 0.
    return playableDirector->Time() / playableDirector->duration;
}

void TimeLineObject::Vibratuions(int type) {
    EventCenter::SendEvent(MEventType::Common, MEventID::Vibrations, static_cast<VibrationsType>(type));
}

void TimeLineObject::StopUpdateTimeTask() {
    if (timeTask) timeTask->Stop();
}

void TimeLineObject::PrintOutputName() const {
    // Asks the owner for the director instead of using the field, so it works even before
    // `OnCreated` has filled that.
    for (const TimelineTrack& track : Owner().GetComponent<TimelineDirector>()->track) {
        GameLog::Log(track.name);
    }
}

void TimeLineObject::OnFrame() {
    // A paused director is not `Playing`, so the listener hears nothing until `UnPause`.
    if (playableDirector && playableDirector->State() == PlayState::Playing)
        onPlaying_(playableDirector->Time(), *this);
}

void TimeLineObject::OnPlay() {
    ScheduleSkipButton();
}

void TimeLineObject::OnPlay(const Args& args) {
    ScheduleSkipButton();
}

void TimeLineObject::OnStop(TimelineDirector& director) {
    // Goes before the listener: if that plays this timeline again, a later withdrawal would cancel
    // the new skip timer.
    WithdrawSkipButton();
    // Read before the listener runs, to be compared afterwards. If the number has changed, the
    // object belongs to another user, whose play must not be cut short.
    const std::uint64_t loan = Loan();
    onComplete_();
    // The listener may have recycled it, and the pool may have handed it out again.
    if (isRecycleOnStop && Loan() == loan) RecycleSelf();
}

void TimeLineObject::ScheduleSkipButton() {
    // A replay within the delay would otherwise leave two timers running. It also comes before the
    // `canBreak` test, so a timer from an earlier play goes even if skipping has been turned off
    // since.
    CancelSkipTimer();
    if (!canBreak) return;

    skipTimer_ = TimeTask::Allocate(kSkipButtonDelay, 1, false)
                     ->AddEndListener(Bind(this, &TimeLineObject::ShowSkipButton))
                     .Start();
}

void TimeLineObject::ShowSkipButton() {
    // Returns before the flag is set, so `WithdrawSkipButton` will not reset a button that was
    // never shown.
    if (!canvas) return GameLog::LogWarningFormat("TimeLine:{0} 没有配置Canvas", Owner().Name());

    showsSkipButton_ = true;
    UIManager::Instance().AddTimeLineSkipListener(Bind(this, &TimeLineObject::Break));
    UIManager::Instance().ShowTimeLineBtn(canvas->Owner());
}

void TimeLineObject::WithdrawSkipButton() {
    CancelSkipTimer();
    // The button belongs to the shared `UIManager`. The flag makes sure that a timeline resets it
    // only after showing it, and just once, however often this is called.
    if (std::exchange(showsSkipButton_, false)) UIManager::Instance().ResetTimeLineBtn();
}

void TimeLineObject::CancelSkipTimer() {
    // The field is emptied before `Stop`, so nothing that runs during the stop finds the old timer
    // there.
    if (const Ptr<TimeTask> timer = std::exchange(skipTimer_, nullptr)) timer->Stop();
}

void TimeLineObject::OnRecycled() {
    PrefabPoolable::OnRecycled();
    WithdrawSkipButton();
    ForgetPlay();
}

void TimeLineObject::OnRemoved() {
    PrefabPoolable::OnRemoved();
    CancelSkipTimer();
    ForgetPlay();
}

void TimeLineObject::ForgetPlay() {
    onStart_ = onComplete_ = onBreak_ = nullptr;
    onPlaying_ = nullptr;
    if (!playableDirector) return;

    // Unsubscribed before the rewind, so no stop event from here on reaches `OnStop` of a returned
    // object. `StartDirector` subscribes again on the next play.
    playableDirector->onStopped.Remove(Bind(this, &TimeLineObject::OnStop));
    playableDirector->SetTime(0);
    playableDirector->SetInitialTime(0);
}

}  // namespace Torvex
