#pragma once

#include <string>
#include <string_view>

#include "engine/core/format.h"
#include "framework/namespace.h"

namespace Torvex {

enum class LanguageType;

/// How screens fetch their texts.
namespace StringEx {

std::string ToLocalizationText(std::string_view id);
std::string ToLocalizationTextByLanguage(std::string_view id, LanguageType languageType);

/// Uses the text as a format; specifiers such as "{0:F1}" are honoured.
template <class... Arguments>
std::string ToLocalizationTextFormat(std::string_view id, const Arguments&... args) {
    return Format(ToLocalizationText(id), args...);
}

}  // namespace StringEx

// These are used so often that they need no prefix.
using StringEx::ToLocalizationText;
using StringEx::ToLocalizationTextFormat;

}  // namespace Torvex
