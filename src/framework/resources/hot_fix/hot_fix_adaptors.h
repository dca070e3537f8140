#pragma once

// The host types that interpreted classes may derive from. An interpreted class names its host type in its `__base`
// field; its wrapper derives from that type and forwards the type's virtual operations to the interpreted methods of
// the same names.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/component.h"
#include "engine/script/interpreter.h"
#include "framework/core/pools/poolable.h"
#include "framework/ui/panels/panel.h"
#include "framework/ui/panels/panel_view.h"

namespace Torvex::HotFix {

/// Stands for one host type in the bridge.
class CrossBindingAdaptor {
public:
    virtual ~CrossBindingAdaptor() = default;
    virtual std::string_view BaseType() const = 0;
    virtual Ptr<Object> CreateWrapper(Script::Interpreter& domain, Script::ScriptObject instance) const = 0;
};

/// An interpreted method found once by name and parameter count, with the flag that stops it from being re-entered.
struct ForwardedMethod {
    const char* name;
    int parameterCount;
    bool isFound = false;
    bool isInvoking = false;
};

/// What every wrapper keeps.
class ScriptWrapper {
public:
    ScriptWrapper(Script::Interpreter& domain, Script::ScriptObject instance)
        : domain_(&domain), instance_(std::move(instance)) {}
    virtual ~ScriptWrapper() = default;

    const Script::ScriptObject& Instance() const { return instance_; }
    /// An interpreted override calling its base implementation, by the operation's name.
    virtual void CallBase(std::string_view operation) {}

protected:
    /// Runs the interpreted method, or `fallback` when the class lacks it or the method is already running.
    template <class Fallback>
    void Forward(ForwardedMethod& method, const Args& args, Fallback fallback) {
        if (!method.isFound) method.isFound = domain_->HasMethod(instance_, method.name, method.parameterCount);
        if (!method.isFound || method.isInvoking) return fallback();
        method.isInvoking = true;
        try {
            domain_->Invoke(instance_, method.name, args);
        } catch (...) {
            method.isInvoking = false;
            throw;
        }
        method.isInvoking = false;
    }
    /// Runs the interpreted method when the class has it, which is looked up once.
    Value CallIfPresent(ForwardedMethod& method, const Args& args = {});

    Script::Interpreter* domain_;
    Script::ScriptObject instance_;
};

/// The eight panel operations, for a controller, a model or a view.
template <class Host>
class PanelPartAdapter : public Host, public ScriptWrapper {
public:
    PanelPartAdapter(Script::Interpreter& domain, Script::ScriptObject instance, const char* showName,
                     const char* hideName)
        : ScriptWrapper(domain, std::move(instance)), OnShowStartMethod{showName, 1}, OnHideStartMethod{hideName, 1} {}

    void OnInit(const PanelInfo& info) override {
        OnInitMethodParams = &info;
        Forward(OnInitMethod, {Value(info.name)}, [&] { Host::OnInit(info); });
    }
    // The interpreted method takes no arguments.
    void OnOpen(const Args& args) override {
        Forward(OnOpenMethod, {}, [&] { Host::OnOpen(args); });
    }
    void OnShowStart(TransitionType transitionType) override {
        OnShowMethodParams = transitionType;
        Forward(OnShowStartMethod, {Value(transitionType)}, [&] { Host::OnShowStart(transitionType); });
    }
    // The close mode is not passed on.
    void OnHideStart(TransitionType transitionType, UICloseMode mode) override {
        OnHitMethodParams = transitionType;
        closeMode_ = mode;
        Forward(OnHideStartMethod, {Value(transitionType)}, [&] { Host::OnHideStart(transitionType, mode); });
    }
    void OnReShow() override {
        Forward(OnReShowMethod, {}, [&] { Host::OnReShow(); });
    }
    void OnFreeze() override {
        Forward(OnFreezeMethod, {}, [&] { Host::OnFreeze(); });
    }
    void OnRegistEvent() override {
        Forward(OnRegistEventMethod, {}, [&] { Host::OnRegistEvent(); });
    }
    void OnUnRegistEvent() override {
        Forward(OnUnRegistEventMethod, {}, [&] { Host::OnUnRegistEvent(); });
    }

