#pragma once

#include "framework/core/services/async_process.h"
#include "framework/ui/overlays/system_notify.h"
#include "framework/ui/overlays/ui_black_mask.h"
#include "framework/ui/overlays/ui_loading.h"
#include "framework/ui/panels/panel.h"
#include "framework/ui/panels/pop_panel.h"

namespace Engine {
class Camera;
class Canvas;
}  // namespace Engine

/// The game's door to the screens, the pop-ups and the widgets of the UI root. An enumeration value stands for its
/// name; `UIManager` has the details.
namespace Torvex::UIMgr {

Ptr<AsyncProcess> Init(Ptr<AsyncProcess> process);

/// With `isShowBlackMask`, the black mask fades away if it is up.
Ref<Panel> OpenUI(EnumValue uiName, bool isShowBlackMask = true, Args args = {});
void CloseUI(EnumValue uiName, UICloseMode mode = UICloseMode::Hide);
void CloseUI(const std::string& panelName, UICloseMode mode = UICloseMode::Hide);
void PreLoadUI(EnumValue name);

/// The back key: closes the top pop-up if that allows it, and otherwise steps back one screen. False when neither acts.
bool TryBackUI();
void BackToPanel(const std::string& page, const std::string& subPage, bool isShowBlackMask = true);
int GetPanelsCount();

// Empty for a screen that has never been opened, or is of another class.
Ref<Panel> GetUI(EnumValue uiName);

template <class T>
Ref<T> GetUI(EnumValue uiName) {
    return GetUI(uiName).As<T>();
}

template <class View>
Ref<View> GetUIView(EnumValue uiName) {
    const Ref<Panel> panel = GetUI(uiName);
    return panel ? panel->View().As<View>() : nullptr;
}

using PanelOpenListener = Callback<void(Panel&, const Args&)>;

void AddOnPanelOpenStartListener(const PanelOpenListener& callBack);
void RemoveOnPanelOpenStartListener(const PanelOpenListener& callBack);
void AddOnPanelOpenEndListener(const PanelOpenListener& callBack);
void RemoveOnPanelOpenEndListener(const PanelOpenListener& callBack);

Ref<PopPanel> Pop(PopPanelInfo info, PopType popType);
/// Shows them one after another.
void PopQueue(const std::vector<PopPanelInfo>& popQueue);
/// Only loads the template.
void PreLoadPop(EnumValue name);

Torvex::UILoading& UILoading();
void SetLoadingProgress(float min, float max);

void OpenUIBlackMask(float duration, float endAlpha, Action callBack = nullptr);
void CloseUIBlackMask(UIBlackMaskCloseMode closeMode, float duration, float delay = 0, bool through = false,
                      Action callBack = nullptr);

// Toasts without a sound; the game's own go through `WzMessage`.
void ShowMsg(const std::string& msg, float duration = 1, NotifyType notifyType = NotifyType::Top,
             NotifySubType subType = NotifySubType::Red);
void ShowMsgById(std::string_view id, float duration = 1, NotifyType notifyType = NotifyType::Top,
                 NotifySubType subType = NotifySubType::Red);
void HideAllMsg(NotifyType notifyType = NotifyType::Top);

void SetResolution(int width, int height);
void SetResolution(int width, int height, float heightPercent);
/// 0 keeps the reference width, and 1 the reference height.
void SetMatchOnWidthOrHeight(float heightPercent);
/// The switch for all pointer input to the UI.
void EnableUIClickEvent(bool value);

Ref<Engine::Camera> Camera();
Ref<Canvas> MCanvas();

}  // namespace Torvex::UIMgr
