/*
 * Takes a script module through the whole start-up step: Install lays out package configuration,
 * module, signature and symbols, Load runs HotFixMgr to its end, and the captured log tells what
 * the scripts did. The first tests cover which modules may run and what happens when the files
 * around them are damaged. The later ones use the loaded module through types, wrapper objects,
 * callbacks and the debug service. HotFixMgr is a single shared instance, so Install and Load have
 * to come before anything that asks it for a class.
 */
#include "framework/resources/hot_fix/hot_fix_mgr.h"

#include <gmock/gmock.h>

#include <functional>

#include "engine/core/loop.h"
#include "engine/io/crypto.h"
#include "engine/io/encoding.h"
#include "engine/io/files.h"
#include "engine/io/paths.h"
#include "engine/io/tcp_socket.h"
#include "engine/scene/scene_object.h"
#include "framework/core/config/game_config.h"
#include "framework/core/game_log_capture.h"
#include "framework/core/tasks/coroutine_manager.h"
#include "framework/resources/file_path_util.h"
#include "framework/resources/hot_fix/hot_fix_adaptors.h"
#include "support/temp_folder.h"
#include "support/test_assets.h"

namespace Torvex::HotFix {
namespace {

// Goes both into the package configuration and into the signed bytes, and a module is accepted
// only if the two agree.
constexpr char kAppVersion[] = "1.5.0";

/// The module of tests/data, which the tests sign themselves.
const std::string kModule = Files::Read(Testing::TestDataDir() / "hot_fix/HotFixProject.lua");

// The key pair is generated anew for each test, so a signature left by an earlier test does not
// fit the key that the next one installs.
class HotUpdate : public testing::Test {
protected:
    HotUpdate() {
        Paths::SetPackageDir(package_.Path());
        CoroutineManager::Instance().Init(New<AsyncProcess>());
    }

    // Overwrites all that an earlier call left in the persistent folder. A signature of nullopt
    // has to mean that no file exists, so the old one is removed before the optional write.
    void Install(const std::string& module, const std::optional<std::string>& signature,
                 const std::string& trustedKey) {
        Files::Write(package_.Path() / "GameConfig.json", R"({"version": ")" + std::string(kAppVersion) +
                                                              R"(", "hotFixPublicKey": ")" + Base64Encode(trustedKey) +
                                                              R"("})");
        const std::string res = FilePathUtil::PersistentDataPath4Res();
        Files::Write(res + kModuleFile, module);
        Files::Remove(res + kSignatureFile);
        if (signature) Files::Write(res + kSignatureFile, *signature);
        // An earlier case may have left a folder under this name, and a file cannot be written
        // over a folder.
        Files::Remove(res + kSymbolFile);
        Files::Write(res + kSymbolFile, "symbols");
    }

    // The version is signed together with the module, so a signature made for 1.4.0 does not fit
    // the same bytes in an app of 1.5.0.
    std::string Sign(const std::string& module, std::string_view version = kAppVersion) const {
        return Crypto::Ed25519Sign(keys_.privateKey, SignedBytes(version, module));
    }

    /// Runs the start-up step to its end, and tells whether the module's entry ran.
    bool Load() {
        const auto process = HotFixMgr::Instance().Init(New<AsyncProcess>());
        EXPECT_TRUE(Loop::StepUntil([&] { return process->IsDone(); }));
        // Exactly one line is required, so an entry that ran twice counts as a failure too. The
        // log is not cleared here: a test that loads several times has to clear it before each
        // load.
        return Count("StartGame ran") == 1;
    }

    // Counts lines that contain the text, not occurrences, so two hits in one line count once.
    int Count(std::string_view text) const {
        return static_cast<int>(
            std::ranges::count_if(log_.lines, [&](const auto& line) { return line.find(text) != line.npos; }));
    }

    TempFolder package_;
    Crypto::Ed25519Keys keys_ = Crypto::Ed25519Generate();
    Testing::GameLogCapture log_;
};

TEST_F(HotUpdate, ASignedModuleRunsItsEntry) {
    Install(kModule, Sign(kModule), keys_.publicKey);
    EXPECT_TRUE(Load());
    // An unknown name gives an empty result even with a module loaded.
    EXPECT_FALSE(HotFixMgr::Instance().GetTypeByName("Game.Missing"));
}

