#pragma once

#include <string>

#include "engine/scene/component.h"
#include "game/data/enums/player_enums.h"

namespace Game {

/// Shows a function's button once it is unlocked, or a lock until then. It changes with the unlock animation.
class UnlockFunctionItem final : public Component {
public:
    void Init();
    void Unlock(FunctionName name);

    /// These two repeat the function's rule.
    UnlockType unlockType = UnlockType::PassLevel;
    std::string args;
    FunctionName functionName = FunctionName::DealShop;
    /// Shown while the function is locked.
    bool isDefaultShow = false;

protected:
    void OnCreated() override;
};

}  // namespace Game
