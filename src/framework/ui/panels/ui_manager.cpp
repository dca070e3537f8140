/*
 * Opens, closes and restores screens, and makes the pop-ups. uiPool_ finds a created screen by
 * name; curShowUIPool_ and panelStack_ hold the open ones, the latter those of mode ReverseChange.
 * OpenUI takes or creates the screen and passes it to ShowUI, while CloseUI takes one out of its
 * list, hides it and shows again what it had covered. The back step works on panels_, a separate
 * list of names that closing a screen does not change.
 */
#include "framework/ui/panels/ui_manager.h"

#include <ranges>

#include "engine/canvas/canvas.h"
#include "engine/canvas/controls/button.h"
#include "engine/canvas/image.h"
#include "engine/core/reflection.h"
#include "engine/render/texture.h"
#include "framework/core/log/game_log.h"
#include "framework/resources/loading/instantiate.h"
#include "framework/resources/loading/res_mgr.h"
#include "framework/ui/effects/blur.h"
#include "framework/ui/guide/guide_tips.h"
#include "framework/ui/overlays/system_notify.h"
#include "framework/ui/overlays/ui_black_mask.h"
#include "framework/ui/overlays/ui_loading.h"
#include "framework/ui/overlays/ui_mask.h"
#include "framework/ui/panels/mvc_factory.h"
#include "framework/ui/panels/panel_view.h"
#include "framework/ui/panels/transition.h"
#include "framework/ui/panels/ui_helper.h"

