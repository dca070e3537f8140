#pragma once

#include <deque>

#include "framework/core/services/mono_singleton.h"

namespace Torvex {

/// Destroys the scene objects that the game drops, one a frame.
class ObjectMgr final : public MonoSingleton<ObjectMgr> {
public:
    void Add2WaitDestroy(Ref<SceneObject> gameObject);
    /// At the end of this frame; an object that is gone already is ignored.
    void DestroyNow(Ref<SceneObject> obj);

    bool isRun() const { return isRun_; }

    void OnSingletonInit() override { Owner().KeepAcrossScenes(); }
    void OnSingletonDispose() override { waitDestoryObject_.clear(); }

private:
    Routine DestroyObject();

    std::deque<Ref<SceneObject>> waitDestoryObject_;
    bool isRun_ = false;
};

/// The containers under which effects, timelines, sounds and pooled objects are placed. It survives scene loads.
class CommonSceneObjects final : public MonoSingleton<CommonSceneObjects> {
public:
    Ref<SceneObject> MEffectTrans() const { return _mEffectTrans; }
    Ref<SceneObject> MTimeLineTrans() const { return _mTimeLineTrans; }
    Ref<SceneObject> MSoundTrans() const { return _mSoundTrans; }
    Ref<SceneObject> MMusicTrans() const { return _mMusicTrans; }
    /// For the pools that a battle's end clears, and most effects made at run time.
    Ref<SceneObject> MTempMemoryTrans() const { return _mTempMemoryTrans; }
    /// For the pools that survive it.
    Ref<SceneObject> MResidentMemoryTrans() const { return _mResidentMemoryTrans; }

    /// Destroys every child of a container at the end of the frame.
    void DeleteGameObject(Ref<SceneObject> trans);

    void OnSingletonInit() override { Owner().KeepAcrossScenes(); }

private:
    TORVEX_PRIVATE_FIELDS(CommonSceneObjects);

    Ref<SceneObject> _mEffectTrans;
    Ref<SceneObject> _mTimeLineTrans;
    Ref<SceneObject> _mSoundTrans;
    Ref<SceneObject> _mMusicTrans;
    Ref<SceneObject> _mTempMemoryTrans;
    Ref<SceneObject> _mResidentMemoryTrans;
};

}  // namespace Torvex
