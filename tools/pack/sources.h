#pragma once

#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/type.h"

namespace Pack {

using namespace Engine;
using Path = std::filesystem::path;

/// A line of one of the packer's own list formats.
struct SourceLine {
    std::string location;
    bool isIndented = false;
    /// Without its comment, which is a "#" that stands alone or begins the line.
    std::string text;
    /// Parted by blanks, except within double quotes. Never empty.
    std::vector<std::string> words;
};

/// A file of the content folder.
struct SourceFile {
    Path path;
    /// Its path below that folder, as problems name it.
    std::string name;

    std::string Location(int line) const;
    /// The file's name up to its first dot.
    std::string BaseName() const;
    /// Leaves out those that are empty.
    std::vector<SourceLine> ReadLines() const;
};

using SourceFiles = std::vector<SourceFile>;

/// In order of name, without hidden files and editors' backups.
SourceFiles ListSources(const Path& contentFolder);
/// Moves out those whose names begin and end so.
SourceFiles TakeSources(SourceFiles& files, std::string_view prefix, std::string_view suffix = {});

/// Sets the declared fields of a struct from words of the form "field=value". Throws for any other word.
void SetOptions(const Type& type, void* instance, std::span<const std::string> words);

}  // namespace Pack
