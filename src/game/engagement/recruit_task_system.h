#pragma once

#include "framework/core/services/singleton.h"
#include "game/namespace.h"

namespace Game {

/// A new player's tasks.
class RecruitTaskSystem final : public Singleton<RecruitTaskSystem> {
public:
    // PENDING(RecruitTaskSystem)
    Ptr<AsyncProcess> Init(Ptr<AsyncProcess> process) override {
        process->SetCompelete(true);
        return process;
    }
};

}  // namespace Game
