#pragma once

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace Engine {

/// Looks a row up by any kind of text, without making a string of it.
struct TextTableHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view name) const { return std::hash<std::string_view>()(name); }
};

/// The texts of each row, by the row's name, in the order of the columns that were asked for.
using TextTable = std::unordered_map<std::string, std::vector<std::string>, TextTableHash, std::equal_to<>>;

/// Reads a JSON document of the form `{"row": {"column": "text", ...}, ...}` straight into a table, without building
/// the document: a row holds "" for a column that it lacks, and members that are not among `columns` are passed over.
/// Nullopt for any other document, and for anything that a general reader might take another way or refuse: a value
/// that is no text, a name given twice, a comment, a byte-order mark, an escape or a byte that is no UTF-8.
std::optional<TextTable> ReadTextTable(std::string_view json, std::span<const std::string_view> columns);

}  // namespace Engine
