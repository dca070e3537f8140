#pragma once

// Runs code that arrives after installation: a module of script source in the persistent "Res/" folder, checked
// against the app's own key before any of it runs.

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/script/interpreter.h"
#include "framework/core/services/singleton.h"
#include "framework/resources/hot_fix/hot_fix_debug_service.h"
#include "framework/resources/hot_fix/hot_fix_delegates.h"

namespace Torvex::HotFix {

inline constexpr char kModuleFile[] = "HotFixProject.dll";
inline constexpr char kSymbolFile[] = "HotFixProject.pdb";
inline constexpr char kSignatureFile[] = "HotFixProject.dll.sig";

/// What a module's signature covers: the app version, a zero byte, then the module.
std::string SignedBytes(std::string_view appVersion, std::string_view module);

/// An interpreted object of a class that derives from no adapted host type.
class ScriptInstance final : public Object {
public:
    explicit ScriptInstance(Script::ScriptObject object) : object(std::move(object)) {}

    const Script::ScriptObject object;
};

/// An interpreted class of the loaded module, as the host handles it: inspected and created by its full name.
class ScriptType {
public:
    explicit ScriptType(std::string fullName) : fullName_(std::move(fullName)) {}

    const std::string& FullName() const { return fullName_; }
    /// The adapted host type that the class derives from, such as "PanelView"; empty for a class of its own.
    std::string BaseType() const;
    /// Whether its objects have a method of that name taking `parameterCount` parameters.
    bool HasMethod(std::string_view name, int parameterCount) const;
    /// Whether the class itself has a function of that name taking `parameterCount` parameters.
    bool HasStaticMethod(std::string_view name, int parameterCount) const;
    /// A new object of the class, as `HotFixMgr::InstanceClass` makes it.
    Ptr<Object> CreateInstance(const Args& args = {}) const;

private:
    const Script::Interpreter& Domain() const;

    std::string fullName_;
};

class HotFixMgr final : public Singleton<HotFixMgr> {
public:
    /// Completes the process once loading has ended, whether or not a module ran.
    Ptr<AsyncProcess> Init(Ptr<AsyncProcess> process) override;
    void Dispose() override;

    /// Whether a verified module has been loaded and its entry called.
    bool IsLoaded() const { return appdomain_ != nullptr; }
    /// Null before a module is loaded.
    Script::Interpreter* Domain() const { return appdomain_.get(); }
    /// The class of that full name in the loaded module; none before a module is loaded or when it has no such class.
    std::optional<ScriptType> GetTypeByName(std::string_view fullName) const;
    const DelegateManager& delegateManager() const { return delegateManager_; }
    /// The wrapper of an adapted host type, or a `ScriptInstance`.
    Ptr<Object> InstanceClass(const std::string& className, const Args& args = {});
    /// Where a debug build's debugging service is to listen; 0 takes any free port, for a run beside others.
    void SetDebugServicePort(int port) { debugServicePort_ = port; }
    /// Where it listens, or 0 when it does not.
    int DebugServicePort() const { return debugService_ ? debugService_->Port() : 0; }

private:
    Routine LoadHotFixAssembly(Ptr<AsyncProcess> process);
    /// Empty when the module may run; else why not.
    std::string Verify(const std::string& module) const;
    void InitializeInterpreter();
    void OnHotFixLoaded();
    void Report();

    std::unique_ptr<Script::Interpreter> appdomain_;
    std::string dllMS_;
    std::string pdbMS_;
    std::unique_ptr<HotFixDebugService> debugService_;
    int debugServicePort_ = HotFixDebugService::kPort;
    DelegateManager delegateManager_;
    std::string reportedError_ = "-";
    std::size_t reportedClasses_ = 0;
};

}  // namespace Torvex::HotFix
