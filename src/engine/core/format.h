#pragma once

#include <string>
#include <string_view>

#include "engine/core/value.h"

namespace Engine {

/// Fills "{0}", "{1:00}" or "{2:F1}" with the arguments' text forms; "{{" and "}}" are braces. A specifier is that
/// of `FormatNumber` or `DateTime::ToString`. A placeholder that has no argument stays as it is.
std::string FormatArgs(std::string_view pattern, const Args& arguments);

template <class... Arguments>
std::string Format(std::string_view pattern, const Arguments&... arguments) {
    Args list;
    list.reserve(sizeof...(arguments));
    (list.push_back(Value(arguments)), ...);
    return FormatArgs(pattern, list);
}

}  // namespace Engine
