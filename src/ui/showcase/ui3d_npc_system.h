#pragma once

#include "framework/core/services/singleton.h"
#include "game/namespace.h"

namespace Game {

/// Shows the merchant in the menus.
class UI3DNpcSystem final : public Singleton<UI3DNpcSystem> {
public:
    // PENDING(UI3DNpcSystem)
    Ptr<AsyncProcess> Init(Ptr<AsyncProcess> process) override {
        process->SetCompelete(true);
        return process;
    }
};

}  // namespace Game