// A class found by its name is inspected and created through what the look-up gives.
TEST_F(HotUpdate, AClassFoundByNameIsInspectedAndCreatedThroughItsType) {
    EXPECT_FALSE(HotFixMgr::Instance().GetTypeByName("Game.HotCtrl")) << "nothing is loaded yet";
    Install(kModule, Sign(kModule), keys_.publicKey);
    ASSERT_TRUE(Load());
    const std::optional<ScriptType> ctrl = HotFixMgr::Instance().GetTypeByName("Game.HotCtrl");
    ASSERT_TRUE(ctrl);
    EXPECT_EQ(ctrl->FullName(), "Game.HotCtrl");
    EXPECT_EQ(ctrl->BaseType(), "PanelCtrl");
    // Methods are looked up by name and number of arguments. The class defines OnShow, while
    // OnShowStart is the name on the host's side, so the second look-up finds nothing.
    EXPECT_TRUE(ctrl->HasMethod("OnShow", 1));
    EXPECT_FALSE(ctrl->HasMethod("OnShowStart", 1));
    EXPECT_TRUE(dynamic_cast<PanelCtrl*>(ctrl->CreateInstance({Value("made")}).Get()));

    const std::optional<ScriptType> gm = HotFixMgr::Instance().GetTypeByName("Game.GM");
    ASSERT_TRUE(gm);
    // A class without a host base reports an empty name and is created as a plain ScriptInstance,
    // whereas HotCtrl above comes back as a PanelCtrl.
    EXPECT_EQ(gm->BaseType(), "");
    EXPECT_TRUE(gm->HasStaticMethod("StartGame", 0));
    EXPECT_TRUE(dynamic_cast<ScriptInstance*>(gm->CreateInstance().Get()));
}

TEST_F(HotUpdate, NothingRunsUnlessTheAppsKeySignedThisModuleForThisVersion) {
    // The length is given because the header ends in a zero byte, at which a plain literal would
    // stop. The chunk is signed correctly below, so it must be refused for being binary and not
    // for its signature.
    const std::string binaryChunk = std::string("\x1bLua\x54\x00", 6) + kModule;
    // Turns the first "ran" into "Ran": the length stays the same and the script stays valid, so
    // only the signature can give the change away.
    const std::string tampered = [] {
        std::string bytes = kModule;
        bytes[bytes.find("ran")] = 'R';
        return bytes;
    }();
    const Crypto::Ed25519Keys otherKeys = Crypto::Ed25519Generate();
    // Each row departs from a loadable installation in one respect, so a row that loads points at
    // the check that failed to act.
    const struct {
        const char* name;
        std::string module;
        std::optional<std::string> signature;
        std::string trustedKey;
    } cases[] = {
        {"one byte changed", tampered, Sign(kModule), keys_.publicKey},
        {"no signature", kModule, std::nullopt, keys_.publicKey},
        {"another key", kModule, Crypto::Ed25519Sign(otherKeys.privateKey, SignedBytes(kAppVersion, kModule)),
         keys_.publicKey},
        {"another app version", kModule, Sign(kModule, "1.4.0"), keys_.publicKey},
        {"no key in the package", kModule, Sign(kModule), ""},
        {"a binary chunk", binaryChunk, Sign(binaryChunk), keys_.publicKey},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        log_.lines.clear();
        Install(c.module, c.signature, c.trustedKey);
        EXPECT_FALSE(Load());
        EXPECT_EQ(Count("StartGame ran"), 0);
        // The tampered module would announce itself with the capital letter, which the count above
        // would miss.
        EXPECT_EQ(Count("StartGame Ran"), 0);
        EXPECT_EQ(Count("HotFixMgr"), 1) << "one error line";
    }
}

// Whatever lies beside the module, the start-up step ends: without readable symbols the module still runs, and a
// package configuration that cannot be read trusts no module.
TEST_F(HotUpdate, TheStartStepEndsWhateverLiesBesideTheModule) {
    const std::string symbols = FilePathUtil::PersistentDataPath4Res() + kSymbolFile;
    // The damage is a function because it has to happen after Install, which writes a sound set of
    // files each time. Broken symbols still let the module run, a broken configuration does not,
    // and both leave one error line.
    const struct {
        const char* name;
        std::function<void()> damage;
        bool runs;
        const char* line;
    } cases[] = {
        {"no symbol file", [&] { Files::Remove(symbols); }, true, "加载热更新DLL错误："},
        {"a folder in place of the symbols",
         [&] {
             Files::Remove(symbols);
             Files::CreateFolder(symbols);
         },
         true, "加载热更新DLL错误："},
        {"a damaged package configuration",
         [&] { Files::Write(package_.Path() / "GameConfig.json", R"({"version": )"); }, false,
         "热更新模块未通过校验："},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        log_.lines.clear();
        Install(kModule, Sign(kModule), keys_.publicKey);
        c.damage();
        EXPECT_EQ(Load(), c.runs);
        EXPECT_EQ(Count(c.line), 1);
        EXPECT_EQ(Count("HotFixMgr"), 1) << "one error line";
    }
    // The symbols lie in the persistent folder and not in package_, so they are removed here
    // rather than left for a later test.
    Files::Remove(symbols);
}

