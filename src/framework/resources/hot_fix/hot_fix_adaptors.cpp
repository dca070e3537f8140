#include "framework/resources/hot_fix/hot_fix_adaptors.h"

namespace Torvex::HotFix {

Value ScriptWrapper::CallIfPresent(ForwardedMethod& method, const Args& args) {
    if (!method.isFound) method.isFound = domain_->HasMethod(instance_, method.name, method.parameterCount);
    return method.isFound ? domain_->Invoke(instance_, method.name, args) : Value();
}

bool CoroutineAdapter::Adaptor::MoveNext() {
    const Value next = CallIfPresent(moveNext_);
    return next.Is<bool>() && next.As<bool>();
}

std::string CoroutineAdapter::Adaptor::ToString() const {
    if (domain_->HasMethod(instance_, "ToString", 0)) return domain_->Invoke(instance_, "ToString").ToString();
    return instance_.ClassName();
}

namespace {

template <class Wrapper>
Ptr<Object> Wrap(Script::Interpreter& domain, Script::ScriptObject instance) {
    return New<Wrapper>(domain, std::move(instance));
}

}  // namespace

Ptr<Object> CoroutineAdapter::CreateWrapper(Script::Interpreter& domain, Script::ScriptObject instance) const {
    return Wrap<Adaptor>(domain, std::move(instance));
}

Ptr<Object> ComponentAdapter::CreateWrapper(Script::Interpreter& domain, Script::ScriptObject instance) const {
    return Wrap<Adaptor>(domain, std::move(instance));
}

Ptr<Object> PanelAdapter::CreateWrapper(Script::Interpreter& domain, Script::ScriptObject instance) const {
    return Wrap<Adapter>(domain, std::move(instance));
}

Ptr<Object> PanelCtrlAdapter::CreateWrapper(Script::Interpreter& domain, Script::ScriptObject instance) const {
    return Wrap<Adapter>(domain, std::move(instance));
}

Ptr<Object> PanelModelAdapter::CreateWrapper(Script::Interpreter& domain, Script::ScriptObject instance) const {
    return Wrap<Adapter>(domain, std::move(instance));
}

Ptr<Object> PanelViewAdapter::CreateWrapper(Script::Interpreter& domain, Script::ScriptObject instance) const {
    return Wrap<Adapter>(domain, std::move(instance));
}

Ptr<Object> IAsyncStateMachineAdaptor::CreateWrapper(Script::Interpreter& domain, Script::ScriptObject instance) const {
    return Wrap<Adaptor>(domain, std::move(instance));
}

Ptr<Object> IPoolableAdapter::CreateWrapper(Script::Interpreter& domain, Script::ScriptObject instance) const {
    return Wrap<Adapter>(domain, std::move(instance));
}

Ptr<Object> IPoolTypeAdapter::CreateWrapper(Script::Interpreter& domain, Script::ScriptObject instance) const {
    return Wrap<Adapter>(domain, std::move(instance));
}

std::vector<std::unique_ptr<CrossBindingAdaptor>> MakeAdaptors() {
    std::vector<std::unique_ptr<CrossBindingAdaptor>> adaptors;
    adaptors.push_back(std::make_unique<CoroutineAdapter>());
    adaptors.push_back(std::make_unique<ComponentAdapter>());
    adaptors.push_back(std::make_unique<PanelAdapter>());
    adaptors.push_back(std::make_unique<PanelCtrlAdapter>());
    adaptors.push_back(std::make_unique<PanelModelAdapter>());
    adaptors.push_back(std::make_unique<PanelViewAdapter>());
    adaptors.push_back(std::make_unique<IAsyncStateMachineAdaptor>());
    adaptors.push_back(std::make_unique<IPoolableAdapter>());
    adaptors.push_back(std::make_unique<IPoolTypeAdapter>());
    return adaptors;
}

}  // namespace Torvex::HotFix
