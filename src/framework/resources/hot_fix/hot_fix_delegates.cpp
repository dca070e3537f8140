#include "framework/resources/hot_fix/hot_fix_delegates.h"

#include <algorithm>

namespace Torvex::HotFix {

bool DelegateManager::IsRegistered(std::string_view shape) const {
    return std::ranges::find(shapes_, shape) != shapes_.end();
}

Action DelegateManager::ToClickEvent(Script::Interpreter& domain, const Script::ScriptObject& function) const {
    if (!hasClickConvertor_ || !function) return nullptr;
    return Unowned([&domain, function] { domain.CallFunction(function); });
}

Callback<void(Vector2)> DelegateManager::ToVectorEvent(Script::Interpreter& domain,
                                                       const Script::ScriptObject& function) const {
    if (!hasVectorConvertor_ || !function) return nullptr;
    return Unowned([&domain, function](Vector2 vector) { domain.CallFunction(function, {Value(vector)}); });
}

}  // namespace Torvex::HotFix
