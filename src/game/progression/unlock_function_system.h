#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/signal.h"
#include "framework/core/services/singleton.h"
#include "game/data/enums/player_enums.h"

namespace Game {

class UnlockFunction;

/// One rule of "UnlockFunctionConfig.json".
struct UnlockFunctionConfig {
    FunctionName functionName = FunctionName::DealShop;
    UnlockType unlockType = UnlockType::PassLevel;
    std::string args;
    /// Its place in the queue of unlock animations.
    int index = 0;
    bool isNeedPlayAni = false;
};

/// Opens the lobby's functions for good as the player progresses. A function without a rule stays locked.
class UnlockFunctionSystem final : public Singleton<UnlockFunctionSystem> {
public:
    Ptr<AsyncProcess> Init(Ptr<AsyncProcess> process) override;

    /// Reports progress, as a number in decimal: a level passed, the new player level, and so on.
    void TryUnlockFunction(UnlockType unlockType, std::string_view str);
    /// What menus ask.
    bool IsUnlockFunction(FunctionName functionName) const;
    /// Whether the function was unlocked by exactly that rule.
    bool IsUnlocked(UnlockType unlockType, std::string_view args, FunctionName functionName) const;
    /// The function's first rule, or null.
    const UnlockFunctionConfig* GetUnlockFunctionConfigData(FunctionName functionName) const;

    /// The functions whose animation waits. The one to show first is at the end.
    std::vector<FunctionName> GetNeedPlayAniFunctionNames() const;
    bool IsPlayAni(FunctionName functionName) const;
    void UpdateDataOnPlayAni(FunctionName functionName);

    void QuickUnlockForGM();
    /// For `UnlockFunction::Unlock` alone.
    void UpdatePlayerUnlockFunctionData(const UnlockFunction& unlockFunction);

    Signal<FunctionName> onFuncItemUnlock;

private:
    bool IsUnlocked(const UnlockFunctionConfig& rule) const;
    void CheckPlayerData();
    void InitUnlockFunctionkList();
    void SetAllFunctionUnlocked();
    void SetFunctionUnlocked();

    std::vector<UnlockFunctionConfig> configList_;
    std::vector<Ptr<UnlockFunction>> unlockFunctionkList_;
};

}  // namespace Game
