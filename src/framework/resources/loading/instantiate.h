#pragma once

#include <type_traits>

#include "engine/scene/scene_object.h"
#include "framework/resources/loading/res.h"

// Copies of a loaded template. Each form gives the copy itself, or its component `T`, and gives nothing when the handle
// holds no template.
namespace Torvex::ResKitExstensions {

/// What is done to a copy after it is made.
using Placement = Callback<void(SceneObject&)>;

Ref<SceneObject> CopyUnder(const IRes& res, Ref<SceneObject> parent);
void CopyLater(Ptr<IRes> res, Placement place, Callback<void(Ref<SceneObject>)> callBack);

template <class T>
Ref<T> PartOf(Ref<SceneObject> copy) {
    if constexpr (std::is_same_v<T, SceneObject>) {
        return copy;
    } else {
        return copy ? copy->GetComponent<T>() : nullptr;
    }
}

/// Placed as the template says.
template <class T = SceneObject>
Ref<T> Instantiate(const Ptr<IRes>& res) {
    return PartOf<T>(CopyUnder(*res, nullptr));
}

/// At a world position, unscaled and unrotated.
Ref<SceneObject> Instantiate(const Ptr<IRes>& res, Vector3 pos);

/// At the parent's origin, unscaled and unrotated.
Ref<SceneObject> Instantiate(const Ptr<IRes>& res, Ref<SceneObject> parent);

/// Under the parent, with the template's own local placement.
template <class T>
Ref<T> Instantiate(const Ptr<IRes>& res, Ref<SceneObject> parent) {
    return PartOf<T>(CopyUnder(*res, parent));
}

/// `pos` and `angle` are local. The copy's name ends in "(Clone)".
Ref<SceneObject> Instantiate(const Ptr<IRes>& res, Ref<SceneObject> parent, Vector3 pos, Vector3 angle);

template <class T>
Ref<T> Instantiate(const Ptr<IRes>& res, Ref<SceneObject> parent, Vector3 pos, Vector3 angle) {
    return PartOf<T>(Instantiate(res, parent, pos, angle));
}

// The asynchronous forms make one copy a frame, in the order asked, and call back with it.

template <class T>
using CopyCallBack = std::type_identity_t<Callback<void(Ref<T>)>>;

Placement AtPosition(Vector3 pos);
Placement AtOriginOf(Ref<SceneObject> parent);
Placement UnderAt(Ref<SceneObject> parent, Vector3 worldPos, Vector3 rotation);

template <class T>
Callback<void(Ref<SceneObject>)> HandingPart(CopyCallBack<T> callBack) {
    return Unowned([callBack](Ref<SceneObject> copy) { callBack(PartOf<T>(copy)); });
}

template <class T = SceneObject>
void InstantiateAsync(Ptr<IRes> res, CopyCallBack<T> callBack) {
    CopyLater(res, nullptr, HandingPart<T>(callBack));
}

template <class T = SceneObject>
void InstantiateAsync(Ptr<IRes> res, Vector3 pos, CopyCallBack<T> callBack) {
    CopyLater(res, AtPosition(pos), HandingPart<T>(callBack));
}

template <class T = SceneObject>
void InstantiateAsync(Ptr<IRes> res, Ref<SceneObject> parent, CopyCallBack<T> callBack) {
    CopyLater(res, AtOriginOf(parent), HandingPart<T>(callBack));
}

/// `pos` is a world position, and `rotation` local Euler angles.
template <class T = SceneObject>
void InstantiateAsync(Ptr<IRes> res, Ref<SceneObject> parent, Vector3 pos, Vector3 rotation, CopyCallBack<T> callBack) {
    CopyLater(res, UnderAt(parent, pos, rotation), HandingPart<T>(callBack));
}

}  // namespace Torvex::ResKitExstensions
