#pragma once

#include <string>
#include <string_view>

#include "engine/core/object.h"
#include "game/data/enums/player_enums.h"

namespace Game {

/// A live unlock rule. Each `UnlockType` has a kind, named "UnlockFunctionBy" and the type.
class UnlockFunction : public Object {
public:
    /// Null, after an error, for a type without a kind.
    static Ptr<UnlockFunction> CreateUnlockFunction(FunctionName functionName, UnlockType unlockType,
                                                    std::string_view args);

    void Init(FunctionName function, UnlockType type, std::string_view arguments);
    void TryUnlockFunction(std::string_view str);
    void Unlock();
    /// Whether the reported progress meets the rule.
    virtual bool CanUnlockFunction(std::string_view str) const = 0;

    FunctionName functionName = FunctionName::DealShop;
    UnlockType unlockType = UnlockType::PassLevel;
    std::string args;
};

}  // namespace Game
