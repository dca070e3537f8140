#pragma once

#include "framework/core/services/singleton.h"
#include "game/namespace.h"

namespace Game {

/// The hints shown in battle.
class BattleGuideSystem final : public Singleton<BattleGuideSystem> {
public:
    // PENDING(BattleGuideSystem)
    Ptr<AsyncProcess> Init(Ptr<AsyncProcess> process) override {
        process->SetCompelete(true);
        return process;
    }
};

}  // namespace Game