namespace Torvex {

TORVEX_TYPE(UIManager, Component, mCanvas, mCanvasScaler, mBgTrans, mPreLoadTrans, mAnimationUnderNormalTrans,
            mNormalTrans, mAnimationOnNormalTrans, mPopUITrans, mConstTrans, mToastTrans, mForwardTrans, mUIEffectTrans,
            mGuideRoot, mGuideMask, mGuideHighLight, mGuidePanel, mGuideFilmTips, mGuideImageTips, mBlurTrans, mBlurBg,
            mUILoading, mUIBlackMask, mSystemNotifyTop, mSystemNotifyBottom, mUIMask, mTimeLineSkipButtonRoot,
            mTimeLineSkipButton, unloadImages, topMenuUIName);

void UIManager::OnSingletonInit() {
    Owner().SetName("UIRoot");
    Owner().KeepAcrossScenes();
}

Ptr<AsyncProcess> UIManager::Init(Ptr<AsyncProcess> process) {
    UIHelper::InitConfig();
    return MonoSingleton::Init(process);
}

Ref<Panel> UIManager::OpenUI(std::string uiName, Args args) {
    // The top menu does not count as the current screen, so opening it leaves the pop-up queue
    // being served as it is.
    if (uiName != topMenuUIName) PopMgr::SetUIFlag(uiName);
    const Ptr<Panel> panel = TakeOrCreateUI(uiName);
    if (!panel) return nullptr;

    OnPanelOpenStartCallBack.Raise(*panel, args);
    ShowUI(panel, args);
    if (panel->panelInfo.isPushStack) PushToBackStack(uiName);
    OnPanelOpenEndCallBack.Raise(*panel, args);
    return panel;
}

// Unlike the other overload, this one raises no open events, leaves the pop-up queue alone and
// does not enter the screen in the back list.
Ref<Panel> UIManager::OpenUI(std::string uiName, PanelLevel panelLevel, ShowMode showMode,
                             TransitionType openTransitionType, float transitionDuration, UILucenyType uiLucenyType) {
    const Ptr<Panel> panel = TakeOrCreateUI(uiName);
    if (!panel) return nullptr;

    // The level has to be set first, because InitView looks up the layer by it and moves the
    // object there.
    panel->SetPanelLevel(panelLevel).View()->InitView(panel->panelInfo);
    panel->SetShowMode(showMode)
        .SetOpenTransitionType(openTransitionType)
        .SetTransitionDuration(transitionDuration)
        .SetUILucenyType(uiLucenyType);
    ShowUI(panel, {});
    return panel;
}

void UIManager::CloseUI(std::string uiName, UICloseMode mode) {
    const Ptr<Panel> panel = GetUI(uiName);
    if (!panel) return;

    // In mode ReverseChange this is the top of the stack, which need not be the screen that was
    // named.
    const Ptr<Panel> closed = TakeForClosing(panel);
    if (mode == UICloseMode::Destroy) {
        // Forgotten before the hide starts, so opening the same name during the transition creates
        // a new screen instead of reusing the one about to be destroyed.
        Forget(panel);
        if (closed) Forget(closed);
        // It is not hidden, so no transition will end in its destruction.
        if (closed != panel) panel->Destroy();
    }
    // Nothing was open to hide, so nothing was covered that would have to come back.
    if (!closed) return;

    closed->Hide(panel->panelInfo.closeTransitionType, mode);
    ReShowAfterClosing(panel->panelInfo.showMode);
}

void UIManager::CloseUI(std::string uiName, UICloseMode mode, TransitionType closeTransitionType,
                        float transitionDuration) {
    if (const Ref<Panel> panel = GetUI(uiName)) {
        // These settings stay on the screen, so later closes that name no transition use them too.
        panel->SetCloseTransitionType(closeTransitionType).SetTransitionDuration(transitionDuration);
    }
    CloseUI(std::move(uiName), mode);
}

Ref<Panel> UIManager::GetUI(const std::string& uiName) const {
    const auto entry = uiPool_.find(uiName);
    return entry != uiPool_.end() ? entry->second : nullptr;
}

Ptr<Panel> UIManager::TakeOrCreateUI(const std::string& uiName) {
    if (const Ref<Panel> existing = GetUI(uiName)) return existing;

    Ptr<Panel> panel = MVCFactory::CreatePanel(uiName);
    if (!panel) return nullptr;

    // Entered before Init, so that code run by Init finds this instance by name instead of
    // creating a second one.
    uiPool_[uiName] = panel;
    panel->Init();
    return panel;
}

void UIManager::ShowUI(const Ptr<Panel>& panel, const Args& args) {
    const ShowMode showMode = panel->panelInfo.showMode;
    const bool isReversed = showMode == ShowMode::ReverseChange;
    std::vector<Ptr<Panel>>& openScreens = isReversed ? panelStack_ : curShowUIPool_;
    if (isReversed) {
        if (!panelStack_.empty()) panelStack_.back()->Freeze();
        // An open listener may have destroyed it.
        if (GetUI(panel->panelInfo.name) != panel) {
            return Log::Error(Format("{0} : 没有找到该界面，请检查！！！", panel->panelInfo.name));
        }
    } else if (std::ranges::count(curShowUIPool_, panel) > 0) {
        // A screen that is already shown stays as it is, and the new args do not reach its Open.
        return;
    } else if (showMode == ShowMode::HideOther) {
        for (const Ptr<Panel>& other : ShownAndStacked()) {
            // The others stay in their lists while hidden, which is how ReShowAfterClosing finds
            // them again.
            other->Hide(TransitionType::None, UICloseMode::Hide);
        }
    }

    // Listed before Open runs, or a close from within OnOpen would find nothing to take out.
    openScreens.push_back(panel);
    panel->Open(args);
    // Its `OnOpen` may have closed it again.
    if (std::ranges::count(openScreens, panel) > 0) panel->Show(panel->panelInfo.openTransitionType);
}

Ptr<Panel> UIManager::TakeForClosing(const Ptr<Panel>& panel) {
    if (panel->panelInfo.showMode != ShowMode::ReverseChange) {
        return std::erase(curShowUIPool_, panel) > 0 ? panel : nullptr;
    }
    if (panelStack_.empty()) return nullptr;

    const Ptr<Panel> top = panelStack_.back();
    panelStack_.pop_back();
    return top;
}

void UIManager::ReShowAfterClosing(ShowMode showMode) {
    // Only the new top of the stack returns here, whereas closing a HideOther screen brings back
    // both lists.
    if (showMode == ShowMode::ReverseChange && !panelStack_.empty()) panelStack_.back()->ReShow();
    if (showMode != ShowMode::HideOther) return;

    for (const Ptr<Panel>& other : ShownAndStacked()) {
        other->ReShow();
    }
}

void UIManager::Forget(const Ptr<Panel>& panel) {
    uiPool_.erase(panel->panelInfo.name);
    std::erase(curShowUIPool_, panel);
    std::erase(panelStack_, panel);
    // The factory gives up its view too, so the next opening starts afresh. The object itself is
    // not destroyed here.
    MVCFactory::ForgetView(panel->panelInfo.name);
}

std::vector<Ptr<Panel>> UIManager::ShownAndStacked() const {
    std::vector<Ptr<Panel>> screens = curShowUIPool_;
    // The stack is added from its top down: shown A, B and stacked C, D give A, B, D, C. The
    // result is a copy, so callers can run hooks that change the lists.
    screens.insert(screens.end(), panelStack_.rbegin(), panelStack_.rend());
    return screens;
}

bool UIManager::BackUI() {
    // While the previous screen is waiting to open, a further back step counts as handled but does
    // nothing.
    if (isTranslating_) return true;
    // Takes two names, the screen to leave and the one to return to, so the last screen is not
    // closed.
    if (panels_.size() < 2) return false;

    const std::string current = PopBackStack("BackUI");
    CloseUI(current);

    const Ref<Panel> closed = GetUI(current);
    const Ref<ITransition> transition = closed ? closed->View()->Transition() : nullptr;
    // A CustomTransition gives its own duration, so the previous screen waits for it. A
    // UITransition gives 0, and there is no wait.
    StartRoutine(OpenPreUI(transition ? transition->duration() : 0));
    return true;
}

Routine UIManager::OpenPreUI(float delay) {
    isTranslating_ = delay > 0;
    if (isTranslating_) co_await WaitForRealSeconds(delay);

    isTranslating_ = false;
    // OpenUI enters the name again if the screen belongs in the list. From A, B, C, the back step
    // removes C, this removes B, and opening B leaves A, B. The list is tested again because it
    // may have changed during the wait.
    if (!panels_.empty()) OpenUI(PopBackStack("OpenPreUI"));
}

void UIManager::BackToPanel(std::string page, std::string subPage) {
    const auto found = std::ranges::find(panels_, page);
    // Keeps the names below the page: in A, B, C, D, page B has index 1, so only A stays until
    // OpenUI adds B again. For an unknown page the first name is kept. The screens whose names are
    // dropped are not closed here.
    const size_t keptCount = found != panels_.end() ? found - panels_.begin() : 1;
    while (panels_.size() > keptCount) {
        PopBackStack("BackToPanel");
    }
    if (const Ref<Panel> panel = OpenUI(page)) panel->OpenSubPage(subPage);
}

void UIManager::PushToBackStack(const std::string& uiName) {
    // A name stands in the list once; opening A with A, B, C in it gives B, C, A.
    std::erase(panels_, uiName);
    panels_.push_back(uiName);
    LogPanelStack("OpenUI");
}

std::string UIManager::PopBackStack(std::string_view logTag) {
    // The list must not be empty. The callers test this, BackToPanel by its loop condition.
    const std::string top = panels_.back();
    panels_.pop_back();
    LogPanelStack(logTag);
    return top;
}

void UIManager::LogPanelStack(std::string_view tag) const {
    if (panels_.empty()) return;

    std::string names;
    for (const std::string& name : panels_ | std::views::reverse) {
        names += name + "|";
    }
    GameLog::LogFormat("LogPanelStack:{0}---->>>{1}", tag, names);
}

Ref<PopPanel> UIManager::Pop(PopPanelInfo info, PopType popType) {
    const Ref<PopPanel> popPanel = TakeOrCreatePopUI(info);
    if (!popPanel) return nullptr;

    // Comes before queueing, because Add2PopQueue sorts by the priority in this info. A pop-up
    // that is still queued takes on the newer request.
    popPanel->UpdateInfo(std::move(info));
    popType == PopType::Now ? popPanel->Open() : PopMgr::Add2PopQueue(*popPanel);
    return popPanel;
}

void UIManager::PopQueue(const std::vector<PopPanelInfo>& popQueue) {
    for (const PopPanelInfo& info : popQueue) {
        // Instances are made now, but their requests are applied only when their turn comes. An
        // info whose pop-up cannot be made is left out.
        if (const Ref<PopPanel> popPanel = TakeOrCreatePopUI(info)) PopPanel::AddToSequence(*popPanel, info);
    }
    // Opens the front of the shared sequence, which may be a turn left from an earlier call.
    PopPanel::PopNext();
}

Ref<PopPanel> UIManager::TakeOrCreatePopUI(const PopPanelInfo& info) {
    Ref<PopPanel>& popPanel = popUIPool_[info.name];
    // A pop-up that has been destroyed leaves an empty reference here, so it is made anew.
    if (popPanel) return popPanel;

    const auto object = ResKitExstensions::CopyUnder(*ResMgr::LoadSync(info.name, ResSuffix::prefab), mPopUITrans);
    if (!object) return nullptr;

    popPanel = object->GetComponent<PopPanel>();
    if (popPanel) {
        popPanel->Init(info);
    } else {
        Log::Error(Format("The template {0} has no pop-up on its root", info.name));
        // The useless copy must not stay in the layer. The pool entry remains empty, so the next
        // request tries again.
        object->DestroyNow();
    }
    return popPanel;
}

Ref<SceneObject> UIManager::LayerOf(PanelLevel level) const {
    switch (level) {
        case PanelLevel::Bg:
            return mBgTrans;
        case PanelLevel::AnimationUnderNormalPage:
            return mAnimationUnderNormalTrans;
        case PanelLevel::Normal:
            return mNormalTrans;
        case PanelLevel::AnimationOnNormalPage:
            return mAnimationOnNormalTrans;
        case PanelLevel::PopUI:
            return mPopUITrans;
        case PanelLevel::Guide:
            return mGuideRoot;
        case PanelLevel::Const:
            return mConstTrans;
        case PanelLevel::Toast:
            return mToastTrans;
        case PanelLevel::Forward:
            return mForwardTrans;
    }
    // Reached for a value outside the cases; InitView then leaves the object under its present
    // parent.
    return nullptr;
}

void UIManager::UnloadImage() {
    for (const Ref<RawImage>& image : unloadImages) {
        image->texture = nullptr;
    }
}

void UIManager::AddTimeLineSkipListener(const Action& callBack) {
    mTimeLineSkipButton->onClick.Add(callBack);
}

void UIManager::ShowTimeLineBtn(Ref<SceneObject> parent) {
    // Lends the button to another parent without moving it on the screen; ResetTimeLineBtn takes
    // it back.
    mTimeLineSkipButton->Owner().SetParent(parent, Keep::World);
    mTimeLineSkipButton->Owner().SetActive(true);
}

void UIManager::ResetTimeLineBtn() {
    // Listeners add up until they are cleared here, so without a reset, those of an earlier use
    // would run again at the next tap.
    mTimeLineSkipButton->onClick.Clear();
    // Left under the borrowed parent, the button would be destroyed along with it.
    mTimeLineSkipButton->Owner().SetParent(mTimeLineSkipButtonRoot, Keep::World);
    mTimeLineSkipButton->Owner().SetActive(false);
}

}  // namespace Torvex
