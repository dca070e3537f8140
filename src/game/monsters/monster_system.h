#pragma once

#include "framework/core/services/singleton.h"
#include "game/namespace.h"

namespace Game {

/// The monsters' rows.
class MonsterSystem final : public Singleton<MonsterSystem> {
public:
    // PENDING(MonsterSystem)
    Ptr<AsyncProcess> Init(Ptr<AsyncProcess> process) override {
        process->SetCompelete(true);
        return process;
    }
};

}  // namespace Game
