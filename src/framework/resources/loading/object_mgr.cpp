#include "framework/resources/loading/object_mgr.h"

#include "engine/core/reflection.h"
#include "framework/core/tasks/coroutine_mgr.h"

namespace Torvex {

TORVEX_TYPE(CommonSceneObjects, Component, _mEffectTrans, _mTimeLineTrans, _mSoundTrans, _mMusicTrans,
            _mTempMemoryTrans, _mResidentMemoryTrans);

void ObjectMgr::Add2WaitDestroy(Ref<SceneObject> gameObject) {
    waitDestoryObject_.push_back(gameObject);
    if (!std::exchange(isRun_, true)) CoroutineMgr::CreatCoroutine(DestroyObject());
}

void ObjectMgr::DestroyNow(Ref<SceneObject> obj) {
    if (obj) obj->Destroy();
}

Routine ObjectMgr::DestroyObject() {
    while (!waitDestoryObject_.empty()) {
        DestroyNow(waitDestoryObject_.front());
        waitDestoryObject_.pop_front();
        co_await NextFrame();
    }
    isRun_ = false;
}

void CommonSceneObjects::DeleteGameObject(Ref<SceneObject> trans) {
    for (const Ref<SceneObject>& child : trans->Children()) {
        ObjectMgr::Instance().DestroyNow(child);
    }
}

}  // namespace Torvex
