#pragma once

#include "framework/core/services/singleton.h"
#include "game/namespace.h"

namespace Game {

/// The sign-in activity.
class SignForActivitySystem final : public Singleton<SignForActivitySystem> {
public:
    // PENDING(SignForActivitySystem)
    Ptr<AsyncProcess> Init(Ptr<AsyncProcess> process) override {
        process->SetCompelete(true);
        return process;
    }
};

}  // namespace Game
