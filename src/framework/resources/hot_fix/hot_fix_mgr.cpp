#include "framework/resources/hot_fix/hot_fix_mgr.h"

#include <map>

#include "engine/io/crypto.h"
#include "engine/io/encoding.h"
#include "engine/io/files.h"
#include "engine/io/json.h"
#include "framework/core/config/game_config.h"
#include "framework/core/log/game_log.h"
#include "framework/core/services/framework_mgr.h"
#include "framework/core/tasks/coroutine_mgr.h"
#include "framework/resources/file_path_util.h"
#include "framework/resources/hot_fix/hot_fix_adaptors.h"
#include "framework/resources/loading/res_kit_const.h"

namespace Torvex::HotFix {

namespace {

/// An interpreted override reaches its host base through `CallBase(self, "OnInit")`.
constexpr char kPrelude[] = R"(
function CallBase(self, operation) return HostCallBase(self.__host, operation) end
)";

std::vector<std::unique_ptr<CrossBindingAdaptor>>& Adaptors() {
    static std::vector<std::unique_ptr<CrossBindingAdaptor>> adaptors;
    return adaptors;
}

/// The wrappers by the number that their interpreted object carries in `__host`.
std::map<std::int64_t, Ref<Object>>& Wrappers() {
    static std::map<std::int64_t, Ref<Object>> wrappers;
    return wrappers;
}

std::string ReadModuleFile(const char* name) {
    return Files::Read(FilePathUtil::PersistentDataPath4Res() + name);
}

/// The module or its symbols; none, with the reason logged, when the file cannot be read.
std::optional<std::string> LoadModuleFile(const char* name) {
    try {
        return ReadModuleFile(name);
    } catch (const IoError& error) {
        GameLog::LogError<HotFixMgr>(std::string("加载热更新DLL错误：") + error.what());
        return std::nullopt;
    }
}

/// The package's own configuration, which a download cannot replace.
Json PackageConfig() {
    return Json::Load(FilePathUtil::StreamingAssetsPath() + ResKitConst::GameConfigJson);
}

}  // namespace

std::string SignedBytes(std::string_view appVersion, std::string_view module) {
    std::string bytes(appVersion);
    bytes.push_back('\0');
    bytes.append(module);
    return bytes;
}

Ptr<AsyncProcess> HotFixMgr::Init(Ptr<AsyncProcess> process) {
    process->SetCompelete(false);
    CoroutineMgr::CreatCoroutine(LoadHotFixAssembly(process), CoroutinePriority::Queue);
    return process;
}

void HotFixMgr::Dispose() {
    FrameworkMgr::RemoveUpdate(Bind(this, &HotFixMgr::Report));
    debugService_.reset();
    debugServicePort_ = HotFixDebugService::kPort;
    dllMS_.clear();
    pdbMS_.clear();
    OnSingletonDispose();
}

std::string HotFixMgr::Verify(const std::string& module) const {
    // The key and the version come from the package itself: a download can replace the copy under "Res/".
    Json config;
    try {
        config = PackageConfig();
    } catch (const std::runtime_error& error) {
        return std::string("the package's configuration cannot be read: ") + error.what();
    }
    const std::string keyText = config["hotFixPublicKey"].StringOr("");
    if (keyText.empty()) return "no key trusts a module";
    const std::optional<std::string> key = Base64Decode(keyText);
    if (!key) return "the module key is not Base64";
    std::string signature;
    try {
        signature = ReadModuleFile(kSignatureFile);
    } catch (const IoError& error) {
        return std::string("the module has no signature: ") + error.what();
    }
    const std::string version = config["version"].StringOr("");
    if (!Crypto::Ed25519Verify(*key, SignedBytes(version, module), signature)) {
        return "the module's signature does not hold for this app version";
    }
    return "";
}

Routine HotFixMgr::LoadHotFixAssembly(Ptr<AsyncProcess> process) {
    co_await NextFrame();
    std::optional<std::string> module = LoadModuleFile(kModuleFile);
    if (!module) co_return process->SetCompelete(true);

    co_await NextFrame();
    // Without its symbols the module runs all the same.
    std::optional<std::string> symbols = LoadModuleFile(kSymbolFile);

    if (const std::string refusal = Verify(*module); !refusal.empty()) {
        GameLog::LogError<HotFixMgr>("热更新模块未通过校验：" + refusal);
        co_return process->SetCompelete(true);
    }
    dllMS_ = std::move(*module);
    // The symbols are kept for tools; the interpreter does not read them.
    pdbMS_ = std::move(symbols).value_or("");
    try {
        appdomain_ = std::make_unique<Script::Interpreter>();
        InitializeInterpreter();
        appdomain_->Load(dllMS_, kModuleFile);
        OnHotFixLoaded();
    } catch (const Script::ScriptError& error) {
        GameLog::LogError<HotFixMgr>(std::string("热更新模块运行错误：") + error.what());
    }
    Report();
    process->SetCompelete(true);
}

