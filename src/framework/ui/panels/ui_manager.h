#pragma once

#include "framework/core/services/mono_singleton.h"
#include "framework/ui/panels/panel.h"
#include "framework/ui/panels/pop_panel.h"

namespace Engine {
class Button;
class Canvas;
class CanvasScaler;
class Image;
class RawImage;
}  // namespace Engine

namespace Torvex {

class BlurBg;
class GuideFilmTips;
class GuideImageTips;
class SystemNotify;
class UIBlackMask;
class UILoading;
class UIMask;

/// Owns the UI root (content/MonoSingleton/UIManager.xml) with its layers and shared widgets, the screens and the
/// pop-ups. Game code goes through `UIMgr`, and finds the layers in `UIRoot`.
class UIManager final : public MonoSingleton<UIManager> {
public:
    void OnSingletonInit() override;
    Ptr<AsyncProcess> Init(Ptr<AsyncProcess> process) override;

    /// Empty, after an error, for a screen that cannot be made. One that is shown already is not opened again.
    Ref<Panel> OpenUI(std::string uiName, Args args = {});
    /// With these settings from now on. The pop-up queue, the open listeners and the back stack do not hear of it.
    Ref<Panel> OpenUI(std::string uiName, PanelLevel panelLevel, ShowMode showMode, TransitionType openTransitionType,
                      float transitionDuration, UILucenyType uiLucenyType);
    /// For a `ReverseChange` screen, this closes the one of that mode that was opened last.
    void CloseUI(std::string uiName, UICloseMode mode = UICloseMode::Hide);
    void CloseUI(std::string uiName, UICloseMode mode, TransitionType closeTransitionType, float transitionDuration);
    /// Empty until the screen has been opened.
    Ref<Panel> GetUI(const std::string& uiName) const;

    /// Closes the top of the back stack and opens the screen below it. False when there is none to go back to.
    bool BackUI();
    /// The screens that leave the back stack are not closed.
    void BackToPanel(std::string page, std::string subPage);
    int GetPanelsCount() const { return static_cast<int>(panels_.size()); }

    /// Empty, after an error, for a pop-up that cannot be made.
    Ref<PopPanel> Pop(PopPanelInfo info, PopType popType);
    /// Shows them one after another.
    void PopQueue(const std::vector<PopPanelInfo>& popQueue);

    /// Empty for a value that is no level.
    Ref<SceneObject> LayerOf(PanelLevel level) const;
    void UnloadImage();

    void AddTimeLineSkipListener(const Action& callBack);
    void ShowTimeLineBtn(Ref<SceneObject> parent);
    /// Also removes its listeners.
    void ResetTimeLineBtn();

    /// Raised around every `OpenUI(name, args)`, whether or not the screen was shown already.
    Signal<Panel&, const Args&> OnPanelOpenStartCallBack;
    Signal<Panel&, const Args&> OnPanelOpenEndCallBack;

    Ref<Canvas> mCanvas;
    Ref<CanvasScaler> mCanvasScaler;

    Ref<SceneObject> mBgTrans;
    Ref<SceneObject> mPreLoadTrans;
    Ref<SceneObject> mAnimationUnderNormalTrans;
    Ref<SceneObject> mNormalTrans;
    Ref<SceneObject> mAnimationOnNormalTrans;
    Ref<SceneObject> mPopUITrans;
    Ref<SceneObject> mConstTrans;
    Ref<SceneObject> mToastTrans;
    Ref<SceneObject> mForwardTrans;
    Ref<SceneObject> mUIEffectTrans;

    Ref<SceneObject> mGuideRoot;
    Ref<Image> mGuideMask;
    Ref<SceneObject> mGuideHighLight;
    Ref<SceneObject> mGuidePanel;
    Ref<GuideFilmTips> mGuideFilmTips;
    Ref<GuideImageTips> mGuideImageTips;

    Ref<SceneObject> mBlurTrans;
    Ref<BlurBg> mBlurBg;
    Ref<UILoading> mUILoading;
    Ref<UIBlackMask> mUIBlackMask;
    Ref<SystemNotify> mSystemNotifyTop;
    Ref<SystemNotify> mSystemNotifyBottom;
    Ref<UIMask> mUIMask;
    Ref<SceneObject> mTimeLineSkipButtonRoot;
    Ref<Button> mTimeLineSkipButton;

    /// Large pictures that are only needed at the start.
    std::vector<Ref<RawImage>> unloadImages;
    /// Opening this screen leaves the pop-up queue with the screen that it has.
    std::string topMenuUIName;

private:
    Ptr<Panel> TakeOrCreateUI(const std::string& uiName);
    void ShowUI(const Ptr<Panel>& panel, const Args& args);
    /// Takes the screen that a close of `panel` hides off the books, and returns it.
    Ptr<Panel> TakeForClosing(const Ptr<Panel>& panel);
    void ReShowAfterClosing(ShowMode showMode);
    void Forget(const Ptr<Panel>& panel);
    std::vector<Ptr<Panel>> ShownAndStacked() const;

    void PushToBackStack(const std::string& uiName);
    std::string PopBackStack(std::string_view logTag);
    void LogPanelStack(std::string_view tag) const;
    Routine OpenPreUI(float delay);

    Ref<PopPanel> TakeOrCreatePopUI(const PopPanelInfo& info);

    std::map<std::string, Ptr<Panel>> uiPool_;
    /// The open screens of the modes `Normal` and `HideOther`, hidden or not.
    std::vector<Ptr<Panel>> curShowUIPool_;
    /// The open screens of the mode `ReverseChange`; the top is last.
    std::vector<Ptr<Panel>> panelStack_;
    /// The back stack; the top is last.
    std::vector<std::string> panels_;
    bool isTranslating_ = false;
    std::map<std::string, Ref<PopPanel>> popUIPool_;
};

}  // namespace Torvex
