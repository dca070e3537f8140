#include "pack/texts.h"

#include <fmt/core.h>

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

void AddTexts(const SourceFile& file, LanguageType language, UniqueNames& keys, Json& table, Problems& problems) {
    const Json texts = Json::Parse(Files::ReadText(file.path), file.name);
    for (const auto& [key, text] : texts.Members()) {
        const std::string location = file.Location(text.Line());
        if (!keys.Claim(key, location)) continue;

        if (!text.IsString()) {
            problems.Add(location, fmt::format("'{}' is no text", key));
        } else if (language == LanguageType::English) {
            for (const LanguageType each : EnumValues<LanguageType>()) {
                table[key][EnumName(each)] = text;
            }
        } else if (table.Contains(key)) {
            table[key][EnumName(language)] = text;
        } else {
            problems.Add(location, fmt::format("'{}' has no English text", key));
        }
    }
}

}  // namespace

Json BuildLocalization(const SourceFiles& files, Problems& problems) {
    Json table = Json::Object();
    SourceFiles remaining = files;
    for (const auto& [folder, language] : kLanguageFolders) {
        UniqueNames keys("text", problems);
        for (const SourceFile& file : TakeSources(remaining, folder, ".json")) {
            problems.Guard(file.name, [&] { AddTexts(file, language, keys, table, problems); });
        }
    }
    for (const SourceFile& file : remaining) {
        problems.Add(file.name, "texts are JSON files in the folder of a language");
    }
    return table;
}

}  // namespace Pack