TEST_F(HotUpdate, ScriptsHaveNoFilesProcessesOrLoaders) {
    const std::string marker = (package_.Path() / "touched").string();
    // Two of the calls would create the marker file and one would run it, so its absence at the
    // end shows that nothing reached the disk.
    const std::vector<std::string> calls = {"os.execute('touch " + marker + "')", "io.open('" + marker + "', 'w')",
                                            "load('return 1')", "require('os')", "dofile('" + marker + "')"};
    for (const std::string& call : calls) {
        SCOPED_TRACE(call);
        log_.lines.clear();
        // The forbidden call stands before the print, so an error in it keeps the success line
        // from appearing and Load returns false.
        const std::string module = "local GM = {}\nfunction GM.StartGame() " + call +
                                   " print('StartGame ran') end\n"
                                   "RegisterClass('Game.GM', GM)\n";
        Install(module, Sign(module), keys_.publicKey);
        EXPECT_FALSE(Load());
        // Shows that the module was accepted and started, and then stopped by a run-time error; a
        // refused signature would also make Load false.
        EXPECT_EQ(Count("热更新模块运行错误"), 1);
        EXPECT_EQ(Count("stack traceback"), 1);
        EXPECT_FALSE(Files::Exists(marker));
    }
}

// Calls the host's virtual methods on wrapper objects and reads from the log what the script
// classes received. The casts to a reference throw when InstanceClass gives another wrapper, which
// ends the test at that point.
TEST_F(HotUpdate, PanelWrappersForwardByNameAndFallBack) {
    Install(kModule, Sign(kModule), keys_.publicKey);
    ASSERT_TRUE(Load());
    auto& bridge = HotFixMgr::Instance();

    const Ptr<Object> ctrl = bridge.InstanceClass("Game.HotCtrl", {Value("made")});
    auto& panelCtrl = dynamic_cast<PanelCtrlAdapter::Adapter&>(*ctrl);
    PanelInfo info;
    info.name = "HotPanel";
    panelCtrl.OnInit(info);
    panelCtrl.OnOpen({Value(1), Value(2)});
    // Reaches the script as OnShow, with the transition as its number: FadeIn arrives as 1 and
    // FadeOut in the next call as 2.
    panelCtrl.OnShowStart(TransitionType::FadeIn);
    panelCtrl.OnHideStart(TransitionType::FadeOut, UICloseMode::Destroy);
    EXPECT_EQ(Count("ctrl OnInit made HotPanel"), 1);
    EXPECT_EQ(Count("ctrl OnOpen with 0"), 1);
    // The override's call of its base lands on the host's own code once, and does not recurse.
    EXPECT_EQ(Count("ctrl OnShow 1"), 1);
    // The close mode is not passed on.
    EXPECT_EQ(Count("ctrl OnHide 2 and 0"), 1);

    // A model's hook is "OnShowStart": one named "OnShow" is never called.
    const Ptr<Object> model = bridge.InstanceClass("Game.HotModel");
    dynamic_cast<PanelModelAdapter::Adapter&>(*model).OnShowStart(TransitionType::FadeIn);
    EXPECT_EQ(Count("model OnShow"), 0);

    const Ptr<Object> pooled = bridge.InstanceClass("Game.HotPooled");
    auto& poolable = dynamic_cast<IPoolableAdapter::Adapter&>(*pooled);
    poolable.OnRecycled();
    EXPECT_EQ(Count("pooled OnRecycled"), 1);
    // Not every call has something to fall back on: this one ends in an exception.
    EXPECT_THROW(poolable.DoRecycle(), std::logic_error);

    // A view's transition hooks are called without the flag.
    const Ptr<Object> view = bridge.InstanceClass("Game.HotView");
    dynamic_cast<PanelViewAdapter::Adapter&>(*view).OnTransitionStart(ShowOrHide::Show);
    EXPECT_EQ(Count("view OnTransitionStart with 0"), 1);

    // The countdown starts from 2 and lowers the value before each step, so it yields 1 and then
    // 0. Current is read only after MoveNext has returned true.
    const Ptr<Object> countdown = bridge.InstanceClass("Game.HotCountdown", {Value(2)});
    auto& routine = dynamic_cast<CoroutineAdapter::Adaptor&>(*countdown);
    std::vector<std::int64_t> steps;
    while (routine.MoveNext())
        steps.push_back(routine.Current().As<std::int64_t>());
    EXPECT_THAT(steps, testing::ElementsAre(1, 0));
    EXPECT_EQ(routine.ToString(), "Game.HotCountdown");

    EXPECT_NE(dynamic_cast<ScriptInstance*>(bridge.InstanceClass("Game.GM").Get()), nullptr);

    // An interpreted component runs its moments on a scene object.
    const Ptr<Object> turret = bridge.InstanceClass("Game.HotTurret");
    // The wrapper made by InstanceClass sits on no scene object. Its script instance is handed to
    // a second adaptor, which AddComponent creates on the turret object and which then receives
    // the component's moments from the loop.
    const auto& wrapper = dynamic_cast<ComponentAdapter::Adaptor&>(*turret);
    SceneObject::Create("Turret")->AddComponent<ComponentAdapter::Adaptor>(*bridge.Domain(), wrapper.Instance());
    Loop::Advance(0.1f);
    EXPECT_EQ(Count("component OnStarted"), 1);
    EXPECT_EQ(Count("component framed 3"), 1);
}