    void CallBase(std::string_view operation) override {
        if (operation == "OnInit" && OnInitMethodParams) OnInit(*OnInitMethodParams);
        if (operation == "OnOpen") OnOpen({});
        if (operation == OnShowStartMethod.name) OnShowStart(OnShowMethodParams);
        if (operation == OnHideStartMethod.name) OnHideStart(OnHitMethodParams, closeMode_);
        if (operation == "OnReShow") OnReShow();
        if (operation == "OnFreeze") OnFreeze();
        if (operation == "OnRegistEvent") OnRegistEvent();
        if (operation == "OnUnRegistEvent") OnUnRegistEvent();
    }

protected:
    ForwardedMethod OnInitMethod{"OnInit", 1};
    ForwardedMethod OnOpenMethod{"OnOpen", 0};
    ForwardedMethod OnShowStartMethod;
    ForwardedMethod OnHideStartMethod;
    ForwardedMethod OnReShowMethod{"OnReShow", 0};
    ForwardedMethod OnFreezeMethod{"OnFreeze", 0};
    ForwardedMethod OnRegistEventMethod{"OnRegistEvent", 0};
    ForwardedMethod OnUnRegistEventMethod{"OnUnRegistEvent", 0};
    const PanelInfo* OnInitMethodParams = nullptr;
    TransitionType OnShowMethodParams = TransitionType::None;
    TransitionType OnHitMethodParams = TransitionType::None;
    UICloseMode closeMode_ = UICloseMode::Hide;
};

class CoroutineAdapter final : public CrossBindingAdaptor {
public:
    /// An enumerator: "MoveNext" advances, "Current" gives the value, "Reset" and "Dispose".
    class Adaptor final : public Object, public ScriptWrapper {
    public:
        using ScriptWrapper::ScriptWrapper;
        Value Current() { return CallIfPresent(current_); }
        bool MoveNext();
        void Reset() { CallIfPresent(reset_); }
        void Dispose() { CallIfPresent(dispose_); }
        std::string ToString() const override;

    private:
        ForwardedMethod current_{"get_Current", 0};
        ForwardedMethod moveNext_{"MoveNext", 0};
        ForwardedMethod reset_{"Reset", 0};
        ForwardedMethod dispose_{"Dispose", 0};
    };
    std::string_view BaseType() const override { return "IEnumerator"; }
    Ptr<Object> CreateWrapper(Script::Interpreter& domain, Script::ScriptObject instance) const override;
};

class ComponentAdapter final : public CrossBindingAdaptor {
public:
    /// Calls the interpreted method named after each of the five moments of a component.
    class Adaptor final : public Component, public ScriptWrapper {
    public:
        using ScriptWrapper::ScriptWrapper;

    protected:
        void OnCreated() override { CallIfPresent(created_); }
        void OnEnabled() override { CallIfPresent(enabled_); }
        void OnStarted() override { CallIfPresent(started_); }
        void OnDisabled() override { CallIfPresent(disabled_); }

    private:
        void OnFrame() override { CallIfPresent(frame_); }

        ForwardedMethod created_{"OnCreated", 0};
        ForwardedMethod enabled_{"OnEnabled", 0};
        ForwardedMethod started_{"OnStarted", 0};
        ForwardedMethod disabled_{"OnDisabled", 0};
        ForwardedMethod frame_{"OnFrame", 0};
    };
    std::string_view BaseType() const override { return "Component"; }
    Ptr<Object> CreateWrapper(Script::Interpreter& domain, Script::ScriptObject instance) const override;
};

class PanelAdapter final : public CrossBindingAdaptor {
public:
    /// Runs `Panel`'s own code for everything.
    class Adapter final : public Panel, public ScriptWrapper {
    public:
        using ScriptWrapper::ScriptWrapper;
    };
    std::string_view BaseType() const override { return "Panel"; }
    Ptr<Object> CreateWrapper(Script::Interpreter& domain, Script::ScriptObject instance) const override;
};

class PanelCtrlAdapter final : public CrossBindingAdaptor {
public:
    class Adapter final : public PanelPartAdapter<PanelCtrl> {
    public:
        Adapter(Script::Interpreter& domain, Script::ScriptObject instance)
            : PanelPartAdapter(domain, std::move(instance), "OnShow", "OnHide") {}
    };
    std::string_view BaseType() const override { return "PanelCtrl"; }
    Ptr<Object> CreateWrapper(Script::Interpreter& domain, Script::ScriptObject instance) const override;
};

class PanelModelAdapter final : public CrossBindingAdaptor {
public:
    class Adapter final : public PanelPartAdapter<PanelModel> {
    public:
        Adapter(Script::Interpreter& domain, Script::ScriptObject instance)
            : PanelPartAdapter(domain, std::move(instance), "OnShowStart", "OnHideStart") {}
    };
    std::string_view BaseType() const override { return "PanelModel"; }
    Ptr<Object> CreateWrapper(Script::Interpreter& domain, Script::ScriptObject instance) const override;
};

class PanelViewAdapter final : public CrossBindingAdaptor {
public:
    class Adapter final : public PanelPartAdapter<PanelView> {
    public:
        Adapter(Script::Interpreter& domain, Script::ScriptObject instance)
            : PanelPartAdapter(domain, std::move(instance), "OnShowStart", "OnHideStart") {}

