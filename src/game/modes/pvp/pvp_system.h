#pragma once

#include "framework/core/services/singleton.h"
#include "game/namespace.h"

namespace Game {

/// The player's PVP season and matches.
class PVPSystem final : public Singleton<PVPSystem> {
public:
    // PENDING(PVPSystem)
    Ptr<AsyncProcess> Init(Ptr<AsyncProcess> process) override {
        process->SetCompelete(true);
        return process;
    }

    void AddCup(int count) {}    // PENDING(PVPSystem)
    void AddPoint(int count) {}  // PENDING(PVPSystem)
};

}  // namespace Game
