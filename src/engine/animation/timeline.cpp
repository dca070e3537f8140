/*
 * Plays tracks of timed cues on scene objects. `Animate` advances the time while playing, presents
 * the animation, activation and camera tracks as they stand at that time, then fires the sound and
 * signal cues that the step has passed, and stops at the end. Presenting can be repeated at the
 * same time, while firing covers each stretch of time once, with `firedUntil_` marking how far it
 * got. A receiver may stop or move the timeline while cues fire; `jumpCount_` is how the running
 * call notices, even if the state is the same again afterwards.
 */
#include "engine/animation/timeline.h"

#include <fmt/core.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

#include "engine/animation/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/base/log.h"
#include "engine/core/clock.h"
#include "engine/core/reflection.h"
#include "engine/render/camera.h"

namespace Engine {
namespace {

constexpr double kTimeTolerance = 1e-5;
// Cues fire while their start is below the limit, so one that starts exactly at `duration` needs a
// limit beyond it.
constexpr double kPastTheEnd = std::numeric_limits<double>::infinity();

const AnimationClip* ClipFor(const Ref<Animator>& animator, const std::vector<Ptr<ClipSet>>& sets,
                             std::string_view name) {
    if (name.empty()) return nullptr;

    const AnimationClip* own = animator ? animator->FindClip(name) : nullptr;
    return own ? own : ClipSet::Find(sets, name);
}

}  // namespace

TORVEX_STRUCT(TimelineCue, name, start, length, clip, joint, from, to, lookAt, ease, fieldOfView, sound, call,
              argument);
TORVEX_STRUCT(TimelineTrack, name, kind, target, cue);
TORVEX_TYPE(TimelineDirector, PosingComponent, duration, track, clips, playOnShow, ignoreTimeScale);

void TimelineDirector::OnTemplateBuilt() {
    if (!std::isfinite(duration) || duration <= 0) throw std::invalid_argument("a timeline needs a duration above 0");

    for (const TimelineTrack& each : track) {
        // Negated so that a NaN start is refused as well. The order matters because `CurrentCue`
        // does a binary search and `LengthOf` measures up to the next cue.
        const auto isOutside = [this](const TimelineCue& cue) { return !(cue.start >= 0 && cue.start <= duration); };
        if (std::ranges::any_of(each.cue, isOutside) || !std::ranges::is_sorted(each.cue, {}, &TimelineCue::start)) {
            throw std::invalid_argument(
                fmt::format("the cues of the track '{}' must start in order, and within the duration", each.name));
        }
    }
}

void TimelineDirector::Play() {
    if (state_ == PlayState::Playing) return;

    if (state_ == PlayState::Stopped && !wasTimeSet_) SetTime(initialTime_);
    state_ = PlayState::Playing;
    ForEachSound(&AudioSource::Resume);
    Present();
    onPlayed.Raise(*this);
}

void TimelineDirector::Pause() {
    if (state_ != PlayState::Playing) return;

    state_ = PlayState::Paused;
    ForEachSound(&AudioSource::Pause);
    onPaused.Raise(*this);
}

void TimelineDirector::Resume() {
    if (state_ == PlayState::Paused) Play();
}

void TimelineDirector::Stop() {
    if (state_ == PlayState::Stopped) return;

    Halt();
    onStopped.Raise(*this);
}

void TimelineDirector::SetTime(float seconds) {
    time_ = std::min(std::max(0.0f, seconds), duration);
    // Cues before the new time are passed over unfired, while one that starts exactly there is
    // still due.
    firedUntil_ = time_;
    wasTimeSet_ = true;
    ++jumpCount_;
}

void TimelineDirector::SetInitialTime(float seconds) {
    initialTime_ = seconds;
    wasTimeSet_ = false;
}

void TimelineDirector::SetSpeed(float speed) {
    speed_ = std::max(0.0f, speed);
}

const TimelineTrack* TimelineDirector::FindTrack(std::string_view name) const {
    const auto found = std::ranges::find(track, name, &TimelineTrack::name);
    return found == track.end() ? nullptr : &*found;
}

bool TimelineDirector::Bind(std::string_view trackName, Ref<SceneObject> target) {
    const auto found = std::ranges::find(track, trackName, &TimelineTrack::name);
    if (found != track.end()) found->target = target;
    return found != track.end();
}

void TimelineDirector::OnEnabled() {
    PosingComponent::OnEnabled();
    if (playOnShow) Play();
}

void TimelineDirector::OnDisabled() {
    Halt();
}

// Raises no event, so hiding the object stops it silently, whereas `Stop` also tells its
// listeners. The time is left as it is; the next `Play` starts from the initial time unless
// `SetTime` comes first.
void TimelineDirector::Halt() {
    state_ = PlayState::Stopped;
    speed_ = 1;
    wasTimeSet_ = false;
    ++jumpCount_;
    ForEachSound(&AudioSource::Stop);
}

void TimelineDirector::ForEachSound(void (AudioSource::*action)()) {
    for (const TrackRun& run : runs_) {
        if (run.source) (*run.source.*action)();
    }
}

void TimelineDirector::Animate() {
    if (state_ == PlayState::Stopped) return;

    const bool isPlaying = state_ == PlayState::Playing;
    if (isPlaying) time_ += (ignoreTimeScale ? Clock::UnscaledDeltaTime() : Clock::DeltaTime()) * speed_;
    const bool hasEnded = time_ + kTimeTolerance >= duration;
    if (hasEnded) time_ = duration;

    // A track that fails must not keep the timeline from ending: the game waits for that.
    RunGuarded(this, [this] { Present(); });
    if (isPlaying || hasEnded) {
        const double until = hasEnded ? kPastTheEnd : time_;
        // `firedUntil_` is moved on before any receiver runs, so that a `SetTime` from one of them
        // is not overwritten. If one did jump, leaving here keeps the `Stop` below from ending the
        // new run.
        if (!FireCues(std::exchange(firedUntil_, until), until)) return;
    }
    if (hasEnded) Stop();
}

void TimelineDirector::Present() {
    runs_.resize(track.size());
    for (size_t index = 0; index < track.size(); ++index) {
        const TimelineTrack& shown = track[index];
        if (!shown.target) continue;

        if (shown.kind == TrackKind::Animation) PresentAnimation(shown, runs_[index]);
        if (shown.kind == TrackKind::Activation) PresentActivation(shown);
    }
    // Last, since a camera may follow what the other tracks move.
    for (const TimelineTrack& shown : track) {
        if (shown.target && shown.kind == TrackKind::Camera) PresentCamera(shown);
    }
}

void TimelineDirector::PresentAnimation(const TimelineTrack& shown, TrackRun& run) {
    const TimelineCue* cue = CurrentCue(shown);
    if (!cue) return;

    if (run.rig.Root() != shown.target) run.rig = Rig(shown.target);
    const Ref<Animator> animator = shown.target->GetComponent<Animator>();
    // An animator's rig is shared, so that both measure from the same resting places; a second rig
    // could take an animated pose for rest.
    Rig& rig = animator ? animator->GetRig() : run.rig;

    float length = LengthOf(shown, *cue);
    if (const AnimationClip* clip = ClipFor(animator, clips, cue->clip)) {
        const bool loops = clip->ending == ClipEnding::Loop;
        // A clip that plays once runs at its own length unless the cue gives one: a clip of 1.5
        // seconds, with the next cue 4 seconds on, is done at 1.5 and holds its end.
        if (!loops && !cue->length) length = clip->length;
        rig.Impose(clip->joint, loops ? Repeat((Time() - cue->start) / clip->length, 1) : FractionOf(*cue, length));
    }
    rig.Impose(cue->joint, FractionOf(*cue, length));
}

void TimelineDirector::PresentActivation(const TimelineTrack& shown) const {
    const TimelineCue* cue = CurrentCue(shown);
    const float end = cue ? cue->start + LengthOf(shown, *cue) : 0;
    // A cue that lasts to the end keeps its object shown there. With a duration of 5, a cue ending
    // at 5 would otherwise switch it off in the last frame, when the time is 5.
    shown.target->SetActive(cue && (Time() < end || end + kTimeTolerance >= duration));
}

void TimelineDirector::PresentCamera(const TimelineTrack& shown) const {
    const TimelineCue* cue = CurrentCue(shown);
    if (!cue) return;

    SceneObject& camera = *shown.target;
    const float fraction = FractionOf(*cue, LengthOf(shown, *cue));
    if (cue->from) {
        const SceneObject& to = cue->to ? *cue->to : *cue->from;
        const float t = cue->ease.Evaluate(fraction);
        camera.SetPosition(Lerp(cue->from->Position(), to.Position(), t));
        camera.SetRotation(Slerp(cue->from->Rotation(), to.Rotation(), t));
    }
    if (cue->lookAt) camera.LookAt(cue->lookAt->Position());
    if (cue->fieldOfView) camera.GetComponent<Camera>()->fieldOfView = cue->fieldOfView->Evaluate(fraction);
}

bool TimelineDirector::FireCues(double from, double to) {
    std::vector<std::pair<size_t, const TimelineCue*>> due;
    for (size_t index = 0; index < track.size(); ++index) {
        for (const TimelineCue& cue : track[index].cue) {
            if (cue.start >= from && cue.start < to) due.emplace_back(index, &cue);
        }
    }
    // Puts cues of different tracks in order of time: one at 1.2 goes before one at 1.5 on an
    // earlier track. Equal starts keep the order of the tracks.
    std::ranges::stable_sort(due, {}, [](const auto& entry) { return entry.second->start; });

    const int jumpsBefore = jumpCount_;
    for (const auto& [trackIndex, cue] : due) {
        Fire(trackIndex, *cue);
        if (jumpCount_ != jumpsBefore) return false;
    }
    return true;
}

void TimelineDirector::Fire(size_t trackIndex, const TimelineCue& cue) {
    const TimelineTrack& fired = track[trackIndex];
    if (fired.kind == TrackKind::Sound) {
        Ref<AudioSource>& source = runs_[trackIndex].source;
        // The target's own source comes first; failing that, the one used before, and only then is
        // one added to this object and kept.
        if (const Ref<AudioSource> own = fired.target ? fired.target->GetComponent<AudioSource>() : nullptr)
            source = own;
        if (!source) source = Owner().AddComponent<AudioSource>();
        source->clip = cue.sound;
        source->Play();
    } else if (fired.kind == TrackKind::Signal) {
        const AnimationEvent event{.call = cue.call, .argument = cue.argument};
        if (!event.SendTo(fired.target ? *fired.target : Owner())) {
            Log::Error(fmt::format("{}: nothing receives the signal '{}'", ToString(), cue.call));
        }
    }
}

const TimelineCue* TimelineDirector::CurrentCue(const TimelineTrack& shown) const {
    // Finds the first cue that starts after now and steps back one. With starts at 0, 2 and 5,
    // time 2 gives the second cue, which stays current until 5 even if its length is over.
    const auto next = std::ranges::upper_bound(shown.cue, Time(), {}, &TimelineCue::start);
    return next == shown.cue.begin() ? nullptr : &*std::prev(next);
}

float TimelineDirector::LengthOf(const TimelineTrack& shown, const TimelineCue& cue) const {
    // The next cue is reached by address, so `cue` must be an element of `shown.cue`, not a copy.
    // Starts of 1 and 4 give the first a length of 3 when it names none.
    const float limit = &cue == &shown.cue.back() ? duration : std::next(&cue)->start;
    return cue.length.value_or(limit - cue.start);
}

float TimelineDirector::FractionOf(const TimelineCue& cue, float length) const {
    // Without a length the cue is at its end at once, which also avoids dividing by zero.
    return length > 0 ? Clamp01((Time() - cue.start) / length) : 1;
}

}  // namespace Engine
