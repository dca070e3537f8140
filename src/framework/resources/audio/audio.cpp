/*
 * Holds what pooled sound players share: a cache of decoded clips, a scene object with its audio
 * source, and the steps of borrowing and returning them. A player gets its clip and object once in
 * `OnCreate`; later loans only switch the object on and off and bring it home. Subclasses supply
 * the home, the timers and the reaction to volume and mute.
 */
#include "framework/resources/audio/audio.h"

#include <unordered_map>

#include "engine/assets/assets.h"
#include "engine/scene/scene_object.h"
#include "framework/core/time/time_task.h"
#include "framework/resources/loading/object_mgr.h"
#include "framework/resources/loading/res_mgr.h"

namespace Torvex {
namespace {

constexpr float kShortestTimer = 0.001f;

/// The decoded clips by name. They follow the mounts, as a clip that another folder brings or takes away must.
std::unordered_map<std::string, Ptr<AudioClip>> clips;

// The value is not the point: its initializer subscribes at start-up, and the comma makes it true.
// It must stay below `clips`, which has to exist first. Players keep their own pointer in `clip_`,
// so clearing the cache does not take it from them.
const bool kFollowsMounts = (Assets::OnMountsChanged().Add([] { clips.clear(); }), true);

}  // namespace

Audio& Audio::SetVolume(float value) {
    volume_ = value;
    OnVolumeChanged(value);
    return *this;
}

Audio& Audio::SetMute(bool value) {
    mute_ = value;
    OnMuteChanged(value);
    return *this;
}

void Audio::OnCreate() {
    NormalPoolable::OnCreate();
    gameObject_ = SceneObject::Create("Audio", Home());
    audioSource_ = gameObject_->AddComponent<AudioSource>();
    clip_ = GetClip(key);
    audioSource_->clip = clip_;
}

void Audio::OnAllocate() {
    NormalPoolable::OnAllocate();
    if (!gameObject_) return;
    ReturnHome();
    gameObject_->SetActive(true);
}

void Audio::OnRecycled() {
    NormalPoolable::OnRecycled();
    StopTimers();
    isPlaying_ = false;
    if (!gameObject_) return;
    gameObject_->SetActive(false);
    ReturnHome();
}

void Audio::OnRemoved() {
    NormalPoolable::OnRemoved();
    Discard();
}

void Audio::OnClear() {
    NormalPoolable::OnClear();
    Discard();
}

Ptr<AudioClip> Audio::GetClip(const std::string& key) {
    // A failed load leaves a null entry, which counts as missing, so the next request tries again.
    Ptr<AudioClip>& clip = clips[key];
    if (!clip) clip = ResMgr::LoadSync<AudioClip>(key, ResSuffix::ogg);
    return clip;
}

void Audio::Preload(const std::string& key) {
    if (!key.empty() && ResMgr::Has(key, ResSuffix::ogg)) GetClip(key);
}

Ptr<TimeTask> Audio::AllocateTimer(float seconds) {
    // A missing clip's 0 seconds become 0.001.
    return TimeTask::Allocate(std::max(seconds, kShortestTimer), 1, false);
}

void Audio::StopTimer(Ptr<TimeTask>& timer) {
    if (const Ptr<TimeTask> running = std::exchange(timer, nullptr)) running->Stop();
}

void Audio::StartSource() {
    // `SetLoop` only stores its flag, so it takes effect here, at the next start. The volume is
    // not applied; the caller sets it beforehand.
    audioSource_->clip = clip_;
    audioSource_->loop = isLoop_;
    audioSource_->mute = mute_;
    audioSource_->Play();
}

void Audio::ReturnHome() {
    // Skips the reparenting when the object is already home, as after a play that never moved it.
    if (const Ref<SceneObject> home = Home(); gameObject_->Parent() != home) gameObject_->SetParent(home, Keep::Local);
}

void Audio::Discard() {
    StopTimers();
    isPlaying_ = false;
    if (audioSource_) audioSource_->Stop();
    // `OnRemoved` and `OnClear` both lead here; the flag keeps the object from being queued for
    // destruction twice.
    if (isDestroy_ || !gameObject_) return;
    isDestroy_ = true;
    ObjectMgr::Instance().Add2WaitDestroy(gameObject_);
}

}  // namespace Torvex
