/*
 * Lists the content folder, hands its files out by name and reads the packer's line formats.
 * `TakeSources` draws from the pool that `ListSources` makes, `ReadLines` cuts a file into located
 * words, and `SetOptions` applies such words to a struct.
 */
#include "pack/sources.h"

#include <fmt/core.h>

#include <algorithm>
#include <stdexcept>

#include "engine/base/text.h"
#include "engine/io/files.h"

namespace Pack {
namespace {

std::string WithoutComment(std::string_view line) {
    const std::string text(Trim(line));
    if (text.starts_with('#')) return {};
    // The added blank lets a '#' at the very end match too: "boom #" and "boom # loud" both give
    // "boom", while "C#4" stays whole.
    return std::string(Trim(text.substr(0, (text + ' ').find(" # "))));
}

std::vector<std::string> SplitWords(std::string_view text) {
    // Starts with one word, so that `words[0]` exists for any text. Quotes are dropped: `notes="C4
    // E4"` becomes the single word `notes=C4 E4`.
    std::vector<std::string> words(1);
    bool isQuoted = false;
    for (const char character : text) {
        if (character == '"') {
            isQuoted = !isQuoted;
        } else if (isQuoted || (character != ' ' && character != '\t')) {
            words.back() += character;
        } else if (!words.back().empty()) {
            words.emplace_back();
        }
    }
    return words;
}

}  // namespace

std::string SourceFile::Location(int line) const {
    return fmt::format("{}:{}", name, line);
}

std::string SourceFile::BaseName() const {
    return Split(path.filename().string(), '.').front();
}

std::vector<SourceLine> SourceFile::ReadLines() const {
    std::vector<SourceLine> lines;
    int number = 0;
    for (const std::string& line : Files::ReadLines(path)) {
        // Counts blank and comment lines too, or locations would drift from the file.
        ++number;
        const std::string text = WithoutComment(line);
        if (!text.empty())
            lines.push_back({Location(number), line[0] == ' ' || line[0] == '\t', text, SplitWords(text)});
    }
    return lines;
}

SourceFiles ListSources(const Path& contentFolder) {
    SourceFiles files;
    for (const Path& path : Files::List(contentFolder, Files::Depth::Recursive)) {
        const std::string name = path.lexically_relative(contentFolder).generic_string();
        // The slash put in front lets the test catch hidden entries at the top level as well.
        if (!Contains("/" + name, "/.") && !name.ends_with('~')) files.push_back({path, name});
    }
    return files;
}

SourceFiles TakeSources(SourceFiles& files, std::string_view prefix, std::string_view suffix) {
    const auto matches = [&](const SourceFile& file) {
        return file.name.starts_with(prefix) && file.name.ends_with(suffix);
    };
    SourceFiles taken;
    std::ranges::copy_if(files, std::back_inserter(taken), matches);
    // A file goes to the first call that it matches, so narrow patterns must be taken before wide
    // ones.
    std::erase_if(files, matches);
    return taken;
}

void SetOptions(const Type& type, void* instance, std::span<const std::string> words) {
    for (const std::string& word : words) {
        const size_t equals = word.find('=');
        const Field* field = equals == word.npos ? nullptr : type.FindField(word.substr(0, equals));
        if (!field) throw std::invalid_argument(fmt::format("'{}' is no option here", word));
        if (!field->type->Parse(field->AddressIn(instance), word.substr(equals + 1))) {
            throw std::invalid_argument(fmt::format("'{}' is no value for '{}'", word.substr(equals + 1), field->name));
        }
    }
}

}  // namespace Pack
