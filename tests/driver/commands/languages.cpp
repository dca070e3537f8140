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

/// A text with placeholders, as a pattern in which each placeholder is `value`.
std::regex PatternWith(const std::string& text, const char* value) {
    static const std::regex special(R"([.^$|()\[\]{}*+?\\])");
    static const std::regex placeholder(R"(\\\{\d+\\\})");
    const std::string escaped = std::regex_replace(text, special, R"(\$&)");
    return std::regex(std::regex_replace(escaped, placeholder, value));
}

/// The pattern that a formatted text of `text` matches.
std::regex PatternOf(const std::string& text) {
    return PatternWith(text, "(.*)");
}

/// The same as a part of a longer text: what lies between its fixed pieces is as short as it can be, and a
/// placeholder at either end takes nothing, so that the pattern never swallows the text around it.
std::regex PartPatternOf(const std::string& text) {
    static const std::regex ends(R"(^(\{\d+\})+|(\{\d+\})+$)");
    return PatternWith(std::regex_replace(text, ends, ""), "(.*?)");
}

bool HasLetters(std::string_view text);

/// A text with more to it than its placeholders, which would match anything.
bool IsPattern(const std::string& text) {
    static const std::regex placeholder(R"(\{\d+\})");
    return Contains(text, "{") && HasLetters(std::regex_replace(text, placeholder, ""));
}

/// Whether a character is a symbol or a mark of punctuation past Latin-1: the general punctuation, number forms,
/// arrows, mathematical and technical signs, shapes, dingbats and the CJK punctuation and full-width marks.
bool IsSymbol(char32_t c) {
    return c == U'×' || c == U'÷' || (c >= 0x2000 && c <= 0x2BFF) || (c >= 0x3000 && c <= 0x303F) ||
           (c >= 0xFF01 && c <= 0xFF0F) || (c >= 0xFF1A && c <= 0xFF20);
}

bool HasLetters(std::string_view text) {
    return std::ranges::any_of(DecodeUtf8(text), [](char32_t c) {
        return (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z') || (c >= 0xC0 && !IsSymbol(c));
    });
}

/// The texts of one language, and those of the others where they differ from it.
struct Texts {
    std::vector<std::string> current;  // longest first
    std::vector<std::regex> currentPatterns;
    std::vector<std::regex> currentParts;        // the same, to take out of a composed text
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
            if (IsPattern(own)) {
                texts.currentPatterns.push_back(PatternOf(own));
                texts.currentParts.push_back(PartPatternOf(own));
            }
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

/// Whether a text is composed of the language's texts, formatted ones, numbers and listed names. The plain texts and
/// the formatted ones are taken out in both orders, as one may hold a piece of the other ("{0} days", "Holidays").
bool IsComposed(const std::string& text, const Texts& texts, const std::vector<std::string>& listed) {
    const auto takeOutPlain = [&](std::string rest) {
        for (const std::string& own : texts.current) {
            if (HasLetters(own)) rest = Replace(rest, own, " ");
        }
        for (const std::string& name : listed) {
            if (!name.ends_with('*')) rest = Replace(rest, name, " ");
        }
        return rest;
    };
    const auto takeOutFormatted = [&](std::string rest) {
        for (const std::regex& part : texts.currentParts)
            rest = std::regex_replace(rest, part, " ");
        return rest;
    };
    return !HasLetters(takeOutFormatted(takeOutPlain(text))) || !HasLetters(takeOutPlain(takeOutFormatted(text)));
}

std::string Untranslated(const std::string& shown, const Texts& texts, const std::vector<std::string>& listed) {
    const std::string text(Trim(shown));
    if (!HasLetters(text) || IsListed(text, listed)) return {};
    if (std::ranges::any_of(texts.currentPatterns, [&](const auto& p) { return std::regex_match(text, p); })) return {};
    if (IsComposed(text, texts, listed)) return {};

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
