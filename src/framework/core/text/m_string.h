#pragma once

#include <string>
#include <string_view>

#include "engine/core/value.h"
#include "framework/namespace.h"

/// Builds the game's texts from the text forms of up to nine values.
namespace Torvex::MString {

inline constexpr std::size_t kMaxArguments = 9;

/// These give the empty text for a number of arguments that the typed forms refuse to compile.
std::string ConcatFormatArgs(std::string_view format, const Args& args);
std::string ConcatArgs(const Args& args);

/// Fills "{0}" to "{8}". A specifier, as in "{0:F2}", changes nothing; `Format` is what honours it.
template <class... Arguments>
    requires(sizeof...(Arguments) >= 1 && sizeof...(Arguments) <= kMaxArguments)
std::string ConcatFormat(std::string_view format, const Arguments&... args) {
    return ConcatFormatArgs(format, {Value(args)...});
}

template <class... Arguments>
    requires(sizeof...(Arguments) >= 2 && sizeof...(Arguments) <= kMaxArguments)
std::string Concat(const Arguments&... args) {
    return ConcatArgs({Value(args)...});
}

}  // namespace Torvex::MString
