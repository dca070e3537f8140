#pragma once

#include <optional>
#include <string>

#include "engine/core/routine.h"
#include "framework/core/services/singleton.h"
#include "framework/resources/loading/game_version.h"
#include "game/namespace.h"

namespace Game {

/// Asks the version server what is current, and fetches newer configuration databases.
class GameVersionSystem final : public Singleton<GameVersionSystem> {
public:
    /// Always completes. When anything goes wrong, the game runs on the data it has.
    Ptr<AsyncProcess> Init(Ptr<AsyncProcess> process) override;
    /// Holds the start behind an announcement when the app must be updated.
    Ptr<AsyncProcess> InitFinally(Ptr<AsyncProcess> process) override;

    /// Also true when the server has not said.
    bool IsLatestVersion() const;

    /// Before the databases are opened: when the data that an earlier start fetched has not yet brought a start to its
    /// end, and a start on it failed or two in a row never ended, the package's databases and data version come back,
    /// and that data version is never fetched again. Otherwise this start counts as one more on it.
    void ForgoUnprovenData();
    /// A start that stops on an error: data on trial is given up at the next start.
    void MarkFailedStart();
    /// Once a start has come to its end, the data that it runs on has proven itself.
    void ConfirmData();

    GameVersion localVersion;
    /// None when the request failed.
    std::optional<GameVersion> serviceVersion;
    /// The configuration databases were replaced during this start.
    bool isDataHotupdate = false;

private:
    Routine CheckVersion(Ptr<AsyncProcess> process);
    Routine StartUpdateDB();
    bool HasNewerData() const;
    std::string DownloadUrl(const std::string& dbName) const;
    void AdoptDownloads();
    /// `cause` says why, for the log.
    void ForgoDataOnTrial(const std::string& onTrial, const std::string& cause);
    /// In the local version file and the configuration.
    void StoreDataVersion(const std::string& dataVersion);
};

}  // namespace Game
