#pragma once

#include <string_view>

#include "engine/core/routine.h"
#include "engine/core/signal.h"
#include "engine/scene/component.h"
#include "framework/core/services/async_process.h"
#include "game/namespace.h"

namespace Game {

/// The start object of the boot scene. It brings every system up in a fixed order, behind the loading screen, and then
/// enters the lobby or, for a new player, the tutorial battle.
class GameEntry final : public Component {
public:
    /// Brings up the lobby's systems, which a new player gets on leaving each of the two tutorial levels. Each part
    /// runs once, and any other level does nothing.
    static Routine DoInitOtherSystem(int level);
    static void LoadingAnalytics(std::string_view value);
    /// Enters the game. The start sequence ends with it.
    static void StartGame();

    /// The parts of `DoInitOtherSystem` that have run.
    static inline bool isInitOtherSystem0 = false;
    static inline bool isInitOtherSystem3 = false;

    /// Whether the game's log is on from the start.
    static inline bool startsWithLog = false;
    /// Takes the place of `StartGame`, for a run that only wants the systems up.
    static inline Action insteadOfStartGame;

    /// The splash picture, which gives way to the loading screen.
    Ref<SceneObject> loadingImage;

private:
    void OnCreated() override;

    /// Brings the game up, and tells the data on trial whether the start got to its end or stopped on an error.
    Routine Run();
    Routine BringUp();
    Routine StartFramework();
    Routine StartData();
    Routine StartGameSystems();
    Routine FinishSystems();
    Ptr<AsyncProcess> DownloadSkin(Ptr<AsyncProcess> progress);

    /// Handed from step to step.
    Ptr<AsyncProcess> process_ = New<AsyncProcess>();
};

}  // namespace Game
