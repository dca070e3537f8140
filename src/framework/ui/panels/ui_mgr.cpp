/*
 * Forwards calls to the `UIManager` singleton or to one of the widgets it holds, and keeps no
 * state of its own. Enumeration values are turned into strings here, because the manager knows
 * screens by name. Preloading, the pointer switch and the main camera bypass the manager and go
 * straight to their own services. The widget calls dereference the manager's references unchecked,
 * so the UI root has to be bound before messages, the black mask, the loading widget or the canvas
 * scaler are used.
 */
#include "framework/ui/panels/ui_mgr.h"

#include "engine/canvas/canvas.h"
#include "engine/input/pointer.h"
#include "engine/render/camera.h"
#include "framework/resources/loading/res_mgr.h"
#include "framework/ui/panels/mvc_factory.h"
#include "framework/ui/panels/ui_manager.h"

namespace Torvex::UIMgr {
namespace {

// Seconds, passed as the duration when opening a screen or going back closes the black mask.
constexpr float kRevealSeconds = 0.5f;

UIManager& Manager() {
    return UIManager::Instance();
}

// Every value other than `Top` selects the bottom notifier.
SystemNotify& Notifier(NotifyType notifyType) {
    return *(notifyType == NotifyType::Top ? Manager().mSystemNotifyTop : Manager().mSystemNotifyBottom);
}

}  // namespace

Ptr<AsyncProcess> Init(Ptr<AsyncProcess> process) {
    return Manager().Init(std::move(process));
}

Ref<Panel> OpenUI(EnumValue uiName, bool isShowBlackMask, Args args) {
    // The mask is told to close before the screen is opened. No callback is passed, so the opening
    // does not depend on the end of the fade.
    if (isShowBlackMask) CloseUIBlackMask(UIBlackMaskCloseMode::Always, kRevealSeconds);
    return Manager().OpenUI(uiName.ToString(), std::move(args));
}

void CloseUI(EnumValue uiName, UICloseMode mode) {
    // Both overloads end in the string one, so a screen can also be closed by a name that has no
    // enumeration value.
    CloseUI(uiName.ToString(), mode);
}

void CloseUI(const std::string& panelName, UICloseMode mode) {
    Manager().CloseUI(panelName, mode);
}

void PreLoadUI(EnumValue name) {
    MVCFactory::PreLoadView(name.ToString());
}

bool TryBackUI() {
    // The order matters: `||` stops at the first success, so when a pop-up handles the key the
    // back stack is left alone, and one press never does both.
    return PopPanel::TryBackPop() || Manager().BackUI();
}

void BackToPanel(const std::string& page, const std::string& subPage, bool isShowBlackMask) {
    if (isShowBlackMask) CloseUIBlackMask(UIBlackMaskCloseMode::Always, kRevealSeconds);
    Manager().BackToPanel(page, subPage);
}

int GetPanelsCount() {
    return Manager().GetPanelsCount();
}

Ref<Panel> GetUI(EnumValue uiName) {
    return Manager().GetUI(uiName.ToString());
}

void AddOnPanelOpenStartListener(const PanelOpenListener& callBack) {
    Manager().OnPanelOpenStartCallBack.Add(callBack);
}

void RemoveOnPanelOpenStartListener(const PanelOpenListener& callBack) {
    Manager().OnPanelOpenStartCallBack.Remove(callBack);
}

void AddOnPanelOpenEndListener(const PanelOpenListener& callBack) {
    Manager().OnPanelOpenEndCallBack.Add(callBack);
}

void RemoveOnPanelOpenEndListener(const PanelOpenListener& callBack) {
    Manager().OnPanelOpenEndCallBack.Remove(callBack);
}

Ref<PopPanel> Pop(PopPanelInfo info, PopType popType) {
    return Manager().Pop(std::move(info), popType);
}

void PopQueue(const std::vector<PopPanelInfo>& popQueue) {
    Manager().PopQueue(popQueue);
}

void PreLoadPop(EnumValue name) {
    // The loaded prefab is dropped here; no pop-up is created and the manager's pop-up pool is not
    // touched.
    ResMgr::LoadSync(name.ToString(), ResSuffix::prefab);
}

// The return type is qualified because the function has the same name as the class, and would hide
// it inside this namespace.
Torvex::UILoading& UILoading() {
    return *Manager().mUILoading;
}

void SetLoadingProgress(float min, float max) {
    UILoading().SetLoadingProgress(min, max);
}

void OpenUIBlackMask(float duration, float endAlpha, Action callBack) {
    Manager().mUIBlackMask->OpenUIBlackMask(duration, endAlpha, std::move(callBack));
}

void CloseUIBlackMask(UIBlackMaskCloseMode closeMode, float duration, float delay, bool through, Action callBack) {
    Manager().mUIBlackMask->CloseUIBlackMask(closeMode, duration, delay, through, std::move(callBack));
}

void ShowMsg(const std::string& msg, float duration, NotifyType notifyType, NotifySubType subType) {
    Notifier(notifyType).ShowMsg(msg, duration, subType);
}

void ShowMsgById(std::string_view id, float duration, NotifyType notifyType, NotifySubType subType) {
    Notifier(notifyType).ShowMsgById(id, duration, subType);
}

void HideAllMsg(NotifyType notifyType) {
    // Only the chosen notifier is disposed; messages on the other one stay.
    Notifier(notifyType).Dispose();
}

void SetResolution(int width, int height) {
    Manager().mCanvasScaler->SetReferenceResolution({width, height});
}

void SetResolution(int width, int height, float heightPercent) {
    // Sets the reference size first, then the match. The overload with two arguments leaves the
    // match as it was.
    SetResolution(width, height);
    SetMatchOnWidthOrHeight(heightPercent);
}

void SetMatchOnWidthOrHeight(float heightPercent) {
    Manager().mCanvasScaler->SetMatch(heightPercent);
}

void EnableUIClickEvent(bool value) {
    Pointers::SetEnabled(value);
}

Ref<Engine::Camera> Camera() {
    return Engine::Camera::Main();
}

Ref<Canvas> MCanvas() {
    return Manager().mCanvas;
}

}  // namespace Torvex::UIMgr