TEST_F(HotUpdate, InterpretedFunctionsBecomeUiCallbacks) {
    Install(kModule, Sign(kModule), keys_.publicKey);
    ASSERT_TRUE(Load());
    auto& bridge = HotFixMgr::Instance();
    // Fixes the number of registered callback shapes, so adding or dropping one has to be matched
    // here.
    EXPECT_EQ(bridge.delegateManager().Shapes().size(), 9u);
    EXPECT_TRUE(bridge.delegateManager().IsRegistered("void(CoroutineModel,object[])"));
    EXPECT_TRUE(bridge.delegateManager().IsRegistered("bool()"));

    const Ptr<Object> button = bridge.InstanceClass("Game.HotButton");
    // A reference into the button object, which therefore has to outlive the two conversions
    // below.
    const auto& instance = dynamic_cast<ScriptInstance&>(*button).object;
    const Action click =
        bridge.delegateManager().ToClickEvent(*bridge.Domain(), bridge.Domain()->FunctionField(instance, "onClick"));
    const auto drag =
        bridge.delegateManager().ToVectorEvent(*bridge.Domain(), bridge.Domain()->FunctionField(instance, "onDrag"));
    click();
    drag(Vector2(3, 4));
    // The x of the vector reaches the script as a float, hence "3.0" and not "3".
    EXPECT_EQ(Count("clicked"), 1);
    EXPECT_EQ(Count("dragged 3.0"), 1);
}

TEST_F(HotUpdate, TheDebugServiceOfADebugPackReportsAndRunsNothing) {
    GameConfigInfo config;
    // Has to be set before Load, because the start-up step is where the service comes up.
    config.packType = PackType::Debug;
    GameConfig::SetConfig(config);
    const std::string marker = (package_.Path() / "touched").string();
    // Appended to the same chunk, so the new function can be added to the module's own GM table,
    // and signed as part of the whole.
    const std::string module = kModule + "function GM.Fail() error('it broke') end\n";
    Install(module, Sign(module), keys_.publicKey);
    // The game's own port may be held by another program on a shared machine.
    HotFixMgr::Instance().SetDebugServicePort(0);
    ASSERT_TRUE(Load());
    ASSERT_NE(HotFixMgr::Instance().DebugServicePort(), 0);
    // The error reaches the caller as an exception and is also kept, since the report below has to
    // quote it.
    EXPECT_THROW(HotFixMgr::Instance().Domain()->InvokeStatic("Game.GM", "Fail"), Script::ScriptError);
    Loop::Advance(0.1f);

    const std::string report = [&] {
        TcpSocket debugger;
        debugger.Connect("127.0.0.1", HotFixMgr::Instance().DebugServicePort());
        // Sends a command on purpose: the service has to answer with its report and leave the
        // marker file uncreated.
        debugger.Send("os.execute('touch " + marker + "')\n");
        std::string answer;
        // An answer may arrive in several parts, so reading goes on until an empty part marks the
        // end of the connection.
        for (std::string part = debugger.Receive(4096); !part.empty(); part = debugger.Receive(4096))
            answer += part;
        return answer;
    }();
    EXPECT_THAT(report, testing::HasSubstr("classes: Game.GM Game.HotCtrl"));
    // The failing function is the module's last line.
    const auto failingLine = std::ranges::count(kModule, '\n') + 1;
    EXPECT_THAT(report, testing::HasSubstr("last error: HotFixProject.dll:" + std::to_string(failingLine) +
                                           ": it broke\nstack traceback:"));
    EXPECT_FALSE(Files::Exists(marker));
}

}  // namespace
}  // namespace Torvex::HotFix