void HotFixMgr::InitializeInterpreter() {
    if (Adaptors().empty()) Adaptors() = MakeAdaptors();
    delegateManager_ = {};
    for (const char* shape : {"SceneRes", "float", "IRes", "LinkedList<IRes>", "IResDownloader", "object[]",
                              "CoroutineModel,object[]", "Vector2"}) {
        delegateManager_.RegisterMethodDelegate(shape);
    }
    delegateManager_.RegisterFunctionDelegate("bool");
    delegateManager_.RegisterVectorConvertor();
    delegateManager_.RegisterClickConvertor();
    appdomain_->RegisterFunction("HostCallBase", [](const Args& args) -> Value {
        if (args.size() < 2) return {};
        const auto wrapper = Wrappers().find(args[0].As<int64_t>());
        if (wrapper == Wrappers().end() || !wrapper->second) return {};
        if (auto* script = dynamic_cast<ScriptWrapper*>(wrapper->second.Get())) script->CallBase(args[1].ToString());
        return {};
    });
    appdomain_->Load(kPrelude, "prelude");
}

void HotFixMgr::OnHotFixLoaded() {
    if (!debugService_ && GameConfig::IsLoaded() && GameConfig::Config().packType == PackType::Debug) {
        debugService_ = std::make_unique<HotFixDebugService>();
        if (debugService_->Start(debugServicePort_)) {
            // Interpreted code fails wherever the host calls it, so the report follows once a frame.
            FrameworkMgr::AddUpdate(Bind(this, &HotFixMgr::Report));
        } else {
            debugService_.reset();
        }
    }
    Report();
    appdomain_->InvokeStatic("Game.GM", "StartGame");
}

void HotFixMgr::Report() {
    if (!debugService_ || !appdomain_) return;
    if (reportedError_ == appdomain_->LastError() && reportedClasses_ == appdomain_->ClassNames().size()) return;
    reportedError_ = appdomain_->LastError();
    reportedClasses_ = appdomain_->ClassNames().size();
    std::string report = "classes:";
    for (const std::string& name : appdomain_->ClassNames())
        report += " " + name;
    report += "\nlast error: " + appdomain_->LastError() + "\n";
    debugService_->SetReport(std::move(report));
}

std::optional<ScriptType> HotFixMgr::GetTypeByName(std::string_view fullName) const {
    if (!appdomain_ || !appdomain_->HasClass(fullName)) return std::nullopt;
    return ScriptType(std::string(fullName));
}

Ptr<Object> HotFixMgr::InstanceClass(const std::string& className, const Args& args) {
    if (!appdomain_) throw std::logic_error("no hot-update module is loaded");
    Script::ScriptObject instance = appdomain_->CreateInstance(className, args);
    const std::string base = appdomain_->ClassText(className, "__base");
    for (const auto& adaptor : Adaptors()) {
        if (base != adaptor->BaseType()) continue;
        const Ptr<Object> wrapper = adaptor->CreateWrapper(*appdomain_, instance);
        static std::int64_t nextId = 0;
        Wrappers()[++nextId] = wrapper;
        appdomain_->SetField(instance, "__host", Value(nextId));
        return wrapper;
    }
    return New<ScriptInstance>(std::move(instance));
}

const Script::Interpreter& ScriptType::Domain() const {
    const Script::Interpreter* domain = HotFixMgr::Instance().Domain();
    if (!domain) throw std::logic_error("no hot-update module is loaded");
    return *domain;
}

std::string ScriptType::BaseType() const {
    return Domain().ClassText(fullName_, "__base");
}

bool ScriptType::HasMethod(std::string_view name, int parameterCount) const {
    // A method takes the object as its first parameter.
    return Domain().HasStaticMethod(fullName_, name, parameterCount + 1);
}

bool ScriptType::HasStaticMethod(std::string_view name, int parameterCount) const {
    return Domain().HasStaticMethod(fullName_, name, parameterCount);
}

Ptr<Object> ScriptType::CreateInstance(const Args& args) const {
    return HotFixMgr::Instance().InstanceClass(fullName_, args);
}

}  // namespace Torvex::HotFix
