/*
 * Shows and hides the scene object of a screen and plays the transition between the two. InitView
 * places the object in its layer and collects the sub-views. OnShowStart and OnHideStart then
 * record the wanted state in isShown_, pick a transition, play it behind the mask and tell the
 * sub-views. A hide leads to PutAway, which deactivates or destroys the screen.
 */
#include "framework/ui/panels/panel_view.h"

#include "engine/canvas/canvas_element.h"
#include "framework/core/log/game_log.h"
#include "framework/core/scene/game_object_ex.h"
#include "framework/core/threads/thread_system.h"
#include "framework/ui/overlays/ui_mask.h"
#include "framework/ui/panels/transition.h"
#include "framework/ui/panels/ui_manager.h"

namespace Torvex {

void ISubPanelView::OnParentPanelOpen() {
    GameLog::Log("父级界面打开了");
}

void ISubPanelView::OnParentPanelClose() {
    GameLog::Log("父级界面关闭了");
}

Ref<PanelViewComponent> PanelView::viewComponent() const {
    if (!viewComponent_) viewComponent_ = gameObject->GetComponent<PanelViewComponent>();
    return viewComponent_;
}

FadeGroup& PanelView::CanvasGroup() const {
    return *GameObjectEx::AddOrGetComponent<FadeGroup>(gameObject);
}

UIRect& PanelView::RectTransform() const {
    return UIRect::Of(*gameObject);
}

Ref<ITransition> PanelView::Transition() const {
    return transition_;
}

void PanelView::InitView(const PanelInfo& info) {
    if (const Ref<SceneObject> layer = UIManager::Instance().LayerOf(info.level)) {
        gameObject->SetParent(layer, Keep::Local);
    }
    RectTransform().FillParent();
    gameObject->SetLocalScale(Vector3(1));
    gameObject->SetName(info.name);

    // The list is replaced, not extended, because UIManager calls this again when it opens an
    // existing screen with another layer.
    subPanelViews_ = gameObject->GetComponentsInChildren<ISubPanelView>(Search::IncludeInactive);
    for (const Ref<ISubPanelView>& subView : subPanelViews_) {
        subView->SetParentView(*this);
    }
}

void PanelView::OnInit(const PanelInfo&) {
    Model()->RegistePropertyChanged(Bind(this, &PanelView::OnModlePropertyChanged));
}

void PanelView::OnShowStart(TransitionType transitionType) {
    isShown_ = true;
    ActivateLater();

    const bool isAllowed = TranslationCondition();
    // None still reaches the fallback to a CustomTransition, so isAllowed is tested again before
    // anything is played.
    ChooseTransition(isAllowed ? transitionType : TransitionType::None);
    if (transition_ && isAllowed) {
        PlayTransition(ShowOrHide::Show, Bind(this, &PanelView::OnShowComplete), nullptr);
    } else {
        OnShowComplete();
    }
    TellSubViews(&ISubPanelView::OnParentPanelOpen);
}

void PanelView::OnHideStart(TransitionType transitionType, UICloseMode mode) {
    isShown_ = false;
    ChooseTransition(transitionType);
    if (transition_) {
        // The manager has already let go of a screen that is on its way to being destroyed.
        const Ptr<Panel> keptAlive = &BindPanel();
        // A finished hide goes through the overridable OnHideComplete. A killed one goes straight
        // to PutAway, so the screen is still deactivated or destroyed.
        PlayTransition(ShowOrHide::Hide, Bind(this, [this, mode, keptAlive] { OnHideComplete(mode); }),
                       Bind(this, [this, mode] { PutAway(mode); }));
    } else {
        OnHideComplete(mode);
        UIManager::Instance().mUIMask->HideMask();
    }
    TellSubViews(&ISubPanelView::OnParentPanelClose);
}

void PanelView::OnReShow() {
    const bool wasHidden = !std::exchange(isShown_, true);
    // Hiding has played these animations backwards, and may still be doing so.
    if (const auto custom = transition_.As<CustomTransition>(); custom && wasHidden) {
        custom->DoTransition(ShowOrHide::Show, nullptr);
    }
    // Comes after the replay, which first kills a hide still under way; that kill runs PutAway and
    // would leave the object inactive.
    gameObject->SetActive(true);
}

void PanelView::OnDestroy() {
    gameObject->Destroy();
}

void PanelView::SendCommand(const std::string& commandID, const Args& args) {
    EventCenter::SendEvent(MVCEventType, MVCEventID, commandID, args);
}

void PanelView::ActivateLater() {
    ThreadSystem::Instance().DoActionInNewThread(Bind(this, [this] {
        // The screen may have been hidden since this was queued.
        if (!isShown_) return;
        gameObject->MoveToLastSibling();
        gameObject->SetActive(true);
    }));
}

void PanelView::ChooseTransition(TransitionType transitionType) {
    // Killed before the next one is set up, so that the old unblocking step cannot lift the mask
    // put up for the new transition.
    if (transition_) transition_->Kill();
    transition_ = UITransition::Create(transitionType, *this);
    if (!transition_) transition_ = gameObject->GetComponent<CustomTransition>();
}

void PanelView::PlayTransition(ShowOrHide flag, Action onComplete, Action onKilled) {
    const Ref<UIMask> mask = UIManager::Instance().mUIMask;
    // Lifts the mask after the step on both endings. The copies of mask and step let the closure
    // run after this function has returned.
    const auto thenUnblock = [&](const Action& step) {
        return Bind(mask, [mask, step] {
            RunGuarded(step.Owner(), step);
            mask->HideMask();
        });
    };
    mask->SetMask2Panel(*gameObject, BindPanel().panelInfo.uiLucenyType);
    transition_->Play(flag, thenUnblock(onComplete), thenUnblock(onKilled));
}

void PanelView::PutAway(UICloseMode closeMode) {
    if (closeMode == UICloseMode::Destroy) return BindPanel().Destroy();
    gameObject->SetActive(false);
}

void PanelView::TellSubViews(void (ISubPanelView::*hook)()) {
    // Works on a copy, as a hook may lead to InitView and replace the list. References to
    // destroyed sub-views are passed over.
    for (const Ref<ISubPanelView>& subView : std::vector(subPanelViews_)) {
        if (subView) RunGuarded(subView.GetObject(), [&] { (*subView.*hook)(); });
    }
}

}  // namespace Torvex
