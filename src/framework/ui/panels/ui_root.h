/*
 * Each function reads one reference from the `UIManager` singleton and returns it, holding nothing
 * itself. The value is looked up anew on every call, so a caller sees what the manager holds at
 * that moment, which is empty if the reference has not been bound yet.
 */
#pragma once

#include "framework/ui/panels/ui_manager.h"

/// The layers and widgets of the UI root, for code that only needs somewhere to attach to.
namespace Torvex::UIRoot {

inline Ref<SceneObject> MBgTrans() {
    return UIManager::Instance().mBgTrans;
}

inline Ref<SceneObject> MPreLoadTrans() {
    return UIManager::Instance().mPreLoadTrans;
}

inline Ref<SceneObject> MAnimationUnderNormalTrans() {
    return UIManager::Instance().mAnimationUnderNormalTrans;
}

inline Ref<SceneObject> MNormalTrans() {
    return UIManager::Instance().mNormalTrans;
}

inline Ref<SceneObject> MAnimationOnNormalTrans() {
    return UIManager::Instance().mAnimationOnNormalTrans;
}

inline Ref<SceneObject> MPopUITrans() {
    return UIManager::Instance().mPopUITrans;
}

inline Ref<SceneObject> MConstTrans() {
    return UIManager::Instance().mConstTrans;
}

inline Ref<SceneObject> MToastTrans() {
    return UIManager::Instance().mToastTrans;
}

inline Ref<SceneObject> MForwardTrans() {
    return UIManager::Instance().mForwardTrans;
}

inline Ref<SceneObject> MUIEffectTrans() {
    return UIManager::Instance().mUIEffectTrans;
}

// The same canvas that `UIMgr::MCanvas` returns. The type is only forward declared by the
// manager's header, so code that uses its members must include the canvas header itself.
inline Ref<Canvas> MCanvas() {
    return UIManager::Instance().mCanvas;
}

// `UIMgr::SetResolution` and `UIMgr::SetMatchOnWidthOrHeight` act on this same scaler.
inline Ref<CanvasScaler> MCanvasScaler() {
    return UIManager::Instance().mCanvasScaler;
}

inline Ref<SceneObject> MGuideRoot() {
    return UIManager::Instance().mGuideRoot;
}

inline Ref<Image> MGuideMask() {
    return UIManager::Instance().mGuideMask;
}

inline Ref<SceneObject> MGuideHighLight() {
    return UIManager::Instance().mGuideHighLight;
}

inline Ref<SceneObject> MGuidePanel() {
    return UIManager::Instance().mGuidePanel;
}

inline Ref<GuideFilmTips> MGuideFilmTips() {
    return UIManager::Instance().mGuideFilmTips;
}

inline Ref<GuideImageTips> MGuideImageTips() {
    return UIManager::Instance().mGuideImageTips;
}

}  // namespace Torvex::UIRoot
