#pragma once

// A screen is a family of five classes: see docs/ui.md. The view and its widgets are in "panel_view.h".

#include <map>
#include <optional>

#include "engine/core/signal.h"
#include "framework/core/events/event_center.h"
#include "framework/ui/panels/message_center.h"
#include "framework/ui/panels/panel_info.h"

namespace Torvex {

class Panel;
class PanelCtrl;
class PanelModel;
class PanelView;

/// The base of a screen's model, view and controller. Each hook reaches the three in that order.
class MVC : public Object {
public:
    // The command and result channels, which all screens share.
    static constexpr char MVCEventType[] = "MVCEventType";
    static constexpr char MVCEventID[] = "MVCEventID";
    static constexpr char MVCEventResult[] = "MVCEventResult";

    Panel& BindPanel() const;
    Ref<PanelModel> Model() const;
    Ref<PanelView> View() const;
    Ref<PanelCtrl> Ctrl() const;

    /// Once, when the screen is created.
    virtual void OnInit(const PanelInfo& info) {}
    /// At every opening, followed by `OnOpen` and `OnShowStart`.
    virtual void OnRegistEvent() {}
    virtual void OnOpen(const Args& args) {}
    virtual void OnShowStart(TransitionType transitionType) {}
    virtual void OnOpenSubPage(const std::string& args) {}
    virtual void OnFreeze() {}
    /// The screen that froze or hid it has closed. No other hook comes with it.
    virtual void OnReShow() {}
    /// At every closing or hiding, followed by `OnHideStart`.
    virtual void OnUnRegistEvent() {}
    virtual void OnHideStart(TransitionType transitionType, UICloseMode mode) {}
    virtual void OnDestroy() {}

private:
    friend class Panel;

    void InitLifeCycle(Panel& panel);

    Ref<Panel> panel_;
};

/// Hears the commands of every screen's view.
class PanelCtrl : public MVC {
public:
    void OnInit(const PanelInfo& info) override;
    virtual void OnGetCommand(const std::string& commandID, const Args& args) {}

protected:
    void SendCommandResult(const std::string& commandID, const Args& results = {});
};

/// Hears the results of every screen's controller, and tells its own view of its changes.
class PanelModel : public MVC {
public:
    void OnInit(const PanelInfo& info) override;
    void RegistePropertyChanged(const Callback<void(PanelModel&, const std::string&)>& callback);

    Signal<PanelModel&, const std::string&> PropertyChanged;

protected:
    virtual void OnGetResult(const std::string& commandID, const Args& args) {}
    virtual void OnPropertyChanged(const std::string& propertyName = {});
};

/// A screen's identity. It owns the three parts and raises their hooks; the UI manager drives it.
class Panel : public Object {
public:
    // These are empty once the screen is destroyed.
    Ref<PanelModel> Model() const;
    Ref<PanelView> View() const;
    Ref<PanelCtrl> Ctrl() const;

    Panel& SetPanelLevel(PanelLevel level);
    Panel& SetShowMode(ShowMode showMode);
    Panel& SetOpenTransitionType(TransitionType type);
    Panel& SetCloseTransitionType(TransitionType type);
    Panel& SetUILucenyType(UILucenyType type);
    Panel& SetTransitionDuration(float seconds);

    /// The factory's call.
    void InitMVC(Ptr<PanelModel> model, Ptr<PanelView> view, Ptr<PanelCtrl> ctrl);
    void Init() { OnInit.Raise(panelInfo); }
    void Open(const Args& args);
    void OpenSubPage(const std::string& args) { OnOpenSubPage.Raise(args); }
    void Show(TransitionType transitionType) { OnShowStart.Raise(transitionType); }
    void ReShow() { OnReShow.Raise(); }
    void Freeze() { OnFreeze.Raise(); }
    void Hide(TransitionType transitionType, UICloseMode mode);
    /// The parts count as dead afterwards, which ends all their subscriptions.
    void Destroy();
    /// Asks the UI manager to close this screen.
    void Back(UICloseMode mode = UICloseMode::Hide);

    // Requests and responses share one table of names. A send calls only the callbacks that take its values.

    /// The first registration of a name stays.
    void RegistRequest(const EventKey& requestName, const EventListener& callback);
    /// Removes the name, whatever it holds.
    void UnRegistRequest(const EventKey& requestName);
    Panel& RegistResponse(const EventKey& responseName, const EventListener& callback);
    /// For good: later registrations do nothing.
    void UnRegistAllEvent() { panelEventDic_.reset(); }

    template <class... Values>
    void SendRequest(const EventKey& requestName, const Values&... values) {
        Send(requestName, std::array<Events::Payload, sizeof...(Values)>{Events::Payload::Of(values)...});
    }
    template <class... Values>
    void SendResponse(const EventKey& responseName, const Values&... values) {
        SendRequest(responseName, values...);
    }

    void SendMessage(const EventKey& msgType, const EventKey& msgName, Args msgContent = {});
    void ReceiveMessage(const EventKey& messagType, const DelMsg& handler);
    void UnReceiveMessage(const EventKey& messagType, const DelMsg& handler);

    PanelInfo panelInfo;

    Signal<const PanelInfo&> OnInit;
    Signal<> OnRegistEvent;
    Signal<const Args&> OnOpen;
    Signal<TransitionType> OnShowStart;
    Signal<const std::string&> OnOpenSubPage;
    Signal<> OnFreeze;
    Signal<> OnReShow;
    Signal<> OnUnRegistEvent;
    Signal<TransitionType, UICloseMode> OnHideStart;
    Signal<> OnDestroy;

private:
    using EventTable = std::map<std::string, std::vector<EventListener>>;

    void Send(const EventKey& name, Events::Payloads payloads);

    Ptr<PanelModel> model_;
    Ptr<PanelView> view_;
    Ptr<PanelCtrl> ctrl_;
    std::optional<EventTable> panelEventDic_{std::in_place};
};

}  // namespace Torvex
