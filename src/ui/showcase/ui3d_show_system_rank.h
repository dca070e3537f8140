#pragma once

#include "framework/core/services/singleton.h"
#include "game/namespace.h"

namespace Game {

/// Shows a ranked player's role.
class UI3DShowSystem_Rank final : public Singleton<UI3DShowSystem_Rank> {
public:
    // PENDING(UI3DShowSystem_Rank)
    Ptr<AsyncProcess> Init(Ptr<AsyncProcess> process) override {
        process->SetCompelete(true);
        return process;
    }
};

}  // namespace Game
