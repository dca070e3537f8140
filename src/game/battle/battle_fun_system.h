/*
 * Registers as a singleton service with nothing to load: Init marks the process it is given as
 * complete and returns that same object.
 */
#pragma once

#include "framework/core/services/singleton.h"
#include "game/data/enums/level_enums.h"
#include "game/namespace.h"

namespace Game {

/// The day's battle theme.
class BattleFunSystem final : public Singleton<BattleFunSystem> {
public:
    // PENDING(BattleFunSystem)
    Ptr<AsyncProcess> Init(Ptr<AsyncProcess> process) override {
        process->SetCompelete(true);
        return process;
    }

    void MustGet(BattleFunType type) {}  // PENDING(BattleFunSystem)
};

}  // namespace Game
