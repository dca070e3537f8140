/*
 * Merges the text files of several languages into one JSON table, with the key outside and the
 * language inside, and checks each translation against English. All JSON files are read first,
 * into one map per language; the list of exempt keys and the table come after, since both look
 * keys up in the finished English map. Mistakes in the content are added to the shared `problems`
 * and the work goes on, so one run can report many.
 */
#include "pack/texts.h"

#include <fmt/core.h>

#include <algorithm>
#include <map>
#include <regex>
#include <set>

#include "engine/base/text.h"
#include "engine/io/files.h"
#include "framework/ui/localization/localization_mgr.h"

namespace Pack {
namespace {

using Torvex::LanguageType;

/// English comes first, since it defines the keys.
constexpr std::pair<std::string_view, LanguageType> kLanguageFolders[] = {
    {"texts/en/", LanguageType::English},
    {"texts/zh-Hans/", LanguageType::ChineseSimplified},
    {"texts/ru/", LanguageType::Russian},
    {"texts/es/", LanguageType::Spanish},
    {"texts/zh-Hant/", LanguageType::ChineseTraditional},
};

/// Keys whose text may rightly be the English one in any language: language names, units, numbers, shared names.
constexpr std::string_view kSameInAll = "texts/same_in_all.txt";

// Remembers where a text came from, so that later checks can point at it. `file` also tells where
// a missing translation belongs: a key from "texts/en/lobby.json" is reported as absent from
// "texts/ru/lobby.json".
struct Entry {
    std::string text;
    std::string location;
    /// Below the language's folder, as "lobby.json".
    std::string file;
};

using Entries = std::map<std::string, Entry>;

void AddTexts(const SourceFile& file, std::string_view folder, UniqueNames& keys, Entries& entries,
              Problems& problems) {
    const Json texts = Json::Parse(Files::ReadText(file.path), file.name);
    for (const auto& [key, text] : texts.Members()) {
        const std::string location = file.Location(text.Line());
        // A key that is already claimed is skipped, so the first text stays.
        if (!keys.Claim(key, location)) continue;
        // A key rejected here gets no entry, so later checks treat it as missing in this language.
        if (!text.IsString()) {
            problems.Add(location, fmt::format("'{}' is no text", key));
            continue;
        }
        // `folder` must be a prefix of the name: "texts/en/lobby.json" without its first 9
        // characters is "lobby.json".
        entries[key] = {text.AsString(), location, file.name.substr(folder.size())};
    }
}

/// The placeholders ("{0}") and markup tags ("<color=red>") of a text, sorted, so that their order may differ.
std::vector<std::string> TagsOf(const std::string& text) {
    // Only digits count between braces, so "{name}" is not compared.
    static const std::regex tag(R"(\{\d+\}|<[^<>]*>)");
    std::vector<std::string> tags;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), tag); it != std::sregex_iterator(); ++it) {
        tags.push_back(it->str());
    }
    // Repeats are kept, so the number of uses must match too. "<b>{0}</b>" gives "</b>", "<b>",
    // "{0}".
    std::ranges::sort(tags);
    return tags;
}

std::string Joined(const std::vector<std::string>& tags) {
    return tags.empty() ? "none" : Join(tags, " ");
}

std::set<std::string> ReadSameInAll(SourceFiles& remaining, const Entries& english, Problems& problems) {
    std::set<std::string> keys;
    for (const SourceFile& file : TakeSources(remaining, kSameInAll)) {
        for (const SourceLine& line : file.ReadLines()) {
            for (const std::string& key : line.words) {
                if (!english.contains(key)) {
                    problems.Add(line.location, fmt::format("'{}' has no English text", key));
                }
                // An unknown key does no harm here, because the set is only asked about English
                // keys.
                keys.insert(key);
            }
        }
    }
    return keys;
}

/// Every English key needs a text of its own in each language, with the same tags.
void CheckLanguage(LanguageType language, std::string_view folder, const Entries& english, const Entries& texts,
                   const std::set<std::string>& sameInAll, Problems& problems) {
    const std::string name = EnumName(language);
    for (const auto& [key, source] : english) {
        const auto found = texts.find(key);
        if (found == texts.end()) {
            problems.Add(source.location, fmt::format("'{}' has no {} text in {}{}", key, name, folder, source.file));
            continue;
        }
        const Entry& text = found->second;
        // The first failing check wins, so a key gets at most one problem per language. Being
        // listed in `sameInAll` excuses only the last check, not an empty text or different tags.
        if (text.text.empty()) {
            problems.Add(text.location, fmt::format("'{}' has an empty {} text", key, name));
        } else if (TagsOf(text.text) != TagsOf(source.text)) {
            problems.Add(text.location, fmt::format("'{}' has the tags {} where English has {}", key,
                                                    Joined(TagsOf(text.text)), Joined(TagsOf(source.text))));
        } else if (text.text == source.text && !sameInAll.contains(key)) {
            problems.Add(text.location,
                         fmt::format("'{}' is left in English; translate it, or list it in {}", key, kSameInAll));
        }
    }
}

}  // namespace

// The table is returned even when problems were added, and may then lack texts.
Json BuildLocalization(const SourceFiles& files, Problems& problems) {
    SourceFiles remaining = files;
    std::map<LanguageType, Entries> languages;
    for (const auto& [folder, language] : kLanguageFolders) {
        // Made anew for each language but shared by its files: a key may recur across languages,
        // not across two files of one.
        UniqueNames keys("text", problems);
        for (const SourceFile& file : TakeSources(remaining, folder, ".json")) {
            problems.Guard(file.name, [&] { AddTexts(file, folder, keys, languages[language], problems); });
        }
    }
    // Stays valid while `languages[language]` below adds maps for languages without files, as
    // std::map never moves its elements.
    const Entries& english = languages[LanguageType::English];
    const std::set<std::string> sameInAll = ReadSameInAll(remaining, english, problems);

    Json table = Json::Object();
    for (const auto& [key, entry] : english) {
        table[key][EnumName(LanguageType::English)] = entry.text;
    }
    for (const auto& [folder, language] : kLanguageFolders) {
        // English is already in the table, and compared with itself it would seem untranslated.
        if (language == LanguageType::English) continue;
        const Entries& texts = languages[language];
        for (const auto& [key, entry] : texts) {
            // Keeps a key unknown to English from creating a row of its own.
            if (english.contains(key)) {
                table[key][EnumName(language)] = entry.text;
            } else {
                problems.Add(entry.location, fmt::format("'{}' has no English text", key));
            }
        }
        CheckLanguage(language, folder, english, texts, sameInAll, problems);
    }
    // Whatever no TakeSources call has claimed is misplaced, such as a file in the folder of an
    // unlisted language.
    for (const SourceFile& file : remaining) {
        problems.Add(file.name, "texts are JSON files in the folder of a language");
    }
    return table;
}

}  // namespace Pack
