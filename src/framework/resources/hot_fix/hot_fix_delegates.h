#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/math.h"
#include "engine/core/callback.h"
#include "engine/script/interpreter.h"
#include "framework/namespace.h"

namespace Torvex::HotFix {

/// The callback shapes that interpreted functions may take when they are handed to the framework, and the convertors
/// that turn such a function into a callback of the engine's UI events.
class DelegateManager {
public:
    /// Each shape is named by its parameter types, such as "float" or "CoroutineModel,object[]".
    void RegisterMethodDelegate(std::string parameters) { shapes_.push_back("void(" + parameters + ")"); }
    void RegisterFunctionDelegate(std::string result) { shapes_.push_back(result + "()"); }
    bool IsRegistered(std::string_view shape) const;
    const std::vector<std::string>& Shapes() const { return shapes_; }

    void RegisterClickConvertor() { hasClickConvertor_ = true; }
    void RegisterVectorConvertor() { hasVectorConvertor_ = true; }

    /// An interpreted function as the callback of a click; empty without the convertor.
    Action ToClickEvent(Script::Interpreter& domain, const Script::ScriptObject& function) const;
    /// An interpreted function as the callback of a drag or scroll with its 2D vector.
    Callback<void(Vector2)> ToVectorEvent(Script::Interpreter& domain, const Script::ScriptObject& function) const;

private:
    std::vector<std::string> shapes_;
    bool hasClickConvertor_ = false;
    bool hasVectorConvertor_ = false;
};

}  // namespace Torvex::HotFix