        // The interpreted hooks are called without the flag.
        void OnTransitionStart(ShowOrHide flag) override {
            Forward(transitionStart_, {}, [&] { PanelView::OnTransitionStart(flag); });
        }
        void OnTransitionUpdate(ShowOrHide flag) override {
            Forward(transitionUpdate_, {}, [&] { PanelView::OnTransitionUpdate(flag); });
        }
        void OnTransitionComplete(ShowOrHide flag) override {
            Forward(transitionComplete_, {}, [&] { PanelView::OnTransitionComplete(flag); });
        }

    private:
        ForwardedMethod transitionStart_{"OnTransitionStart", 0};
        ForwardedMethod transitionUpdate_{"OnTransitionUpdate", 0};
        ForwardedMethod transitionComplete_{"OnTransitionComplete", 0};
    };
    std::string_view BaseType() const override { return "PanelView"; }
    Ptr<Object> CreateWrapper(Script::Interpreter& domain, Script::ScriptObject instance) const override;
};

class IAsyncStateMachineAdaptor final : public CrossBindingAdaptor {
public:
    class Adaptor final : public Object, public ScriptWrapper {
    public:
        using ScriptWrapper::ScriptWrapper;
        void MoveNext() { CallIfPresent(moveNext_); }
        void SetStateMachine(const Value& stateMachine) { CallIfPresent(setStateMachine_, {stateMachine}); }

    private:
        ForwardedMethod moveNext_{"MoveNext", 0};
        ForwardedMethod setStateMachine_{"SetStateMachine", 1};
    };
    std::string_view BaseType() const override { return "IAsyncStateMachine"; }
    Ptr<Object> CreateWrapper(Script::Interpreter& domain, Script::ScriptObject instance) const override;
};

class IPoolableAdapter final : public CrossBindingAdaptor {
public:
    /// Only `OnRecycled` reaches the interpreted class.
    class Adapter final : public Object, public IPoolable, public ScriptWrapper {
    public:
        using ScriptWrapper::ScriptWrapper;
        void OnRecycled() override { CallIfPresent(recycled_); }
        bool DoRecycle() override { throw std::logic_error("not implemented"); }

    private:
        ForwardedMethod recycled_{"OnRecycled", 0};
    };
    std::string_view BaseType() const override { return "IPoolable"; }
    Ptr<Object> CreateWrapper(Script::Interpreter& domain, Script::ScriptObject instance) const override;
};

class IPoolTypeAdapter final : public CrossBindingAdaptor {
public:
    class Adapter final : public Object, public IPoolType, public ScriptWrapper {
    public:
        using ScriptWrapper::ScriptWrapper;
        void Recycle() { CallIfPresent(recycle_); }

    private:
        ForwardedMethod recycle_{"Recycle2Cache", 0};
    };
    std::string_view BaseType() const override { return "IPoolType"; }
    Ptr<Object> CreateWrapper(Script::Interpreter& domain, Script::ScriptObject instance) const override;
};

/// The nine, in the order of their registration.
std::vector<std::unique_ptr<CrossBindingAdaptor>> MakeAdaptors();

}  // namespace Torvex::HotFix
