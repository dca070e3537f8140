/*
 * Looks up a text by its id, in the default way or for a given language, and passes the id through
 * `CheckedId` first.
 */
#include "framework/core/text/localized_text.h"

#include "framework/core/log/game_log.h"
#include "framework/ui/localization/localization_mgr.h"

namespace Torvex {
namespace {

// An empty id is logged but not held back: the lookup still runs and decides the result.
std::string_view CheckedId(std::string_view id) {
    if (id.empty()) GameLog::LogError("多语言id为null");
    return id;
}

}  // namespace

std::string StringEx::ToLocalizationText(std::string_view id) {
    return LocalizationMgr::GetText(CheckedId(id));
}

std::string StringEx::ToLocalizationTextByLanguage(std::string_view id, LanguageType languageType) {
    return LocalizationMgr::GetTextByLanguage(languageType, CheckedId(id));
}

}  // namespace Torvex
