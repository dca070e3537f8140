/*
 * Plays one sound effect from the pool until its clip ends. The `Play` overloads meet in `Start`,
 * which sets up the source, starts it and sets a timer as long as the clip. When the timer ends it
 * calls `Stop`, which gives the object back to its pool.
 */
#include "framework/resources/audio/sound.h"

#include "engine/scene/scene_object.h"
#include "framework/core/pools/poolable_util.h"
#include "framework/core/time/time_task.h"
#include "framework/resources/loading/object_mgr.h"

namespace Torvex {

Ptr<Sound> Sound::Allocate(std::string_view name, bool loop) {
    const Ptr<Sound> sound = PoolableUtil::AllocateObject<Sound>(name);
    sound->SetLoop(loop);
    return sound;
}

Ptr<Sound> Sound::Allocate(EnumValue name, bool loop) {
    return Allocate(EnumCacher::ToCacheString(name), loop);
}

void Sound::Play() {
    if (audioSource()) Start(HasVolume() ? Volume() : 1, false);
}

void Sound::Play(Vector3 pos, float minDis, float maxDis) {
    if (!audioSource()) return;
    gameObject()->SetPosition(pos);
    audioSource()->minDistance = minDis;
    audioSource()->maxDistance = maxDis;
    Start(Volume(), true);
}

void Sound::Play(Ref<SceneObject> parent, Vector3 pos, float minDis, float maxDis) {
    if (gameObject() && parent) gameObject()->SetParent(parent, Keep::Local);
    Play(pos, minDis, maxDis);
}

void Sound::Pause() {
    if (audioSource()) audioSource()->Pause();
    // The timer has to pause with the source, or it would recycle the sound in the middle of its
    // clip.
    if (timeTask_) timeTask_->Pause();
}

void Sound::UnPause() {
    if (audioSource()) audioSource()->Resume();
    if (timeTask_) timeTask_->Start();
}

void Sound::Stop() {
    // The caller and the timer can both get here, so a sound that is already recycled must not go
    // back a second time.
    if (!audioSource() || IsRecycled) return;
    audioSource()->Stop();
    StopTimers();
    RecycleSelf();
}

Ref<SceneObject> Sound::Home() const {
    return CommonSceneObjects::Instance().MSoundTrans();
}

void Sound::Start(float volume, bool positional) {
    audioSource()->volume = volume;
    audioSource()->positional = positional;
    StartSource();
    StartTime(clip() ? clip()->Length() : 0);
}

void Sound::StartTime(float time) {
    // Playing again restarts the count, or the timer of the earlier `Play` would cut the new one
    // short. A looping sound gets no timer and lasts until `Stop` is called.
    StopTimers();
    if (!IsLoop()) timeTask_ = AllocateTimer(time)->AddEndListener(Bind(this, &Sound::Stop)).Start();
}

}  // namespace Torvex
