/*
 * Ties a screen's model, view and controller to its panel and passes the steps of its life on to
 * them. `InitMVC` subscribes the parts to the panel's signals, and methods such as `Open`, `Hide`
 * and `Destroy` raise these. Commands and results travel through the event centre on shared
 * channels, and messages through the message centre, while requests and responses stay in a table
 * of the panel's own.
 */
#include "framework/ui/panels/panel.h"

#include "engine/core/reflection.h"
#include "framework/ui/panels/panel_view.h"
#include "framework/ui/panels/ui_manager.h"

namespace Torvex {

TORVEX_TYPE(PanelParams, Component, level, showMode, openTransitionType, closeTransitionType, uiLucenyType,
            transitionDuration, isPushStack);

Panel& MVC::BindPanel() const {
    // Needs `InitLifeCycle` to have run, since the reference is not checked. The three accessors
    // below go through the panel too, so they turn empty when it lets go of its parts.
    return *panel_;
}

Ref<PanelModel> MVC::Model() const {
    return panel_->Model();
}

Ref<PanelView> MVC::View() const {
    return panel_->View();
}

Ref<PanelCtrl> MVC::Ctrl() const {
    return panel_->Ctrl();
}

// To be called once for each part, as a second call would subscribe every hook twice. The hooks
// are virtual, so binding them by their base name still reaches the overrides.
void MVC::InitLifeCycle(Panel& panel) {
    panel_ = panel;
    panel.OnInit.Add(Bind(this, &MVC::OnInit));
    panel.OnRegistEvent.Add(Bind(this, &MVC::OnRegistEvent));
    panel.OnOpen.Add(Bind(this, &MVC::OnOpen));
    panel.OnShowStart.Add(Bind(this, &MVC::OnShowStart));
    panel.OnOpenSubPage.Add(Bind(this, &MVC::OnOpenSubPage));
    panel.OnFreeze.Add(Bind(this, &MVC::OnFreeze));
    panel.OnReShow.Add(Bind(this, &MVC::OnReShow));
    panel.OnUnRegistEvent.Add(Bind(this, &MVC::OnUnRegistEvent));
    panel.OnHideStart.Add(Bind(this, &MVC::OnHideStart));
    panel.OnDestroy.Add(Bind(this, &MVC::OnDestroy));
}

// An override has to call this one, or `OnGetCommand` is never reached. The channel is shared, so
// a controller must tell by the command's ID whether it is meant.
void PanelCtrl::OnInit(const PanelInfo&) {
    EventCenter::AddListener(MVCEventType, MVCEventID, Bind(this, &PanelCtrl::OnGetCommand));
}

void PanelCtrl::SendCommandResult(const std::string& commandID, const Args& results) {
    // The ID goes ahead of the results, so that a model can pick out its own.
    EventCenter::SendEvent(MVCEventResult, MVCEventID, commandID, results);
}

// As in the controller, an override that leaves this call out gets no results.
void PanelModel::OnInit(const PanelInfo&) {
    EventCenter::AddListener(MVCEventResult, MVCEventID, Bind(this, &PanelModel::OnGetResult));
}

void PanelModel::RegistePropertyChanged(const Callback<void(PanelModel&, const std::string&)>& callback) {
    PropertyChanged.Add(callback);
}

void PanelModel::OnPropertyChanged(const std::string& propertyName) {
    PropertyChanged.Raise(*this, propertyName);
}

Ref<PanelModel> Panel::Model() const {
    return model_;
}

Ref<PanelView> Panel::View() const {
    return view_;
}

Ref<PanelCtrl> Panel::Ctrl() const {
    return ctrl_;
}

// This setter and those below only write `panelInfo` and return the panel for chaining. A screen
// that is showing is not moved or redrawn by them.
Panel& Panel::SetPanelLevel(PanelLevel level) {
    panelInfo.level = level;
    return *this;
}

Panel& Panel::SetShowMode(ShowMode showMode) {
    panelInfo.showMode = showMode;
    return *this;
}

Panel& Panel::SetOpenTransitionType(TransitionType type) {
    panelInfo.openTransitionType = type;
    return *this;
}

Panel& Panel::SetCloseTransitionType(TransitionType type) {
    panelInfo.closeTransitionType = type;
    return *this;
}

Panel& Panel::SetUILucenyType(UILucenyType type) {
    panelInfo.uiLucenyType = type;
    return *this;
}

Panel& Panel::SetTransitionDuration(float seconds) {
    panelInfo.transitionDuration = seconds;
    return *this;
}

// Takes over all three parts, none of which may be null. The order of the `InitLifeCycle` calls is
// the order in which the parts subscribe to each hook.
void Panel::InitMVC(Ptr<PanelModel> model, Ptr<PanelView> view, Ptr<PanelCtrl> ctrl) {
    model_ = std::move(model);
    view_ = std::move(view);
    ctrl_ = std::move(ctrl);
    model_->InitLifeCycle(*this);
    view_->InitLifeCycle(*this);
    ctrl_->InitLifeCycle(*this);
}

// Listeners are registered first, so `OnOpen` can already count on them. `OnShowStart` is not
// raised here but by `Show`.
void Panel::Open(const Args& args) {
    OnRegistEvent.Raise();
    OnOpen.Raise(args);
}

// Mirrors `Open`: the parts drop their listeners before the hiding starts.
void Panel::Hide(TransitionType transitionType, UICloseMode mode) {
    OnUnRegistEvent.Raise();
    OnHideStart.Raise(transitionType, mode);
}

void Panel::Destroy() {
    // The view stands for all three parts, so a second call does nothing.
    if (!view_) return;

    // These pointers keep the parts alive while the members are cleared. The hooks run before
    // that, so that they can still reach one another through the panel, and the parts are retired
    // last.
    const Ptr<MVC> parts[] = {model_, view_, ctrl_};
    OnDestroy.Raise();
    model_ = nullptr;
    view_ = nullptr;
    ctrl_ = nullptr;
    for (const Ptr<MVC>& part : parts) {
        part->Retire();
    }
}

void Panel::Back(UICloseMode mode) {
    UIManager::Instance().CloseUI(panelInfo.name, mode);
}

void Panel::RegistRequest(const EventKey& requestName, const EventListener& callback) {
    // Makes a list of one callback. If the name is taken, even by a response, nothing changes.
    if (panelEventDic_) panelEventDic_->try_emplace(std::string(requestName.Text()), 1, callback);
}

void Panel::UnRegistRequest(const EventKey& requestName) {
    if (panelEventDic_) panelEventDic_->erase(std::string(requestName.Text()));
}

Panel& Panel::RegistResponse(const EventKey& responseName, const EventListener& callback) {
    // Appends, so a name can hold several callbacks, and a response under a request's name joins
    // that request's list.
    if (panelEventDic_) (*panelEventDic_)[std::string(responseName.Text())].push_back(callback);
    return *this;
}

void Panel::Send(const EventKey& name, Events::Payloads payloads) {
    if (!panelEventDic_) return;
    const auto entry = panelEventDic_->find(std::string(name.Text()));
    if (entry == panelEventDic_->end()) return;

    // A callback may change the table.
    for (const EventListener& listener : std::vector(entry->second)) {
        // Callbacks of one name may take different values: a send of a string passes over one that
        // takes only a number.
        if (listener.signature().accepts(payloads)) listener(payloads);
    }
}

void Panel::SendMessage(const EventKey& msgType, const EventKey& msgName, Args msgContent) {
    // The type chooses the listeners; the name travels along as `Key`, for them to tell messages
    // apart.
    MessageCenter::SendMessage(msgType, {std::string(msgName.Text()), std::move(msgContent)});
}

void Panel::ReceiveMessage(const EventKey& messagType, const DelMsg& handler) {
    MessageCenter::AddMsgListener(messagType, handler);
}

void Panel::UnReceiveMessage(const EventKey& messagType, const DelMsg& handler) {
    // Needs the type and handler that were given to `ReceiveMessage`.
    MessageCenter::RemoveMsgListener(messagType, handler);
}

}  // namespace Torvex
