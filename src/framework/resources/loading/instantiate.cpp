#include "framework/resources/loading/instantiate.h"

#include "engine/assets/template.h"
#include "framework/core/log/game_log.h"
#include "framework/core/scene/transform_ex.h"
#include "framework/resources/loading/instantiate_mgr.h"

namespace Torvex::ResKitExstensions {
namespace {

Ref<SceneObject> Placed(Ref<SceneObject> copy, const Placement& place) {
    if (copy) place(*copy);
    return copy;
}

}  // namespace

Ref<SceneObject> CopyUnder(const IRes& res, Ref<SceneObject> parent) {
    const Ptr<Template> source = res.As<Template>();
    if (!source) {
        GameLog::LogErrorFormat("res asset is null!!! res name :{0}", res.AssetName);
        return nullptr;
    }

    const Ptr<SceneObject> copy = source->Prototype().CloneDetached();
    copy->SetName(res.AssetName);
    copy->SetParent(parent, Keep::Local);
    return copy;
}

void CopyLater(Ptr<IRes> res, Placement place, Callback<void(Ref<SceneObject>)> callBack) {
    InstantiateMgr::Instance().Add2WaitingList(
        InstantAsyncObject(res), Unowned([place, callBack](const InstantAsyncObject&, Ref<SceneObject> copy) {
            callBack(Placed(copy, place));
        }));
}

Ref<SceneObject> Instantiate(const Ptr<IRes>& res, Vector3 pos) {
    return Placed(CopyUnder(*res, nullptr), AtPosition(pos));
}

Ref<SceneObject> Instantiate(const Ptr<IRes>& res, Ref<SceneObject> parent) {
    return Placed(CopyUnder(*res, nullptr), AtOriginOf(parent));
}

Ref<SceneObject> Instantiate(const Ptr<IRes>& res, Ref<SceneObject> parent, Vector3 pos, Vector3 angle) {
    const Ref<SceneObject> copy = CopyUnder(*res, parent);
    if (!copy) return nullptr;

    copy->SetName(res->AssetName + "(Clone)");
    copy->SetLocalPosition(pos);
    copy->SetLocalEulerAngles(angle);
    return copy;
}

Placement AtPosition(Vector3 pos) {
    return UnderAt(nullptr, pos, {});
}

Placement AtOriginOf(Ref<SceneObject> parent) {
    return Unowned([parent](SceneObject& copy) { TransformEx::SetParentZero(copy, parent); });
}

Placement UnderAt(Ref<SceneObject> parent, Vector3 worldPos, Vector3 rotation) {
    return Unowned([=](SceneObject& copy) {
        TransformEx::SetParentZero(copy, parent);
        copy.SetPosition(worldPos);
        copy.SetLocalEulerAngles(rotation);
    });
}

}  // namespace Torvex::ResKitExstensions
