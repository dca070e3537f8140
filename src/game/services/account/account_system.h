#pragma once

#include "framework/core/services/singleton.h"
#include "game/namespace.h"

namespace Game {

/// Logs the player in, and keeps the cloud save.
class AccountSystem final : public Singleton<AccountSystem> {
public:
    // PENDING(AccountSystem)
    Ptr<AsyncProcess> Init(Ptr<AsyncProcess> process) override {
        process->SetCompelete(true);
        return process;
    }

    void TryUpdateAccountVersion() {}  // PENDING(AccountSystem)
};

}  // namespace Game
