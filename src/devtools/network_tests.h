#pragma once

#include "engine/core/routine.h"
#include "engine/scene/component.h"
#include "game/namespace.h"

namespace Engine {
class Image;
}

namespace Torvex {
class ResDownLoader;
}

namespace Game::Devtools {

/// Tries the TCP client against a responder on the loopback address, port 8088: it logs the connection and each
/// answer to entering the game. It sends nothing itself.
class NetKitTest final : public Component {
private:
    void OnStarted() override;
    void OnFrame() override;
    void OnDestroyed() override;
};

/// Tries the database kit's import: A loads the JSON file that the configuration names into the player's database,
/// whose tables it drops first. It wipes the player's data, so it runs only on a data folder given for the run.
class SQLiteTest final : public Component {
private:
    void OnStarted() override;
    void OnFrame() override;
    Routine StartUp();
    void ImportJson();

    bool isReady_ = false;
};

/// Tries the label downloads on the label "Chapter2": A checks and downloads it, B clears its cache, C stops the
/// download that A started.
class DownloadKitTest final : public Component {
public:
    Ptr<ResDownLoader> downloader;

    /// Nothing calls it.
    void OnDownLoadComplete();

private:
    void OnStarted() override;
    void OnFrame() override;
    Routine StartUp();
    void StartCheck();

    bool isReady_ = false;
};

/// Loads the small test scene in place of the open ones, and says in the console log whether it could.
class AssetLoadTest final : public Component {
private:
    void OnStarted() override;
};

/// Starts the resource manager's chain. Its keys are read and do nothing.
class ResKitTest final : public Component {
public:
    Ref<Image> a;
    Ref<Image> b;

private:
    void OnStarted() override;
    void OnFrame() override;
    Routine StartUp();
};

/// Starts the network clock, which logs what it hears.
class NetTimeTest final : public Component {
private:
    void OnStarted() override;
};

}  // namespace Game::Devtools
