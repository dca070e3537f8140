#include <fmt/core.h>

#include <algorithm>
#include <regex>

#include "driver/command.h"
#include "engine/base/text.h"
#include "engine/io/files.h"
#include "engine/io/json.h"
#include "framework/resources/file_path_util.h"
#include "framework/resources/loading/res_kit_const.h"
#include "framework/ui/localization/localization_mgr.h"
#include "support/player.h"

namespace Driver {
namespace {

using namespace Engine;
using namespace Testing;
using Torvex::LanguageType;

/// A text with placeholders, as a pattern that a formatted text of it matches.
std::regex PatternOf(const std::string& text) {
    static const std::regex special(R"([.^$|()\[\]{}*+?\\])");
    static const std::regex placeholder(R"(\\\{\d+\\\})");
    const std::string escaped = std::regex_replace(text, special, R"(\$&)");
    return std::regex(std::regex_replace(escaped, placeholder, "(.*)"));
}

bool HasLetters(std::string_view text);

/// A text with more to it than its placeholders, which would match anything.
bool IsPattern(const std::string& text) {
    static const std::regex placeholder(R"(\{\d+\})");
    return Contains(text, "{") && HasLetters(std::regex_replace(text, placeholder, ""));
}

bool HasLetters(std::string_view text) {
    return std::ranges::any_of(DecodeUtf8(text), [](char32_t c) {
        return (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z') ||
               (c >= 0xC0 && c != U'×' && c != U'—' && c != U'…' && c != U'½' && c != U'№');
    });
}

/// The texts of one language, and those of the others where they differ from it.
struct Texts {
    std::vector<std::string> current;  // longest first
    std::vector<std::regex> currentPatterns;
    std::map<std::string, std::string> foreign;  // text -> "Language 'key'"
    std::vector<std::pair<std::regex, std::string>> foreignPatterns;
};

Texts ReadTexts(LanguageType language) {
    const std::string name = EnumName(language);
    const Json table =
        Json::Load(Torvex::FilePathUtil::PersistentDataPath4Res() + Torvex::ResKitConst::LocalizationJson);
    Texts texts;
    for (const auto& [key, languages] : table.Members()) {
        const std::string own = languages.Contains(name) ? languages[name].AsString() : "";
        if (!own.empty()) {
            texts.current.push_back(own);
            if (IsPattern(own)) texts.currentPatterns.push_back(PatternOf(own));
        }
        for (const auto& [other, text] : languages.Members()) {
            const std::string& shown = text.AsString();
            if (other == name || shown == own || !HasLetters(shown)) continue;
            const std::string source = fmt::format("the {} text of '{}'", other, key);
            texts.foreign.emplace(shown, source);
            if (IsPattern(shown)) texts.foreignPatterns.emplace_back(PatternOf(shown), source);
        }
    }
    std::ranges::sort(texts.current, [](const auto& a, const auto& b) { return a.size() > b.size(); });
    return texts;
}

/// Why a visible text is not in the current language, or empty when it is: its own text, a formatted one, a number
/// or a composition of those, or one of the listed texts (names). A listed text that ends in "*" stands for all that
/// begin so.
bool IsListed(const std::string& text, const std::vector<std::string>& listed) {
    return std::ranges::any_of(listed, [&](const std::string& name) {
        return name.ends_with('*') ? text.starts_with(name.substr(0, name.size() - 1)) : text == name;
    });
}

std::string Untranslated(const std::string& shown, const Texts& texts, const std::vector<std::string>& listed) {
    const std::string text(Trim(shown));
    if (!HasLetters(text) || IsListed(text, listed)) return {};
    if (std::ranges::any_of(texts.currentPatterns, [&](const auto& p) { return std::regex_match(text, p); })) return {};
    std::string rest = text;
    for (const std::string& own : texts.current) {
        if (HasLetters(own)) rest = Replace(rest, own, " ");
    }
    if (!HasLetters(rest)) return {};

    if (const auto found = texts.foreign.find(text); found != texts.foreign.end()) {
        return fmt::format("\"{}\" is {}", text, found->second);
    }
    for (const auto& [pattern, source] : texts.foreignPatterns) {
        if (std::regex_match(text, pattern)) return fmt::format("\"{}\" is {}", text, source);
    }
    return fmt::format("\"{}\" is no text of the language, no number and not listed", text);
}

const Command kExpectTranslated("expect-translated [TEXT]", [](const Arguments& given) {
    std::vector<std::string> listed;
    if (!given.words.empty()) {
        for (const std::string& name : Split(given[0], '|'))
            listed.emplace_back(Trim(name));
    }
    const Texts texts = ReadTexts(Torvex::LocalizationMgr::currentLanguage());
    std::vector<std::string> problems;
    for (const std::string& shown : VisibleTexts()) {
        if (std::string problem = Untranslated(shown, texts, listed); !problem.empty()) {
            problems.push_back(std::move(problem));
        }
    }
    if (problems.empty()) return;
    throw PlayError(
        fmt::format("in {}: {}", EnumName(Torvex::LocalizationMgr::currentLanguage()), Join(problems, "; ")));
});

}  // namespace
}  // namespace Driver
