#pragma once

#include <string>
#include <string_view>

#include "engine/core/enumeration.h"
#include "framework/namespace.h"

namespace Torvex {

/// The names are the language keys of Localization.json.
TORVEX_ENUM(LanguageType, English = 0, ChineseSimplified = 1, Russian = 2, Spanish = 3, ChineseTraditional = 4);

namespace LocalizationMgr {

// PENDING(LocalizationMgr)
inline std::string GetText(std::string_view id) {
    return std::string(id);
}

// PENDING(LocalizationMgr)
inline std::string GetTextByLanguage(LanguageType languageType, std::string_view id) {
    return std::string(id);
}

}  // namespace LocalizationMgr
}  // namespace Torvex
