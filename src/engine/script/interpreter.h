#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/value.h"

namespace Engine::Script {

/// A chunk that would not load, or code that failed. The message ends with the script's traceback.
class ScriptError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// An object of an interpreted class, as the host holds it.
class ScriptObject {
public:
    ScriptObject() = default;
    explicit operator bool() const { return reference_ != nullptr; }
    const std::string& ClassName() const { return className_; }

private:
    friend class Interpreter;
    struct Reference;

    std::shared_ptr<Reference> reference_;
    std::string className_;
};

/// A sandboxed interpreter for modules of script source. A module registers its classes with
/// `RegisterClass("Full.Name", table)`; a class's `ctor(self, ...)`, when it has one, builds an instance. Scripts see
/// only the base functions (without `load`, `loadfile` and `dofile`) and the string, table, math, utf8 and coroutine
/// libraries: no files, no processes, no other modules.
class Interpreter {
public:
    Interpreter();
    Interpreter(const Interpreter&) = delete;
    Interpreter& operator=(const Interpreter&) = delete;
    ~Interpreter();

    /// Runs a module of source text. Compiled chunks are refused.
    void Load(std::string_view source, std::string_view chunkName);

    bool HasClass(std::string_view fullName) const;
    /// In the order of registration.
    std::vector<std::string> ClassNames() const;

    /// Whether the object's class has a method of that name taking `parameterCount` parameters besides `self`.
    bool HasMethod(const ScriptObject& object, std::string_view name, int parameterCount) const;
    /// Whether the class has a function of that name taking exactly `parameterCount` parameters.
    bool HasStaticMethod(std::string_view className, std::string_view name, int parameterCount) const;
    /// A text field of the class table; empty when it has none.
    std::string ClassText(std::string_view className, std::string_view field) const;
    /// Whether the class has a function of that name at all.
    bool HasFunction(std::string_view className, std::string_view name) const;

    ScriptObject CreateInstance(std::string_view className, const Args& args = {});
    /// Calls a method with the object as `self`, and gives its first result.
    Value Invoke(const ScriptObject& object, std::string_view method, const Args& args = {});
    Value InvokeStatic(std::string_view className, std::string_view method, const Args& args = {});

    /// A function held in a field of the object or of its class; empty when there is none.
    ScriptObject FunctionField(const ScriptObject& object, std::string_view name) const;
    /// Calls a function that `FunctionField` gave.
    Value CallFunction(const ScriptObject& function, const Args& args = {});

    /// Sets a field of the object's own table.
    void SetField(const ScriptObject& object, std::string_view name, const Value& value);
    /// Makes a global function that scripts call with plain values (booleans, numbers, texts) and that answers one.
    using HostFunction = std::function<Value(const Args& args)>;
    void RegisterFunction(std::string_view name, HostFunction function);

    /// The message and traceback of the last failure; empty when there has been none.
    const std::string& LastError() const { return lastError_; }

    /// The interpreter's own state, which the objects it made watch.
    struct State;

private:
    std::shared_ptr<State> state_;
    std::string lastError_;
};

}  // namespace Engine::Script
