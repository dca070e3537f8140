#include "app/application.h"

#include <chrono>
#include <csignal>
#include <cstdint>
#include <thread>

#include "app/server_choice.h"
#include "devtools/dev_mode.h"
#include "engine/assets/asset_groups.h"
#include "engine/assets/assets.h"
#include "engine/assets/scene_loader.h"
#include "engine/audio/audio_device.h"
#include "engine/base/log.h"
#include "engine/core/clock.h"
#include "engine/core/loop.h"
#include "engine/host/frame_pacer.h"
#include "engine/host/host.h"
#include "engine/host/window.h"
#include "engine/io/file_lock.h"
#include "engine/io/json_binding.h"
#include "engine/io/paths.h"
#include "engine/render/graphics.h"
#include "framework/core/log/game_log.h"
#include "game/startup/game_entry.h"

namespace App {
namespace {

using namespace Engine;

constexpr std::string_view kBootScene = "Boot.xml";

/// A second signal ends the process at once, in case the first finds it stuck.
void QuitOnSignals() {
    struct sigaction action = {};
    action.sa_handler = [](int) { Loop::RequestQuit(); };
    action.sa_flags = static_cast<int>(SA_RESETHAND | SA_RESTART);
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
}

/// `firstFrame` is the number of the frame before the run's first.
bool IsOver(const Options& options, uint64_t firstFrame) {
    return Loop::IsQuitRequested() ||
           (options.frames && std::cmp_greater_equal(Clock::FrameCount() - firstFrame, *options.frames));
}

void PassOnEvents(Window& window) {
    for (WindowEvent& event : window.PollEvents()) {
        if (event.kind == WindowEvent::Kind::Close) Loop::RequestQuit();
        if (event.kind == WindowEvent::Kind::FocusGained) Loop::SetFocus(true);
        if (event.kind == WindowEvent::Kind::FocusLost) Loop::SetFocus(false);
        WindowEvents::Post(std::move(event));
    }
    Loop::SetPaused(window.IsMinimized());
}

/// Draws the frames that the pacer allows, at the rate that what they show needs, and none that would look as the last
/// did.
void RunInRealTime(Window& window, const Options& options, uint64_t firstFrame) {
    FramePacer pacer(std::chrono::steady_clock::now());
    FrameChange lastChange = FrameChange::Canvas;
    while (!IsOver(options, firstFrame)) {
        std::this_thread::sleep_until(pacer.NextStepTime());
        PassOnEvents(window);
        for (int steps = pacer.TakeDueSteps(std::chrono::steady_clock::now());
             steps > 0 && !IsOver(options, firstFrame); --steps) {
            Loop::Step();
        }
        if (window.IsMinimized() || !pacer.TakeDraw(Graphics::FrameRateFor(lastChange))) continue;
        RunGuarded(nullptr, [&] { lastChange = Graphics::PrepareFrame(); });
        const bool isExposed = window.TakeExposed();
        if (lastChange == FrameChange::None) {
            Graphics::KeepFrame();
            if (!isExposed) continue;
        } else {
            RunGuarded(nullptr, Graphics::DrawFrame);
        }
        Graphics::CopyFrameToWindow();
        window.SwapBuffers();
    }
}

/// Shuts the game down in good order, so that the save is written however the run ends.
struct QuitOnExit {
    ~QuitOnExit() {
        Loop::Quit();
        AudioDevice::Close();
    }
};

void OpenAssetGroups() {
    const std::filesystem::path catalogue = Paths::PackageDir() / "groups.json";
    if (!std::filesystem::exists(catalogue)) return;

    AssetGroups::Open(FromJson<GroupCatalogue>(Json::Load(catalogue)), Paths::DataDir() / "AssetCache");
}

/// A second copy of the game on the same data would write the same save and run a second server on its database. The
/// lock is on the folder itself, so that no file deleted or replaced in it lets a second copy in, and it lasts as long
/// as the process. The built-in server locks its own folder inside, which is another folder.
void HoldDataFolder() {
    static std::unique_ptr<FileLock> lock;
    static std::filesystem::path heldFolder;
    if (lock && heldFolder == Paths::DataDir()) return;

    lock = FileLock::TryTakeFolder(Paths::DataDir());
    heldFolder = Paths::DataDir();
    if (!lock) {
        throw std::runtime_error("Torvex is already running on the data folder " + heldFolder.string() +
                                 ". Close that copy first, or give this one another folder with --data-dir.");
    }
}

}  // namespace

void Start(const Options& options) {
    if (!options.dataDir.empty()) Paths::SetDataDir(options.dataDir);
    HoldDataFolder();
    Loop::SetHeadless(options.headless);
    Game::GameEntry::startsWithLog = options.log;
    // A test scene starts without the start sequence, which would otherwise switch the log.
    if (options.log) Torvex::GameLog::SetEnable(true);
    if (options.startOnly) Game::GameEntry::insteadOfStartGame = Loop::RequestQuit;
    if (!options.headless) Host::DetectFacts();

    const std::filesystem::path assets = Paths::PackageDir() / "assets";
    if (std::filesystem::is_directory(assets)) Assets::Mount(assets);
    OpenAssetGroups();
    ConnectToServer(options);
    if (options.dev) Game::Devtools::EnableDevMode();
    Game::Devtools::SetOwnDataFolder(!options.dataDir.empty());
    if (!options.scene.empty()) {
        // A test scene may wipe data or drive the game by hand: only a developer starts one.
        std::optional<AssetFile> file = Assets::Locate(options.scene);
        if (!file) file = Assets::Locate(options.scene + ".xml");
        if (file && file->address.starts_with("devtools/") && !options.dev) {
            throw std::runtime_error("The scene " + options.scene + " is a test scene: start it with --dev.");
        }
        // A test scene reports through the game's log, which the game's start would otherwise switch on.
        Torvex::GameLog::SetEnable(options.log);
        if (!Scene::Load(options.scene)) throw std::runtime_error("The scene " + options.scene + " cannot be loaded.");
    } else if (Assets::Locate(kBootScene) && !Scene::Load(kBootScene)) {
        throw std::runtime_error("The game's files are damaged: the boot scene cannot be loaded.");
    }
}

void Run(const Options& options) {
    QuitOnSignals();
    // Before the window, so that a second copy shows none.
    if (!options.dataDir.empty()) Paths::SetDataDir(options.dataDir);
    HoldDataFolder();
    std::optional<Window> window;
    if (!options.headless) window.emplace("Torvex");

    const QuitOnExit quitOnExit;
    if (window && !AudioDevice::Open()) Log::Warning("there is no sound device; playing in silence");
    Start(options);
    const uint64_t firstFrame = Clock::FrameCount();
    if (window) return RunInRealTime(*window, options, firstFrame);
    while (!IsOver(options, firstFrame)) {
        Loop::Step();
    }
}

}  // namespace App
