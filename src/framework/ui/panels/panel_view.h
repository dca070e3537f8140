#pragma once

#include "engine/scene/scene_object.h"
#include "framework/ui/panels/panel.h"

/// In a screen's header: its panel, model and controller, when they add nothing.
#define TORVEX_PLAIN_PANEL(Name)                                 \
    class Name##Panel final : public ::Torvex::Panel {};         \
    class Name##PanelCtrl final : public ::Torvex::PanelCtrl {}; \
    class Name##PanelModel final : public ::Torvex::PanelModel {}

/// In a screen's source file, with "engine/core/reflection.h": declares its five classes, and the fields of its view
/// component: `TORVEX_SCREEN(Mail, closeBtn, listRoot);`.
#define TORVEX_SCREEN(Name, ...)                         \
    TORVEX_TYPE(Name##Panel, ::Torvex::Panel);           \
    TORVEX_TYPE(Name##PanelModel, ::Torvex::PanelModel); \
    TORVEX_TYPE(Name##PanelView, ::Torvex::PanelView);   \
    TORVEX_TYPE(Name##PanelCtrl, ::Torvex::PanelCtrl);   \
    TORVEX_TYPE(Name##PanelViewComponent, ::Torvex::PanelViewComponent, __VA_ARGS__)

namespace Engine {
class FadeGroup;
class UIRect;
}  // namespace Engine

namespace Torvex {

class ITransition;

/// Sits on the root of a screen's template and holds its widgets.
class PanelViewComponent : public Component {};

/// A component within a screen that follows the screen's showing and hiding, whether or not it is active itself.
class ISubPanelView {
public:
    virtual void SetParentView(PanelView& view) = 0;
    virtual void OnParentPanelOpen();
    virtual void OnParentPanelClose();

protected:
    ~ISubPanelView() = default;
};

/// Shows a screen's object. An override of a hook calls the base, except for those that are empty here.
class PanelView : public MVC {
public:
    bool IsActive() const { return gameObject->IsActive(); }
    Ref<PanelViewComponent> viewComponent() const;
    template <class T>
    Ref<T> GetViewComponent() const {
        return viewComponent().As<T>();
    }
    /// Added when the object has none.
    FadeGroup& CanvasGroup() const;
    UIRect& RectTransform() const;
    /// That of the last show or hide, if it had one.
    Ref<ITransition> Transition() const;

    /// Closes this screen.
    void Back(UICloseMode mode = UICloseMode::Hide) { BindPanel().Back(mode); }
    /// Stretches the object over its layer and collects its sub-views.
    void InitView(const PanelInfo& info);

    void OnInit(const PanelInfo& info) override;
    /// The object becomes active in a later frame.
    void OnShowStart(TransitionType transitionType) override;
    void OnHideStart(TransitionType transitionType, UICloseMode mode) override;
    void OnReShow() override;
    void OnDestroy() override;

    // When a transition has run to its end, or at once without one.
    virtual void OnShowComplete() {}
    virtual void OnHideComplete(UICloseMode closeMode) { PutAway(closeMode); }

    // Only for tween transitions.
    virtual void OnTransitionStart(ShowOrHide flag) {}
    virtual void OnTransitionUpdate(ShowOrHide flag) {}
    virtual void OnTransitionComplete(ShowOrHide flag) {}

    Ref<SceneObject> gameObject;

protected:
    /// False shows the screen without its transition.
    virtual bool TranslationCondition() const { return true; }
    virtual void OnModlePropertyChanged(PanelModel& panelModel, const std::string& propertyName) {}
    void SendCommand(const std::string& commandID, const Args& args = {});

private:
    void ActivateLater();
    /// Kills the transitions in the way, and takes up the one to play next, if any.
    void ChooseTransition(TransitionType transitionType);
    void PlayTransition(ShowOrHide flag, Action onComplete, Action onKilled);
    void PutAway(UICloseMode closeMode);
    void TellSubViews(void (ISubPanelView::*hook)());

    mutable Ref<PanelViewComponent> viewComponent_;
    std::vector<Ref<ISubPanelView>> subPanelViews_;
    Ptr<ITransition> transition_;
    bool isShown_ = false;
};

/// A view that knows the class of its view component.
template <class ViewComponent>
class PanelViewOf : public PanelView {
public:
    ViewComponent& Widgets() const { return *GetViewComponent<ViewComponent>(); }
};

template <class T>
class SubPanelView : public Component, public ISubPanelView {
public:
    void SetParentView(PanelView& view) override { parentPanelView = dynamic_cast<T*>(&view); }

    /// Empty within a screen of another class.
    Ref<T> parentPanelView;
};

}  // namespace Torvex
