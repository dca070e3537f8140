#pragma once

#include <string>
#include <string_view>

#include "framework/core/types/type_util.h"
#include "game/namespace.h"

/// Makes an object of the game's class that data names.
namespace Game::WzTypeUtil {

inline constexpr std::string_view kAssembly = "Game";

inline std::string FullName(std::string_view className) {
    return "Game." + std::string(className);
}

/// Null, after an error line, when there is no such class.
template <class T>
Ptr<T> CreateInstance(std::string_view className) {
    return TypeUtil::CreateInstance<T>(kAssembly, FullName(className));
}

/// Throws when there is no such class.
template <class T>
Ptr<T> CreateInstance(std::string_view className, const Args& args) {
    return TypeUtil::CreateInstance<T>(kAssembly, FullName(className), args);
}

}  // namespace Game::WzTypeUtil
