/*
 * Plays music from the pool, with an optional fade at either end. Both ways of playing go through
 * `Start`, which sets the volume, starts the source and times the end of the clip. One timer
 * drives the fades and another the end callback; `Stop` cancels both and returns the player to its
 * pool, so it must not be used after that.
 */
#include "framework/resources/audio/musice.h"

#include <algorithm>

#include "framework/core/pools/poolable_util.h"
#include "framework/core/time/time_task.h"
#include "framework/resources/loading/object_mgr.h"

namespace Torvex {

Ptr<Musice> Musice::Allocate(std::string_view musiceName, bool isLoop) {
    const Ptr<Musice> musice = PoolableUtil::AllocateObject<Musice>(musiceName);
    // Set on each loan, because the flag of the previous one is still there.
    musice->SetLoop(isLoop);
    return musice;
}

void Musice::Play(const Action& onPlayEnd) {
    if (IsUsable() && !isPlaying()) Start(Volume(), onPlayEnd);
}

void Musice::Play(float delay, const Action& onPlayEnd) {
    if (!IsUsable() || isPlaying()) return;
    if (delay <= 0) return Play(onPlayEnd);

    Start(0, onPlayEnd);
    const auto rise = [this, delay](TimeTask& fade) {
        // Rises by 1 per second up to the stored volume. With `delay` 2 and volume 0.5, a quarter
        // of the time gives 0.25 * 2 = 0.5, the full volume. It calls the hook and not
        // `SetVolume`, which would overwrite the target it reads.
        OnVolumeChanged(std::min((1 - fade.LeftPercent()) * delay, Volume()));
    };
    StopTimer(delayTimeTask_);
    delayTimeTask_ = AllocateTimer(delay)->AddRunningListener(Bind(this, rise)).Start();
}

void Musice::Pause() {
    if (!IsUsable()) return;
    audioSource()->Pause();
    // A paused player counts as not playing: `Play` would start it from the beginning, and the
    // fading `Stop` ignores it.
    isPlaying_ = false;
}

void Musice::UnPause() {
    if (!IsUsable()) return;
    audioSource()->Resume();
    isPlaying_ = true;
}

void Musice::Stop() {
    if (!IsUsable()) return;
    audioSource()->Stop();
    isPlaying_ = false;
    StopTimers();
    RecycleSelf();
}

void Musice::Stop(float delay, const Action& callBack) {
    if (!IsUsable() || !isPlaying()) return;

    // Takes the volume heard now, which may be below the stored one in the middle of a fade-in.
    const auto fall = [this, delay, start = audioSource()->volume](TimeTask& fade) {
        // Falls by 1 per second at the end. With `delay` 2 and a start of 0.5 it holds 0.5 until a
        // quarter of the time is left, then drops to 0.
        SetVolume(std::min(std::max(fade.LeftPercent() * delay, 0.f), start));
    };
    const auto finish = [this, callBack] {
        if (!IsUsable()) return;
        Stop();
        if (callBack) callBack();
    };
    // Ends a fade-in that would pull the volume up again, and the play timer, so `onPlayEnd` does
    // not follow during the fade.
    StopTimers();
    delayTimeTask_ =
        AllocateTimer(delay)->AddRunningListener(Bind(this, fall)).AddEndListener(Bind(this, finish)).Start();
}

Ref<SceneObject> Musice::Home() const {
    return CommonSceneObjects::Instance().MMusicTrans();
}

void Musice::StopTimers() {
    StopTimer(delayTimeTask_);
    StopTimer(playTimeTask_);
}

void Musice::OnVolumeChanged(float value) {
    if (IsUsable()) audioSource()->volume = value;
}

void Musice::OnMuteChanged(bool value) {
    if (IsUsable()) audioSource()->mute = value;
}

void Musice::Start(float volume, const Action& onPlayEnd) {
    // Set before the source starts, so that a fade-in does not open with a moment at the old
    // volume.
    audioSource()->volume = volume;
    StartSource();
    isPlaying_ = true;

    // A missing clip never ends, or a play list would race through its tracks.
    if (!onPlayEnd || !clip()) return;
    StopTimer(playTimeTask_);
    // Runs for one length of the clip whether or not it loops.
    playTimeTask_ = AllocateTimer(clip()->Length())->AddEndListener(onPlayEnd).Start();
}

}  // namespace Torvex
