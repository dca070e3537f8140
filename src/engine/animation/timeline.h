#pragma once

#include "engine/animation/posing_component.h"
#include "engine/animation/rig.h"
#include "engine/assets/template.h"
#include "engine/audio/audio_clip.h"

namespace Engine {

class AudioSource;

/// What a track does with its target.
///   Animation   poses it, over whatever its animator is doing
///   Activation  shows it during the cues, and hides it between them
///   Camera      places its camera
///   Sound       plays sounds from its audio source, or from one that the director adds
///   Signal      calls methods of its components; without a target, of those beside the director
TORVEX_ENUM(TrackKind, Animation, Activation, Camera, Sound, Signal);

/// One stretch of a track. Only the fields of the track's kind are read.
struct TimelineCue {
    std::string name;
    float start = 0;
    /// By default that of its clip, or else up to the next cue or the end.
    std::optional<float> length;

    // Animation: a clip, motions written in place, or both.
    std::string clip;
    std::vector<JointMotion> joint;

    // Camera: it travels from the placement of one object to that of another.
    Ref<SceneObject> from;
    Ref<SceneObject> to;
    Ref<SceneObject> lookAt;
    Curve ease = Ease::InOutSine;
    std::optional<Curve> fieldOfView;

    // Sound.
    Ptr<AudioClip> sound;

    // Signal.
    std::string call;
    std::string argument;
};

struct TimelineTrack {
    std::string name;
    TrackKind kind = TrackKind::Animation;
    Ref<SceneObject> target;
    /// In order of their starts.
    std::vector<TimelineCue> cue;
};

enum class PlayState { Stopped, Playing, Paused };

/// Plays a cut-scene: named tracks of cues over one stretch of time. Hiding it stops it, and raises nothing.
class TimelineDirector final : public PosingComponent, public TemplateAware {
public:
    TimelineDirector() : PosingComponent(Stage::Timelines) {}

    float duration = 1;
    std::vector<TimelineTrack> track;
    /// Searched after the states and clips of a target's own animator.
    std::vector<Ptr<ClipSet>> clips;
    bool playOnShow = false;
    bool ignoreTimeScale = false;

    /// When stopped, it starts from the initial time, or from a time set since. When paused, it goes on.
    void Play();
    /// The poses are held meanwhile.
    void Pause();
    /// Only when paused.
    void Resume();
    void Stop();
    PlayState State() const { return state_; }

    float Time() const { return static_cast<float>(time_); }
    /// The signals and sounds in between are passed over. Set to the end, it stops in the next animated frame.
    void SetTime(float seconds);
    void SetInitialTime(float seconds);
    float Speed() const { return speed_; }
    /// Back at 1 whenever it stops.
    void SetSpeed(float speed);

    /// The first of that name; null when there is none.
    const TimelineTrack* FindTrack(std::string_view name) const;
    /// Gives that track another target; false when there is no such track.
    bool Bind(std::string_view trackName, Ref<SceneObject> target);

    Signal<TimelineDirector&> onPlayed;
    Signal<TimelineDirector&> onPaused;
    Signal<TimelineDirector&> onStopped;

    void OnTemplateBuilt() override;

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    /// What is kept for a track while it plays.
    struct TrackRun {
        Rig rig;
        Ref<AudioSource> source;
    };

    void Animate() override;

    void Halt();
    void ForEachSound(void (AudioSource::*action)());
    /// Brings every target to the present time.
    void Present();
    void PresentAnimation(const TimelineTrack& shown, TrackRun& run);
    void PresentCamera(const TimelineTrack& shown) const;
    void PresentActivation(const TimelineTrack& shown) const;
    /// False when a receiver has taken the playback over.
    bool FireCues(double from, double to);
    void Fire(size_t trackIndex, const TimelineCue& cue);

    /// The last cue that has begun, or null.
    const TimelineCue* CurrentCue(const TimelineTrack& shown) const;
    float LengthOf(const TimelineTrack& shown, const TimelineCue& cue) const;
    float FractionOf(const TimelineCue& cue, float length) const;

    std::vector<TrackRun> runs_;
    PlayState state_ = PlayState::Stopped;
    double time_ = 0;
    /// The cues that start before this have been fired or passed over.
    double firedUntil_ = 0;
    float initialTime_ = 0;
    float speed_ = 1;
    bool wasTimeSet_ = false;
    /// Counts seeks and stops, so that a frame can tell when a receiver has made one.
    int jumpCount_ = 0;
};

}  // namespace Engine
