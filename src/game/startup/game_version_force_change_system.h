#pragma once

#include <array>

#include "engine/core/routine.h"
#include "framework/core/services/singleton.h"
#include "framework/resources/loading/game_version.h"
#include "game/namespace.h"

namespace Game {

/// One-off repairs of the save, keyed by the exact app version of the local "GameVersion.json". A finished repair sets
/// `isForceModify` there, so that it never runs again for that install.
class GameVersionForceChangeSystem final : public Singleton<GameVersionForceChangeSystem> {
public:
    /// The levels and guides that a stranded player keeps, and the main-story levels withdrawn in 1.2.8.
    static constexpr std::array<int, 3> lineLevels{110100, 110101, 110102};
    static constexpr std::array<int, 7> lineGuides{101, 102, 201, 401, 402, 403, 1901};
    static constexpr std::array<int, 6> delLevels{110108, 110109, 110110, 110111, 110112, 110113};

    /// Moves a 1.2.0 save from the persistent root into its folder. It runs before the save is opened, since opening
    /// it would make a new, empty save at the target first.
    void MoveOldSave();
    /// The early repairs, right after the databases are open.
    Ptr<AsyncProcess> Init(Ptr<AsyncProcess> process) override;
    /// The late repairs, once every game system is up.
    Ptr<AsyncProcess> InitFinally(Ptr<AsyncProcess> process) override;
    /// Marks this version's repair done.
    void UpdateFile();

    GameVersion localVersion;

    Routine InitProcess1_2_0(Ptr<AsyncProcess> process);
    Routine InitFinallyProcess1_2_0(Ptr<AsyncProcess> process);
    Routine InitFinallyProcess1_2_1(Ptr<AsyncProcess> process);
    Routine InitFinallyProcess1_2_6(Ptr<AsyncProcess> process);
    Routine InitFinallyProcess1_2_8(Ptr<AsyncProcess> process);
    Routine InitFinallyProcess1_4_0(Ptr<AsyncProcess> process);

private:
    /// An unreadable record reads as one that needs nothing.
    void ReadLocalVersion();
    bool Pending(const char* version) const { return localVersion.version == version && !localVersion.isForceModify; }
    void Start(Routine routine);
};

}  // namespace Game
