#pragma once

#include <string>

#include "engine/core/routine.h"
#include "engine/core/signal.h"
#include "framework/core/services/singleton.h"
#include "game/namespace.h"

namespace Game {

/// Copies the configuration files from the package into the player's data, where the game reads them. After an install
/// over another version it copies the configuration databases too.
class APPStarter final : public Singleton<APPStarter> {
public:
    /// When a file cannot be copied or read, `onFailed` is raised and the process stays pending.
    Ptr<AsyncProcess> Init(Ptr<AsyncProcess> process) override;

    /// Says which file and why.
    Signal<const std::string&> onFailed;

private:
    Routine WaitInit(Ptr<AsyncProcess> process);
};

}  // namespace Game
