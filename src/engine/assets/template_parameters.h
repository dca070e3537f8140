#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace Engine {

using ParameterLookup = std::function<std::optional<std::string>(std::string_view name)>;

/// Replaces "{name}" with that parameter, and "{name * 2 + 1}" with the result of the arithmetic; "{{" and "}}" are
/// braces. Throws std::invalid_argument for an unknown name or a malformed expression.
std::string SubstituteParameters(std::string_view text, const ParameterLookup& lookUp);

}  // namespace Engine
