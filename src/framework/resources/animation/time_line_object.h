#pragma once

#include "engine/animation/timeline.h"
#include "framework/core/pools/prefab_poolable.h"

namespace Engine {
class Canvas;
}

namespace Torvex {

class TimeTask;

/// A pooled cut-scene, on the object of its `TimelineDirector`. It offers a skip button, tells its listeners how it
/// goes, and returns to its pool when it stops.
///
///     timeline->SetBinding("MonsterAnimator", animator).AddStopListener(Bind(this, &Finisher::OnDone)).Play();
class TimeLineObject : public PrefabPoolable<TimeLineObject> {
public:
    /// Whether it shows the skip button.
    bool canBreak = true;
    bool isRecycleOnStop = true;

    virtual std::string timeLineType() const { return {}; }

    // An unknown track is ignored.
    TimeLineObject& SetBinding(std::string_view trackName, const Ref<SceneObject>& object);
    TimeLineObject& SetBinding(std::string_view trackName, const Ref<Component>& component);
    void SetTimeScale(float scale);

    // Null for an unknown name, which is logged, and for a track of another kind than the one asked for.
    const TimelineTrack* GetTrack(std::string_view trackName, std::optional<TrackKind> kind = {}) const;
    const TimelineCue* GetClip(std::string_view trackName, std::string_view clipName,
                               std::optional<TrackKind> kind = {}) const;

    void Play();
    void Play(const Args& args);
    void Play(Vector3 pos, Vector3 angle);
    void Pause();
    void UnPause();
    /// Skips to the end, where it stops as usual. Does nothing when it has stopped already.
    void Break();

    // Each replaces the earlier one. They last until it is recycled.
    TimeLineObject& AddStartListener(Action callBack);
    TimeLineObject& AddStopListener(Action callBack);
    /// Called once a frame while it plays, with the time.
    TimeLineObject& AddPlayingListener(Callback<void(double, TimeLineObject&)> callBack);
    TimeLineObject& AddBreakListener(Action callBack);

    float GetDuration() const;
    float GetCurPercent() const;

    /// For signals; `type` is a `VibrationsType`.
    void Vibratuions(int type);
    void StopUpdateTimeTask();
    /// Logs the name of every track.
    void PrintOutputName() const;

    void OnRecycled() override;
    void OnRemoved() override;

protected:
    void OnCreated() override;

    virtual void OnPlay();
    virtual void OnPlay(const Args& args);
    virtual void OnStop(TimelineDirector& director);

    Ref<TimelineDirector> playableDirector;
    Ref<Canvas> canvas;
    /// For a subclass to use.
    Ptr<TimeTask> timeTask;

private:
    void OnFrame() override;

    void ReportRepeatedTrackNames() const;
    void StartDirector();
    void ScheduleSkipButton();
    void ShowSkipButton();
    void WithdrawSkipButton();
    void CancelSkipTimer();
    void ForgetPlay();

    Action onStart_;
    Action onComplete_;
    Action onBreak_;
    Callback<void(double, TimeLineObject&)> onPlaying_;
    Ptr<TimeTask> skipTimer_;
    bool showsSkipButton_ = false;
};

}  // namespace Torvex
