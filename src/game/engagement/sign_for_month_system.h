#pragma once

#include "framework/core/services/singleton.h"
#include "game/namespace.h"

namespace Game {

/// The monthly sign-in.
class SignForMonthSystem final : public Singleton<SignForMonthSystem> {
public:
    // PENDING(SignForMonthSystem)
    Ptr<AsyncProcess> Init(Ptr<AsyncProcess> process) override {
        process->SetCompelete(true);
        return process;
    }
};

}  // namespace Game
