/*
 * Turns a configured rule into a live object that tests reported progress and, once the rule is
 * met, has `UnlockFunctionSystem` record the unlock. The kinds differ only in `CanUnlockFunction`;
 * creation, the check for an earlier unlock and the unlock itself are shared.
 */
#include "game/progression/unlock_function.h"

#include "engine/base/text.h"
#include "engine/core/reflection.h"
#include "framework/core/text/type_cast_ex.h"
#include "game/progression/unlock_function_system.h"
#include "game/startup/wz_type_util.h"

namespace Game {

Ptr<UnlockFunction> UnlockFunction::CreateUnlockFunction(FunctionName functionName, UnlockType unlockType,
                                                         std::string_view args) {
    // `PassLevel` gives "UnlockFunctionByPassLevel", so renaming an enum value or a kind without
    // the other breaks the lookup.
    const auto rule = WzTypeUtil::CreateInstance<UnlockFunction>("UnlockFunctionBy" + EnumName(unlockType));
    if (rule) rule->Init(functionName, unlockType, args);
    return rule;
}

void UnlockFunction::Init(FunctionName function, UnlockType type, std::string_view arguments) {
    functionName = function;
    unlockType = type;
    // Copies the text, so the rule does not depend on the caller's buffer.
    args = arguments;
}

void UnlockFunction::TryUnlockFunction(std::string_view str) {
    // Progress may be reported again and again; a rule that is already recorded stops here.
    if (UnlockFunctionSystem::Instance().IsUnlocked(unlockType, args, functionName)) return;
    if (CanUnlockFunction(str)) Unlock();
}

void UnlockFunction::Unlock() {
    UnlockFunctionSystem::Instance().UpdatePlayerUnlockFunctionData(*this);
}

struct UnlockFunctionByPassLevel final : UnlockFunction {
    // Compares text, so only a report of this very level counts, not one of a later level.
    bool CanUnlockFunction(std::string_view str) const override { return str == args; }
};

struct UnlockFunctionByCompleteGuide final : UnlockFunction {
    bool CanUnlockFunction(std::string_view str) const override { return str == args; }
};

struct UnlockFunctionByGetVipCount final : UnlockFunction {
    // Any report of this type is enough.
    bool CanUnlockFunction(std::string_view) const override { return true; }
};

struct UnlockFunctionByPlayerLevel final : UnlockFunction {
    // Compared as numbers: "10" meets a rule of "9", which a text comparison would refuse.
    bool CanUnlockFunction(std::string_view str) const override { return ToInt(str) >= ToInt(args); }
};

struct UnlockFunctionByRankUp final : UnlockFunction {
    // Without arguments, any rank-up will do.
    bool CanUnlockFunction(std::string_view str) const override { return args.empty() || ToInt(str) >= ToInt(args); }
};

// These two list ids in any form, so an id also matches as part of a longer one.

struct UnlockFunctionByGetItem final : UnlockFunction {
    // With `args` of "101,205", a report of "205" matches.
    bool CanUnlockFunction(std::string_view str) const override { return Contains(args, str); }
};

struct UnlockFunctionByCompleteTask final : UnlockFunction {
    bool CanUnlockFunction(std::string_view str) const override { return Contains(args, str); }
};

TORVEX_TYPE(UnlockFunction, Object);
TORVEX_TYPE(UnlockFunctionByPassLevel, UnlockFunction);
TORVEX_TYPE(UnlockFunctionByCompleteGuide, UnlockFunction);
TORVEX_TYPE(UnlockFunctionByGetVipCount, UnlockFunction);
TORVEX_TYPE(UnlockFunctionByPlayerLevel, UnlockFunction);
TORVEX_TYPE(UnlockFunctionByRankUp, UnlockFunction);
TORVEX_TYPE(UnlockFunctionByGetItem, UnlockFunction);
TORVEX_TYPE(UnlockFunctionByCompleteTask, UnlockFunction);

}  // namespace Game
